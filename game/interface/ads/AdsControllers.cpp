/*
 * Connects the ad service's notifications to the AdsManager and keeps an ad loading for the
 * rewarded and interstitial formats. Each of these controllers subscribes, loads, and loads again
 * after an ad is hidden or fails to display, while a failed load waits for a growing delay. The
 * handlers look up the manager each time and carry on without it, so loading does not depend on
 * one being present. What they report feeds the manager's rewards, cooldown and analytics.
 */
#include "game/interface/ads/AdsControllers.h"

#include "engine/core/Engine.h"
#include "game/interface/ads/AdsManager.h"

#include <algorithm>
#include <cmath>

namespace AdsManagement {

namespace {

// Caps the delay at 2^6 = 64 seconds, so the seventh and later failures wait as long as the sixth.
constexpr int MAX_RETRY_EXPONENT = 6;

AdsManager* Manager(engine::Component& controller) {
    return AdsManager::AdsManagerInstance(controller.GetEngine());
}

} // namespace

float RetryDelay(int retryAttempt) {
    return std::pow(2.0f, static_cast<float>(std::min(MAX_RETRY_EXPONENT, retryAttempt)));
}

void LoadingController::RetryLater() {
    // Counted before the delay is computed, so the first failure waits 2^1 = 2 seconds, not 1.
    ++retryAttempt;
    _retry = std::make_unique<CoroutineWrapper::Timer>(
        this, [this] { Load(); }, RetryDelay(retryAttempt));
    _retry->Start();
}

void LoadingController::Subscribe() {
    engine::AdMediation& service = Service();
    // The format's enum value is the index into the service's event arrays, so the two orders must
    // agree.
    const int i = static_cast<int>(_format);
    service.Loaded[i].Subscribe(this, &LoadingController::OnLoaded);
    service.LoadFailed[i].Subscribe(this, &LoadingController::OnLoadFailed);
    service.Displayed[i].Subscribe(this, &LoadingController::OnDisplayed);
    service.DisplayFailed[i].Subscribe(this, &LoadingController::OnDisplayFailed);
    service.Clicked[i].Subscribe(this, &LoadingController::OnClicked);
    service.Hidden[i].Subscribe(this, &LoadingController::OnHidden);
}

void RewardedController::InitializeRewardedAds() {
    // Subscribing comes before the first load, so that its result finds the handlers in place.
    Subscribe();
    Service().RewardReceived.Subscribe(this, &RewardedController::OnRewardReceived);
    LoadRewardedAd();
}

// True means that the ad was ready and handed to the service; whether it really appears is told
// later by OnDisplayed or OnDisplayFailed.
bool RewardedController::ShowRewardedAd() {
    const bool ready = CheckRewardedAd();
    if (ready) {
        Service().Show(engine::AdFormat::Rewarded, adUnitId);
    }
    return ready;
}

void RewardedController::OnLoaded(std::string) {
    if (AdsManager* manager = Manager(*this)) {
        manager->CheckRewardedAd();
    }
    ResetRetries();
}

void RewardedController::OnDisplayed(std::string) {
    // Rewarded ads report their availability on display, together with the start, whereas
    // interstitials report it when loaded.
    if (AdsManager* manager = Manager(*this)) {
        manager->VideoAdsAvailable(AdsType::rewarded, "success");
        manager->VideoAdsStarted(AdsType::rewarded, "start");
    }
}

void RewardedController::OnDisplayFailed(std::string) {
    if (AdsManager* manager = Manager(*this)) {
        manager->VideoAdsAvailable(AdsType::rewarded, "not_available");
    }
    // Loads at once and leaves the retry count alone; the growing delay is for failed loads.
    LoadRewardedAd();
}

void RewardedController::OnClicked(std::string) {
    if (AdsManager* manager = Manager(*this)) {
        manager->VideoAdsWatched(AdsType::rewarded, "clicked");
    }
}

void RewardedController::OnRewardReceived(std::string) {
    if (AdsManager* manager = Manager(*this)) {
        // Recorded before GetAdReward, because a reward arriving after the close makes that call
        // send the report, which must already say "watched".
        manager->VideoAdsWatched(AdsType::rewarded, "watched");
        manager->GetAdReward();
    }
}

// The manager reports the close once it has settled the ad.
void RewardedController::OnHidden(std::string) {
    if (AdsManager* manager = Manager(*this)) {
        manager->NotGetAdReward();
    }
    // A shown ad is used up, so the next one is requested right away.
    LoadRewardedAd();
}

void InterstitialsController::InitializeInterstitialAds() {
    Subscribe();
    LoadInterstitial();
}

bool InterstitialsController::ShowInterstitial() {
    const bool ready = CheckInterstitial();
    if (ready) {
        Service().Show(engine::AdFormat::Interstitial, adUnitId);
    }
    return ready;
}

void InterstitialsController::OnLoaded(std::string) {
    if (AdsManager* manager = Manager(*this)) {
        manager->VideoAdsAvailable(AdsType::interstitial, "success");
    }
    ResetRetries();
}

void InterstitialsController::OnLoadFailed(std::string) {
    if (AdsManager* manager = Manager(*this)) {
        manager->VideoAdsAvailable(AdsType::interstitial, "not_available");
    }
    RetryLater();
}

void InterstitialsController::OnDisplayed(std::string) {
    if (AdsManager* manager = Manager(*this)) {
        manager->VideoAdsStarted(AdsType::interstitial, "start");
        // The cooldown runs from the moment the ad appears, not from its close.
        manager->StartInterDelay();
    }
}

void InterstitialsController::OnDisplayFailed(std::string) {
    if (AdsManager* manager = Manager(*this)) {
        manager->VideoAdsStarted(AdsType::interstitial, "fail");
    }
    LoadInterstitial();
}

void InterstitialsController::OnClicked(std::string) {
    if (AdsManager* manager = Manager(*this)) {
        manager->VideoAdsWatched(AdsType::interstitial, "clicked");
    }
}

void InterstitialsController::OnHidden(std::string) {
    if (AdsManager* manager = Manager(*this)) {
        // "canceled" makes the manager send its one report, which carries "clicked" if a click was
        // recorded before.
        manager->VideoAdsWatched(AdsType::interstitial, "canceled");
    }
    LoadInterstitial();
}

void BannersController::InitializeBannerAds() {
    engine::AdMediation& service = Service();
    service.CreateBanner(bannerAdUnitId);
    // The alpha of 0 makes the banner's background transparent.
    service.SetBannerBackgroundColor(bannerAdUnitId, engine::Color{1, 1, 1, 0});
}

void BannersController::ShowBanner() {
    Service().ShowBanner(bannerAdUnitId);
}

void BannersController::HideBanner() {
    Service().HideBanner(bannerAdUnitId);
}

} // namespace AdsManagement
