/*
 * Fills and opens the reward window, then brings in its gather button after a real-time wait.
 * Awake must have run first: it checks the scene references that the other methods use unguarded
 * and builds the wait from the configured duration.
 */
#include "game/interface/RewardMenu.h"

void RewardMenu::Awake() {
    if (auto fault = Validate()) {
        ThrowFieldFault(*this, *fault);
    }
    _waiter = engine::WaitRealSeconds(_durationToShowGatherButton);
}

void RewardMenu::OpenGatherRewardMenu(const std::string& rewardText, const std::string& reward,
                                      std::string sprite) {
    _rewardPanel->SetActive(true);
    // Hidden before the wait starts, so that a button left visible by an earlier opening cannot be
    // pressed early.
    _buttonReward->SetActive(false);
    _rewardDescription->SetText(DESCRIPTION_PREFIX + rewardText);
    _rewardMoney->SetText(reward);
    _questIcon->SetSprite(std::move(sprite));
    _showGatherButton.Start();
    // A window whose wait cannot run (its object is off) offers the button at once rather than never.
    if (!_showGatherButton.IsProcessing()) {
        _buttonReward->SetActive(true);
    }
}

engine::Routine RewardMenu::ShowGatherButtonLater() {
    co_await _waiter;
    _buttonReward->SetActive(true);
}

// The optional _rewardText is left out, since an empty one does no harm.
std::optional<FieldFault> RewardMenu::Validate() const {
    return FirstEmpty({{"_rewardPanel", _rewardPanel},
                       {"_buttonReward", _buttonReward},
                       {"_rewardMoney", _rewardMoney},
                       {"_rewardDescription", _rewardDescription},
                       {"_questIcon", _questIcon}});
}
