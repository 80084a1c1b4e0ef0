#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/CoroutineWrapper/CoroutineObject.h"
#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/interface/AdsGetButton.h"

#include <optional>
#include <string>

// The bonus offer popup: watch an ad for the bonus, or decline. The decline button shows only a
// while after each opening, in real time so that a paused game still offers it; either button
// closes the popup, and the bonus adds its own listeners for what the click means.
class BonusRewardMenu : public engine::Component {
  public:
    engine::Button* ButtonIntersition() const { return _buttonIntersition; }
    engine::Button* ButtonReward() const { return _buttonReward->Button(); }
    engine::Image* MoneyIcon() const { return _moneyIcon; }
    AdsGetButton* AdsButtonReward() const { return _buttonReward; }

    void Awake() override;
    void OnDestroy() override;
    void TurnOff();
    void OpenGatherRewardMenu(std::string rewardText, std::string icon);
    std::optional<FieldFault> Validate() const;

    static void Describe(engine::TypeBuilder<BonusRewardMenu>& t) {
        t.Field("_rewardPanel", &BonusRewardMenu::_rewardPanel)
            .Field("_buttonIntersition", &BonusRewardMenu::_buttonIntersition)
            .Field("_buttonReward", &BonusRewardMenu::_buttonReward)
            .Field("_rewardDescription", &BonusRewardMenu::_rewardDescription)
            .Field("_questIcon", &BonusRewardMenu::_questIcon)
            .Field("_moneyIcon", &BonusRewardMenu::_moneyIcon)
            .Field("_rewardText", &BonusRewardMenu::_rewardText)
            .Field("_durationToShowGatherButton", &BonusRewardMenu::_durationToShowGatherButton)
            .Within(0)
            .Method("TurnOff", &BonusRewardMenu::TurnOff);
    }

  private:
    engine::Routine ShowGatherButtonLater();

    engine::GameObject* _rewardPanel = nullptr;
    engine::Button* _buttonIntersition = nullptr;
    AdsGetButton* _buttonReward = nullptr;
    engine::Text* _rewardDescription = nullptr;
    engine::Image* _questIcon = nullptr;
    engine::Image* _moneyIcon = nullptr;
    // Kept for the scene files that set it; nothing reads it.
    std::string _rewardText;
    float _durationToShowGatherButton = 0;
    engine::WaitSeconds _waiter = engine::WaitRealSeconds(0);
    CoroutineWrapper::CoroutineObject _showGatherButton{this, [this] { return ShowGatherButtonLater(); }};
};
