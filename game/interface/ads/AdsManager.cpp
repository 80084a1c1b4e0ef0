/*
 * Coordinates ads for the whole run: one manager survives scene changes, owns the service setup
 * and decides who is paid for a rewarded ad. Later managers pass their scene's buttons and bonuses
 * to it and remove themselves. ShowRewarded remembers the bonus, the controllers call back with
 * reward and close in either order, and Settle then activates or deactivates that bonus.
 * Interstitials are held back by a cooldown, and the events are sent to analytics with their
 * placement. Pointers into a scene carry the scene-load count at which they were set and are
 * ignored once it changes.
 */
#include "game/interface/ads/AdsManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/interface/analytics/MobileAnalytics.h"
#include "game/progression/bonus/BaseBonus.h"

#include <algorithm>

namespace AdsManagement {

namespace {

// What the managers keep class-wide, per engine: a new run starts from nothing.
struct AdsStatics : engine::EngineModule {
    explicit AdsStatics(engine::Engine&) {}

    AdsManager* instance = nullptr;
    // Stays set after the kept manager is destroyed, unlike instance, so that the service is not
    // set up a second time.
    bool started = false;
};

// Lives for the whole program because RewardedBonuses returns a reference to it.
const std::vector<BaseBonus*> NO_BONUSES;

} // namespace

// Null before the first manager has started and after the kept one is destroyed, so callers must
// check.
AdsManager* AdsManager::AdsManagerInstance(engine::Engine& engine) {
    AdsStatics* statics = engine.FindModule<AdsStatics>();
    return statics ? statics->instance : nullptr;
}

std::uint64_t AdsManager::SceneLoads() const {
    return GetEngine().Scenes().LoadCount();
}

BaseBonus* AdsManager::RewardedPlacement() const {
    // A bonus set at load count 3 reads as null at count 4, since its scene may have taken it
    // along.
    return _placementLoad == SceneLoads() ? _rewardedPlacement : nullptr;
}

void AdsManager::SetRewardedPlacement(BaseBonus* placement) {
    _rewardedPlacement = placement;
    _placementLoad = SceneLoads();
}

const std::vector<BaseBonus*>& AdsManager::RewardedBonuses() const {
    return _listsLoad == SceneLoads() ? _rewardedBonuses : NO_BONUSES;
}

void AdsManager::Start() {
    AdsStatics& statics = GetEngine().Module<AdsStatics>();
    if (statics.started) {
        if (statics.instance) {
            // The lists must be passed on before this object is destroyed.
            HandOver(*statics.instance);
        }
        GetEngine().Destroy(GetGameObject());
        return;
    }
    statics.started = true;
    GetEngine().DontDestroyOnLoad(GetGameObject());
    // Set before the service starts, because the controllers' handlers find the manager through
    // it.
    statics.instance = this;
    _listsLoad = SceneLoads();
    InitializeAdService();
    ListenToButtons();
}

void AdsManager::OnDestroy() {
    AdsStatics* statics = GetEngine().FindModule<AdsStatics>();
    // Surplus managers are destroyed as well, and they must not clear the kept one's entry.
    if (statics && statics->instance == this) {
        statics->instance = nullptr;
    }
}

void AdsManager::HandOver(AdsManager& kept) {
    kept._rewardedBonuses = _rewardedBonuses;
    kept._intersitionButtons = _intersitionButtons;
    kept._listsLoad = SceneLoads();
    // Called on the kept manager so that the new buttons are bound to it and not to this one,
    // which is about to go.
    kept.ListenToButtons();
}

void AdsManager::ListenToButtons() {
    for (engine::Button* button : _intersitionButtons) {
        if (button) {
            button->ClickedEvent.Subscribe(this, &AdsManager::ShowInterstitialAd);
        }
    }
}

void AdsManager::InitializeAdService() {
    engine::AdMediation& service = GetEngine().Module<engine::AdMediation>();
    // Subscribed before initialization starts, so that the completion cannot be missed; the
    // controllers load nothing until it arrives.
    service.OnSdkInitialized.Subscribe(this, &AdsManager::OnSdkInitialized);
    service.SetSdkKey(_sdkKey);
    service.InitializeSdk();
}

void AdsManager::OnSdkInitialized() {
    if (_rewardedController) {
        _rewardedController->InitializeRewardedAds();
    }
    if (_interstitialsController) {
        _interstitialsController->InitializeInterstitialAds();
    }
}

bool AdsManager::CheckRewardedAd() {
    return _rewardedController && _rewardedController->CheckRewardedAd();
}

bool AdsManager::ShowRewarded(BaseBonus* placement) {
    // Stored even if no ad can be shown. Clearing _rewardTaken next keeps a reward from an earlier
    // ad from paying this bonus.
    SetRewardedPlacement(placement);
    _rewardTaken = false;
    // With ads switched off the player gets the reward at once, without watching anything.
    if (!_showAdsVisual) {
        GetAdReward();
        return true;
    }
    if (!_rewardedController || !_rewardedController->ShowRewardedAd()) {
        return false;
    }
    _adOnScreen = true;
    return true;
}

void AdsManager::GetAdReward() {
    _rewardTaken = true;
    // A rewarded ad also delays the next interstitial.
    StartInterDelay();
    // Three cases: an ad that has closed and is in its grace frame is settled now; one still on
    // screen only keeps the mark until it closes; with no ad at all the bonus is paid directly.
    if (_settleCor.IsProcessing()) {
        CloseAd();
    } else if (!_adOnScreen) {
        Settle();
    }
}

// A reward may come just after its ad closed: the close waits a frame for it before withdrawing.
void AdsManager::NotGetAdReward() {
    _adOnScreen = false;
    // Runs for every closed rewarded ad, including one whose reward has already arrived, which
    // needs no grace frame.
    if (_rewardTaken) {
        CloseAd();
    } else {
        _settleCor.Start();
    }
}

engine::Routine AdsManager::SettleAfterGrace() {
    co_await engine::NextFrame{};
    CloseAd();
}

void AdsManager::CloseAd() {
    // Stopping the grace routine first keeps it from settling and reporting the same ad again a
    // frame later.
    _settleCor.Stop();
    Settle();
    VideoAdsWatched(AdsType::rewarded, "canceled");
}

void AdsManager::Settle() {
    BaseBonus* bonus = PayableBonus();
    // The mark is copied and cleared before the bonus runs, so an ad requested from within
    // Activate starts with a clean state.
    const bool rewarded = _rewardTaken;
    _rewardTaken = false;
    if (bonus) {
        rewarded ? bonus->Activate() : bonus->Deactivate();
    }
}

// Returns null if the scene has changed since the request, and then the bonus is neither activated
// nor deactivated. A bonus missing from the list is only logged, so that a setup mistake does not
// cost the player the reward.
BaseBonus* AdsManager::PayableBonus() {
    BaseBonus* bonus = RewardedPlacement();
    if (!bonus) {
        return nullptr;
    }
    const std::vector<BaseBonus*>& listed = RewardedBonuses();
    if (std::find(listed.begin(), listed.end(), bonus) == listed.end()) {
        GetEngine().GetLog().Error("the bonus '" + bonus->GetGameObject().Name() +
                                   "' is not among the rewarded bonuses of its scene; paid anyway");
    }
    return bonus;
}

bool AdsManager::CheckInterstitialAd() {
    return _interstitialsController && _interstitialsController->CheckInterstitial();
}

// When no ad is ready nothing happens and the cooldown is not spent, as it starts only on display.
void AdsManager::ShowInterstitialAd() {
    if (_canShowInter && _showAdsVisual && _interstitialsController) {
        _interstitialsController->ShowInterstitial();
    }
}

void AdsManager::StartCooldown(float seconds) {
    // Ends a running wait so that it cannot lift the new block early: with 30 seconds started at 0
    // and again at 20, interstitials return at 50, not 30.
    _interTimerCor.Stop();
    _canShowInter = false;
    _cooldown = seconds;
    _interTimerCor.Start();
}

engine::Routine AdsManager::Cooldown(float seconds) {
    co_await engine::WaitRealSeconds(seconds);
    _canShowInter = true;
}

void AdsManager::ShowBanner() {
    if (_showAdsVisual && _bannersController) {
        _bannersController->ShowBanner();
    }
}

void AdsManager::HideBanner() {
    if (_bannersController) {
        _bannersController->HideBanner();
    }
}

void AdsManager::ShowAdsVisualSet(bool shown) {
    _showAdsVisual = shown;
    // Switching ads back on does not bring the banner back; ShowBanner has to be called again.
    if (!shown) {
        HideBanner();
    }
}

bool AdsManager::CheckRewardedAdMoneyInvoke() {
    const bool ready = CheckRewardedAd();
    if (ready) {
        GetEngine().GetLog().Info("money invoke check ad in Placement");
    }
    return ready;
}

void AdsManager::ShowRewardedAdMoneyInvoke() {
    // Relies on SetRewardedPlacement having been called in the current scene load; otherwise the
    // placement is null and no bonus is paid.
    ShowRewarded(RewardedPlacement());
}

void AdsManager::ShowAdDebugger() {
    GetEngine().Module<engine::AdMediation>().ShowMediationDebugger();
}

std::string AdsManager::PlacementName(AdsType type) const {
    if (type == AdsType::rewarded) {
        BaseBonus* bonus = RewardedPlacement();
        return AdsPlacementName(bonus ? bonus->GetAdsPlacement() : AdsPlacement::none);
    }
    if (type == AdsType::interstitial) {
        return AdsPlacementName(InterstitialPlacement);
    }
    return "banner";
}

void AdsManager::Report(const char* eventName, const char* logName, AdsType type, const std::string& result) {
    MobileAnalytics* analytics = MobileAnalytics::ActiveInstance(GetEngine());
    // Without analytics the log line is dropped too.
    if (!analytics) {
        return;
    }
    const bool online = GetEngine().Module<engine::AdMediation>().InternetReachable();
    const engine::ParamMap params = {{"ad_type", AdsTypeName(type)},
                                     {"placement", PlacementName(type)},
                                     {"result", result},
                                     {"connection", std::string(online ? "true" : "false")}};
    analytics->SendData(params, eventName);
    GetEngine().GetLog().Info(std::string(logName) + engine::CompactJson(params));
}

void AdsManager::VideoAdsAvailable(AdsType type, const std::string& result) {
    Report("video_ads_available", "video_Ads_available : ", type, result);
}

void AdsManager::VideoAdsStarted(AdsType type, const std::string& result) {
    Report("video_ads_started", "video_Ads_started : ", type, result);
}

// One report per closed ad: a click is never overwritten, a reward beats a plain close.
void AdsManager::VideoAdsWatched(AdsType type, const std::string& result) {
    // Any result but "canceled" is only remembered. The sequence "watched", "clicked", "canceled"
    // sends "clicked"; "watched", "canceled" sends "watched"; "canceled" alone sends itself.
    if (result != "canceled") {
        if (_prevResult != "clicked") {
            _prevResult = result;
        }
        return;
    }
    Report("video_ads_watched", "video_ads_watched : ", type, _prevResult.value_or("canceled"));
    // Cleared so that the next ad does not inherit this result.
    _prevResult.reset();
}

} // namespace AdsManagement
