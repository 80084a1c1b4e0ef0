/*
 * Ties a timed bonus to a HUD button that shows a rewarded ad. Prepare starts the offer and
 * listens to the button only if an ad is ready; granting, withdrawing or finishing the bonus ends
 * the listening.
 */
#include "game/progression/bonus/BaseBonusWithButtonActivator.h"

#include "game/interface/ads/AdsManager.h"

bool BaseBonusWithButtonActivator::Prepare() {
    // The base result is dropped: the return value tells only whether an ad is ready, and the
    // offer timer may run even when it is false.
    BaseBonusWithTimer::Prepare();
    AdsManagement::AdsManager* ads = AdsManagement::AdsManager::AdsManagerInstance(GetEngine());
    const bool ready = ads && ads->CheckRewardedAd();
    if (ready) {
        ads->SetRewardedPlacement(this);
        // Prepare can run again during an offer; a second subscription would make one press ask
        // for the ad twice.
        if (engine::Button* button = Activator();
            button && !button->ClickedEvent.Contains(this, &BaseBonusWithButtonActivator::InvokeReward)) {
            button->ClickedEvent.Subscribe(this, &BaseBonusWithButtonActivator::InvokeReward);
        }
    }
    if (_adsActivator) {
        _adsActivator->AdsCheck(ready);
    }
    return ready;
}

// With no ad to show the button keeps its listener and shows the loading look.
void BaseBonusWithButtonActivator::InvokeReward() {
    AdsManagement::AdsManager* ads = AdsManagement::AdsManager::AdsManagerInstance(GetEngine());
    const bool shown = ads && ads->ShowRewarded(this);
    if (!shown && _adsActivator) {
        _adsActivator->AdsCheck(false);
    }
}

void BaseBonusWithButtonActivator::Activate() {
    BaseBonusWithTimer::Activate();
    StopListening();
}

void BaseBonusWithButtonActivator::Deactivate() {
    BaseBonusWithTimer::Deactivate();
    StopListening();
}

void BaseBonusWithButtonActivator::Finish() {
    BaseBonus::Finish();
    StopListening();
}

void BaseBonusWithButtonActivator::StopListening() {
    if (engine::Button* button = Activator()) {
        button->ClickedEvent.Unsubscribe(this, &BaseBonusWithButtonActivator::InvokeReward);
    }
}
