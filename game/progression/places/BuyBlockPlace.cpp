/*
 * Opens a build place once the experience level is high enough, and stops listening from then on.
 */
#include "game/progression/places/BuyBlockPlace.h"

void BuyBlockPlace::Awake() {
    BuildPlace::Awake();
    LoadPurchase();
    if (Model()._isUnlocked) {
        return;
    }
    // A scene composed without experience has nothing that could open the place.
    if (!_blockExperience) {
        SetBlocked(true);
        return;
    }
    _blockExperience->ChangedLevelEvent.Subscribe(this, &BuyBlockPlace::OnChangedLevelValue);
    _listening = true;
    // The level may be high enough already, so it is checked once without waiting for a change.
    OnChangedLevelValue(0);
}

void BuyBlockPlace::OnChangedLevelValue(int) {
    if (_blockExperience->CurrentLevel() < _levelToUnlock) {
        SetBlocked(true);
        return;
    }
    StopListening();
    Unlock();
}

void BuyBlockPlace::Buy() {
    // Tested before `BuildPlace::Buy` sets the flag, so a repeated call does not raise
    // `CompleteHiringEvent` again.
    if (Invoked()) {
        return;
    }
    BuildPlace::Buy();
    CompletePurchase();
}

void BuyBlockPlace::StopListening() {
    if (_listening) {
        _listening = false;
        _blockExperience->ChangedLevelEvent.Unsubscribe(this, &BuyBlockPlace::OnChangedLevelValue);
    }
}

void BuyBlockPlace::OnDestroy() {
    StopListening();
    BuildPlace::OnDestroy();
}
