/*
 * Declares a tutorial step that waits on one ResourceLoader, with its scene check and its field
 * description.
 */
#pragma once

#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/progression/quests/BaseTutorialPart.h"

#include <optional>

class ResourceLoader;

// Finished by the first good put into a loader.
class StoreInResourceLoaderTutorialPart : public BaseTutorialPart {
  public:
    std::optional<FieldFault> Validate() const { return FirstEmpty({{"_storage", _storage}}); }
    template <class B> static void Describe(B& t) {
        t.template Base<BaseTutorialPart>();
        t.Field("_storage", &StoreInResourceLoaderTutorialPart::_storage);
    }

  protected:
    void StartWatching() override;

  private:
    void OnPushed();

    // Not owned. StartWatching does nothing while it is null, so the step would never finish;
    // Validate reports that case.
    ResourceLoader* _storage = nullptr;
};
