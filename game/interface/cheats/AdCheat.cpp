/*
 * Asks the ad manager for an advert on demand and logs a line when there is no manager or nothing
 * ready.
 */
#include "game/interface/cheats/AdCheat.h"

#include "engine/core/Engine.h"
#include "game/interface/ads/AdsManager.h"

void AdCheat::ShowRewarded() {
    AdsManagement::AdsManager* ads = AdsManagement::AdsManager::AdsManagerInstance(GetEngine());
    if (!ads || !ads->ShowRewarded(nullptr)) {
        GetEngine().GetLog().Info("cheat: no rewarded advert ready");
    }
}

void AdCheat::ShowInterstitial() {
    AdsManagement::AdsManager* ads = AdsManagement::AdsManager::AdsManagerInstance(GetEngine());
    // The null test comes first, so the ready check is not called without a manager.
    if (!ads || !ads->CheckInterstitialAd()) {
        GetEngine().GetLog().Info("cheat: no interstitial ready");
        return;
    }
    ads->ShowInterstitialAd();
}
