#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/CoroutineWrapper/CoroutineObject.h"
#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/interface/IRewardMenu.h"

#include <optional>
#include <string>

// The window that announces a quest reward: the next quest's text, the amount and the quest's
// icon. Its gather button is hidden at every opening and shows once the delay has passed in real
// time, so that a paused game still offers it; the scene's buttons close the window.
class RewardMenu final : public engine::Component, public IRewardMenu {
  public:
    static constexpr const char* DESCRIPTION_PREFIX = "Next quest: <color=#50D300>";

    void Awake() override;
    void OpenGatherRewardMenu(const std::string& rewardText, const std::string& reward,
                              std::string sprite) override;
    std::optional<FieldFault> Validate() const;

    static void Describe(engine::TypeBuilder<RewardMenu>& t) {
        t.Field("_rewardPanel", &RewardMenu::_rewardPanel)
            .Field("_buttonReward", &RewardMenu::_buttonReward)
            .Field("_rewardMoney", &RewardMenu::_rewardMoney)
            .Field("_rewardDescription", &RewardMenu::_rewardDescription)
            .Field("_questIcon", &RewardMenu::_questIcon)
            .Field("_rewardText", &RewardMenu::_rewardText)
            .Field("_durationToShowGatherButton", &RewardMenu::_durationToShowGatherButton)
            .Within(0);
    }

  private:
    engine::Routine ShowGatherButtonLater();

    engine::GameObject* _rewardPanel = nullptr;
    engine::GameObject* _buttonReward = nullptr;
    engine::Text* _rewardMoney = nullptr;
    engine::Text* _rewardDescription = nullptr;
    engine::Image* _questIcon = nullptr;
    // Kept for the scene files that set it; nothing reads it.
    std::string _rewardText;
    float _durationToShowGatherButton = 0;
    engine::WaitSeconds _waiter = engine::WaitRealSeconds(0);
    CoroutineWrapper::CoroutineObject _showGatherButton{this, [this] { return ShowGatherButtonLater(); }};
};
