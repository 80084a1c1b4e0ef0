#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/foundation/SceneCheck/SceneRules.h"

#include <optional>
#include <vector>

// A trigger at the delivery car's stopping place: while the car stands there, the player walking
// in opens the car's reward panel in place of the HUD parts it would cover.
class SwitchCarRewardMenu : public engine::Component {
  public:
    bool IsReady() const { return _isReady; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    // Shows the panel and hides the blocked HUD parts.
    void TurnOn();
    // Hides the panel; the blocked parts come back only if the panel was open, so a player passing
    // by without a car does not show what something else hid.
    void TurnOff();
    void Awake() override;
    std::optional<FieldFault> Validate() const { return FirstEmpty({{"_rewardPanel", _rewardPanel}}); }

    static void Describe(engine::TypeBuilder<SwitchCarRewardMenu>& t) {
        t.Field("_rewardPanel", &SwitchCarRewardMenu::_rewardPanel)
            .Field("_blockedUIs", &SwitchCarRewardMenu::_blockedUIs)
            .Field("_isReady", &SwitchCarRewardMenu::_isReady)
            .Method("TurnOn", &SwitchCarRewardMenu::TurnOn)
            .Method("TurnOff", &SwitchCarRewardMenu::TurnOff);
    }

  private:
    void TurnBlocked(bool state);

    engine::GameObject* _rewardPanel = nullptr;
    std::vector<engine::GameObject*> _blockedUIs;
    bool _isReady = false;
    bool _opened = false;
};
