/*
 * Runs the bonus popup: opening it fills in the reward, hides the decline button and starts the
 * routine that brings that button back after a delay. Awake() checks the fields, prepares the
 * delay and subscribes both buttons to TurnOff(), and OnDestroy() undoes the subscriptions.
 */
#include "game/interface/BonusRewardMenu.h"

void BonusRewardMenu::Awake() {
    if (auto fault = Validate()) {
        // This has to come before the subscriptions, since ButtonReward() reaches its button
        // through `_buttonReward` without a null test.
        ThrowFieldFault(*this, *fault);
    }
    // Built once from the field and awaited at each opening, so a later change of the duration has
    // no effect.
    _waiter = engine::WaitRealSeconds(_durationToShowGatherButton);
    _buttonIntersition->ClickedEvent.Subscribe(this, &BonusRewardMenu::TurnOff);
    ButtonReward()->ClickedEvent.Subscribe(this, &BonusRewardMenu::TurnOff);
}

void BonusRewardMenu::OnDestroy() {
    _buttonIntersition->ClickedEvent.Unsubscribe(this, &BonusRewardMenu::TurnOff);
    ButtonReward()->ClickedEvent.Unsubscribe(this, &BonusRewardMenu::TurnOff);
}

void BonusRewardMenu::TurnOff() {
    GetGameObject().SetActive(false);
}

// The decline button is hidden again at every opening, so that each offer waits its full delay
// before it can be declined.
void BonusRewardMenu::OpenGatherRewardMenu(std::string rewardText, std::string icon) {
    _buttonReward->GetGameObject().SetActive(true);
    _rewardPanel->SetActive(true);
    _buttonIntersition->GetGameObject().SetActive(false);
    _rewardDescription->SetText("Bonus: <color=#50D300>" + rewardText);
    _questIcon->SetSprite(std::move(icon));
    _showGatherButton.Start();
}

engine::Routine BonusRewardMenu::ShowGatherButtonLater() {
    co_await _waiter;
    _buttonIntersition->GetGameObject().SetActive(true);
}

std::optional<FieldFault> BonusRewardMenu::Validate() const {
    // `_moneyIcon` is not in the list, so MoneyIcon() may return null on a popup that passes.
    auto fault = FirstEmpty({{"_rewardPanel", _rewardPanel},
                             {"_buttonIntersition", _buttonIntersition},
                             {"_buttonReward", _buttonReward},
                             {"_rewardDescription", _rewardDescription},
                             {"_questIcon", _questIcon}});
    // Looked at only when no field is empty, because it dereferences `_buttonReward`.
    if (!fault && !_buttonReward->Button()) {
        fault = FieldFault{"_buttonReward", "is an ad button without its button"};
    }
    return fault;
}
