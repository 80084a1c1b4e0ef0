#pragma once

#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/goods/gatherers/PlayerGatherer.h"
#include "game/goods/storages/ResourceLoader.h"
#include "game/goods/storages/Storage.h"
#include "game/progression/quests/BaseTutorialPart.h"

#include <optional>

// Bring a good from a storage to a loader. The pointers lead to the storage while the player
// carries none of its good and to the loader while the player does; the first object the loader
// takes finishes the step.
class BringResTutorialPart : public BaseTutorialPart {
  public:
    std::optional<FieldFault> Validate() const {
        return FirstEmpty({{"_storage", _storage}, {"_gatherer", _gatherer}, {"_loader", _loader}});
    }
    // Whether the pointers lead to the loader.
    bool LoadPart() const { return _loadPart; }

    // The carrier's pop event comes before the object leaves the pile, so the pile is looked at
    // every frame while the step shows.
    void Update() override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseTutorialPart>();
        t.Field("_storage", &BringResTutorialPart::_storage)
            .Field("_gatherer", &BringResTutorialPart::_gatherer)
            .Field("_loader", &BringResTutorialPart::_loader);
    }

  protected:
    void StartWatching() override;

  private:
    // Points the step at the storage or the loader; true when that changed.
    bool Reselect();
    void OnLoaded();

    Storage* _storage = nullptr;
    PlayerGatherer* _gatherer = nullptr;
    ResourceLoader* _loader = nullptr;
    bool _loadPart = true;
    bool _isFirstFin = true;
    bool _watching = false;
};
