#pragma once

#include "engine/ui/Button.h"
#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/progression/quests/BaseTutorialPart.h"

#include <optional>

// Press a button: the step shows the button and finishes at its first click.
class RewardTutorialPart : public BaseTutorialPart {
  public:
    std::optional<FieldFault> Validate() const { return FirstEmpty({{"_button", _button}}); }

    template <class B> static void Describe(B& t) {
        t.template Base<BaseTutorialPart>();
        t.Field("_button", &RewardTutorialPart::_button);
    }

  protected:
    void StartWatching() override;

  private:
    void OnClicked();

    engine::Button* _button = nullptr;
};
