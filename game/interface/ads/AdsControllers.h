/*
 * Declares the controllers that stand between the ad service and the AdsManager, one for each kind
 * of ad. LoadingController holds the unit, the retry state and the subscriptions, and leaves the
 * reaction to each notification to its two subclasses. The banner controller stands apart, as it
 * has no load cycle to manage.
 */
#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/services/AdMediation.h"
#include "game/foundation/CoroutineWrapper/Timer.h"

#include <memory>
#include <string>

namespace AdsManagement {

// Seconds to wait before loading again after `retryAttempt` failures in a row: 2, 4, ... 64.
float RetryDelay(int retryAttempt);

// Shared by the rewarded and interstitial controllers: one unit, loads retried with a doubling
// delay in game time.
class LoadingController : public engine::Component {
  public:
    int RetryAttempt() const { return retryAttempt; }

  protected:
    // The format is fixed by the subclass and selects both the service calls and the events
    // subscribed to.
    explicit LoadingController(engine::AdFormat format) : _format(format) {}

    engine::AdMediation& Service() { return GetEngine().Module<engine::AdMediation>(); }
    void Load() { Service().Load(_format, adUnitId); }
    bool Ready() { return Service().IsReady(_format, adUnitId); }
    // Called after a successful load, so the next failure starts again at 2 seconds.
    void ResetRetries() { retryAttempt = 0; }
    void RetryLater();
    // Subscribes what the kind does with each notification of its format.
    void Subscribe();
    // Subscribe binds these through the base class, and virtual dispatch reaches the private
    // overrides. Being pure, they force a new kind of ad to decide on every notification.
    virtual void OnLoaded(std::string unit) = 0;
    virtual void OnLoadFailed(std::string unit) = 0;
    virtual void OnDisplayed(std::string unit) = 0;
    virtual void OnDisplayFailed(std::string unit) = 0;
    virtual void OnClicked(std::string unit) = 0;
    virtual void OnHidden(std::string unit) = 0;

    std::string adUnitId;
    // Failed loads since the last successful one.
    int retryAttempt = 0;

  private:
    engine::AdFormat _format;
    // Owns the latest retry timer; the next failed load replaces it.
    std::unique_ptr<CoroutineWrapper::Timer> _retry;
};

class RewardedController : public LoadingController {
  public:
    static constexpr const char* DEFAULT_UNIT = "0000000000000001";

    // The default is assigned in the body because adUnitId belongs to the base class and cannot be
    // in this initializer list. A value set through the described field replaces it.
    RewardedController() : LoadingController(engine::AdFormat::Rewarded) { adUnitId = DEFAULT_UNIT; }

    void InitializeRewardedAds();
    void LoadRewardedAd() { Load(); }
    bool CheckRewardedAd() { return Ready(); }
    bool ShowRewardedAd();

    static void Describe(engine::TypeBuilder<RewardedController>& t) {
        // The member is protected in the base, so its address has to be taken through the derived
        // class's name.
        t.Field("adUnitId", &RewardedController::adUnitId);
    }

  private:
    void OnLoaded(std::string unit) override;
    // Unlike the interstitial's handler, this reports nothing; for rewarded ads "not_available" is
    // sent when a display fails.
    void OnLoadFailed(std::string) override { RetryLater(); }
    void OnDisplayed(std::string unit) override;
    void OnDisplayFailed(std::string unit) override;
    void OnClicked(std::string unit) override;
    void OnHidden(std::string unit) override;
    void OnRewardReceived(std::string unit);
};

class InterstitialsController : public LoadingController {
  public:
    static constexpr const char* DEFAULT_UNIT = "0000000000000002";

    InterstitialsController() : LoadingController(engine::AdFormat::Interstitial) { adUnitId = DEFAULT_UNIT; }

    void InitializeInterstitialAds();
    void LoadInterstitial() { Load(); }
    bool CheckInterstitial() { return Ready(); }
    bool ShowInterstitial();

    static void Describe(engine::TypeBuilder<InterstitialsController>& t) {
        t.Field("adUnitId", &InterstitialsController::adUnitId);
    }

  private:
    void OnLoaded(std::string unit) override;
    void OnLoadFailed(std::string unit) override;
    void OnDisplayed(std::string unit) override;
    void OnDisplayFailed(std::string unit) override;
    void OnClicked(std::string unit) override;
    void OnHidden(std::string unit) override;
};

// The banner shares the interstitial's unit; nothing reacts to its notifications.
class BannersController : public engine::Component {
  public:
    void InitializeBannerAds();
    void ShowBanner();
    void HideBanner();

    static void Describe(engine::TypeBuilder<BannersController>& t) {
        t.Field("bannerAdUnitId", &BannersController::bannerAdUnitId);
    }

  private:
    engine::AdMediation& Service() { return GetEngine().Module<engine::AdMediation>(); }

    // A default only: a unit set on the interstitial controller's own field does not carry over to
    // the banner.
    std::string bannerAdUnitId = InterstitialsController::DEFAULT_UNIT;
};

} // namespace AdsManagement
