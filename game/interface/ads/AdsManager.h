#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "game/foundation/CoroutineWrapper/CoroutineObject.h"
#include "game/interface/ads/AdsControllers.h"
#include "game/interface/ads/AdsPlacement.h"
#include "game/progression/bonus/BaseBonus.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace AdsManagement {

// Pays out or withdraws the bonus that asked for a rewarded ad, offers interstitials on a real-time
// cool-down and reports each ad's result. The first one is kept across scene loads; each later
// scene's copy hands it that scene's bonuses and buttons and removes itself. What it holds of a
// scene is forgotten once another scene has been loaded, so a late notification touches nothing
// that is gone.
class AdsManager : public engine::Component {
  public:
    static constexpr const char* DEFAULT_SDK_KEY =
        "placeholder-sdk-key-0000000000000000000000000000000000000000000000000000000000000000";

    // The kept manager of this engine, or null before one starts.
    static AdsManager* AdsManagerInstance(engine::Engine& engine);

    AdsPlacement InterstitialPlacement = AdsPlacement::interstitial;
    // Not read by the game.
    bool BannerIsShown = false;

    // The bonus whose rewarded ad is pending; null once its scene is gone.
    BaseBonus* RewardedPlacement() const;
    void SetRewardedPlacement(BaseBonus* placement);
    const std::vector<BaseBonus*>& RewardedBonuses() const;
    bool CanShowInter() const { return _canShowInter; }
    bool RewardTaken() const { return _rewardTaken; }

    void Start() override;
    void OnDestroy() override;

    bool CheckRewardedAd();
    // Whether an ad showed (or, with ads not shown, the reward was paid): a caller told false keeps
    // its offer up.
    bool ShowRewarded(BaseBonus* placement);
    void GetAdReward();
    void NotGetAdReward();
    bool CheckInterstitialAd();
    void ShowInterstitialAd();
    void StartInterDelay() { StartCooldown(_adsCooldawn); }
    void StartInterDelayAfterReward() { StartCooldown(_adsCooldawnAfterReward); }
    void ShowBanner();
    void HideBanner();
    void ShowAdsVisualSet(bool shown);
    bool CheckRewardedAdMoneyInvoke();
    void ShowRewardedAdMoneyInvoke();
    void ShowAdDebugger();

    void VideoAdsAvailable(AdsType type, const std::string& result);
    void VideoAdsStarted(AdsType type, const std::string& result);
    void VideoAdsWatched(AdsType type, const std::string& result);

    static void Describe(engine::TypeBuilder<AdsManager>& t) {
        t.Field("_bannersController", &AdsManager::_bannersController)
            .Field("_interstitialsController", &AdsManager::_interstitialsController)
            .Field("_rewardedController", &AdsManager::_rewardedController)
            .Field("_adsCooldawn", &AdsManager::_adsCooldawn)
            .Within(0)
            .Field("_adsCooldawnAfterReward", &AdsManager::_adsCooldawnAfterReward)
            .Within(0)
            .Field("_rewardedBonuses", &AdsManager::_rewardedBonuses)
            .Field("_intersitionButtons", &AdsManager::_intersitionButtons)
            .Field("_showAdsVisual", &AdsManager::_showAdsVisual)
            .Field("_sdkKey", &AdsManager::_sdkKey)
            .Method("ShowInterstitialAd", &AdsManager::ShowInterstitialAd);
    }

  private:
    void HandOver(AdsManager& kept);
    void ListenToButtons();
    void InitializeAdService();
    // Rewarded ads and interstitials start with the service; banners are never shown.
    void OnSdkInitialized();
    void StartCooldown(float seconds);
    engine::Routine Cooldown(float seconds);
    // Pays or withdraws the bonus of the ad that closed, once, and reports how it went.
    void CloseAd();
    void Settle();
    engine::Routine SettleAfterGrace();
    // The bonus to pay: the one that asked, while its scene lives; an unlisted one is paid too,
    // with an error in the log.
    BaseBonus* PayableBonus();
    void Report(const char* eventName, const char* logName, AdsType type, const std::string& result);
    std::string PlacementName(AdsType type) const;
    std::uint64_t SceneLoads() const;

    BannersController* _bannersController = nullptr;
    InterstitialsController* _interstitialsController = nullptr;
    RewardedController* _rewardedController = nullptr;
    float _adsCooldawn = 30;
    float _adsCooldawnAfterReward = 90;
    std::vector<BaseBonus*> _rewardedBonuses;
    std::vector<engine::Button*> _intersitionButtons;
    bool _canShowInter = true;
    bool _rewardTaken = false;
    bool _showAdsVisual = true;
    // A rewarded ad is on screen: its reward waits for its close.
    bool _adOnScreen = false;
    std::optional<std::string> _prevResult;
    std::string _sdkKey = DEFAULT_SDK_KEY;
    BaseBonus* _rewardedPlacement = nullptr;
    // The scene load that the lists and the placement belong to.
    std::uint64_t _listsLoad = 0;
    std::uint64_t _placementLoad = 0;
    float _cooldown = 0;
    CoroutineWrapper::CoroutineObject _interTimerCor{this, [this] { return Cooldown(_cooldown); }};
    CoroutineWrapper::CoroutineObject _settleCor{this, [this] { return SettleAfterGrace(); }};
};

} // namespace AdsManagement
