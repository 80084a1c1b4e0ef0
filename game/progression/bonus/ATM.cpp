/*
 * Draws a cash sum for each floor offer, shows it on the labels and asks the reward spawner for it
 * once the bonus is granted. The base class handles the placing, the ad and the timers; the sum
 * stays in _reward from the offer until the payout.
 */
#include "game/progression/bonus/ATM.h"

#include "engine/core/Engine.h"

#include <string>

void ATM::Awake() {
    BaseBonusWithGroundActivator::Awake();
    if (_bonusActivationZone) {
        _bonusActivationZone->Disable();
    }
    if (_rewardNotification) {
        _rewardNotification->SetActive(false);
    }
}

// The sum is shown even while the machine waits for an ad, so that offer counts as made; with no
// free spawn point there is none.
bool ATM::Prepare() {
    // A failed base call that left the ad wait running still gets a sum; the later placing draws
    // no new one.
    if (!BaseBonusWithGroundActivator::Prepare() && !WaitsForAd()) {
        return false;
    }
    GenerateReward();
    return true;
}

void ATM::GenerateReward() {
    if (_bonusActivationZone) {
        _bonusActivationZone->Enable();
    }
    const float progress = _quests ? _quests->Progress() : 0;
    const float base = _rewardsCoefCurve.Evaluate(progress) * _maxReward;
    const float spread = _percentage * base;
    // With a base of 1000 and a percentage of 0.1 the sum falls between 900 and 1100.
    _reward = base + GetEngine().GetRandom().Range(-spread, spread);
    const std::string text = "<sprite=0>" + std::to_string(static_cast<int>(_reward));
    for (engine::Text* label : _rewardTexts) {
        if (label) {
            label->SetText(text);
        }
    }
    if (_rewardNotification) {
        _rewardNotification->SetActive(true);
    }
}

void ATM::Activate() {
    BaseBonusWithGroundActivator::Activate();
    // The base call has already run ForceFinish, which hides the notification but leaves _reward
    // intact for this payout.
    if (_rewardSpawner) {
        _rewardSpawner->SpawnReward(static_cast<int>(_reward), 1);
    }
}

void ATM::ForceFinish() {
    BaseBonusWithGroundActivator::ForceFinish();
    CancelReward();
}

void ATM::CancelReward() {
    if (_rewardNotification) {
        _rewardNotification->SetActive(false);
    }
    if (_bonusActivationZone) {
        _bonusActivationZone->Disable();
    }
}
