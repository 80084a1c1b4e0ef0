#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Event.h"

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class AdFormat { Rewarded, Interstitial, Banner };

// How one shown ad goes: it may fail to display, be clicked, be closed before its end (no reward),
// or close before its reward arrives.
struct AdShowScript {
    bool displayFails = false;
    bool clicked = false;
    bool closedEarly = false;
    bool hiddenBeforeReward = false;
};

// The ad-mediation service's local stand-in: no network, keys and units kept as opaque strings.
// Initialisation completes at the next frame and a load LOAD_SECONDS of real time after the call.
// A shown ad displays at the next frame and ends after the watch time (0 by default, so at the
// frame after that), rewarded unless scripted otherwise. Notifications always come at the start of
// a frame on the main thread, never inside the call that caused them. Tests script each load and
// each show per format; unscripted attempts succeed.
class AdMediation : public EngineModule {
  public:
    static constexpr float LOAD_SECONDS = 1;
    static constexpr int FORMATS = 3;

    explicit AdMediation(Engine& engine) : _engine(engine) {}

    void SetSdkKey(std::string key) { _sdkKey = std::move(key); }
    void InitializeSdk();
    bool IsInitialized() const { return _initialized; }
    void ShowMediationDebugger() { ++_debuggerShown; }
    void Load(AdFormat format, const std::string& unit);
    bool IsReady(AdFormat format, const std::string& unit) const;
    void Show(AdFormat format, const std::string& unit);
    void CreateBanner(const std::string& unit) { _bannerUnit = unit; }
    void SetBannerBackgroundColor(const std::string&, Color color) { _bannerColor = color; }
    void ShowBanner(const std::string&) { _bannerShown = true; }
    void HideBanner(const std::string&) { _bannerShown = false; }
    // A displayed ad waits for ClickShown and CloseShown instead of ending by itself.
    void SetWatchedByPlayer(bool watched) { _watchedByPlayer = watched; }
    // The format of the ad on screen while a player watches one.
    std::optional<AdFormat> OnScreen() const;
    // The player clicked the ad on screen: heard at the next frame, once per ad.
    void ClickShown();
    // The player closed the ad on screen, at its end (rewarded) or before it (not rewarded).
    void CloseShown(bool atTheEnd);
    // The device's internet reachability: the stand-in is never online.
    bool InternetReachable() const { return false; }

    Event<> OnSdkInitialized;
    std::array<Event<std::string>, FORMATS> Loaded, LoadFailed, Displayed, DisplayFailed, Clicked, Hidden,
        RevenuePaid;
    Event<std::string> RewardReceived;

    // Outcomes of the next loads (true: loaded) and shows of a format, in order.
    void ScriptLoads(AdFormat format, std::vector<bool> outcomes);
    void ScriptShows(AdFormat format, std::vector<AdShowScript> scripts);
    void SetWatchSeconds(float seconds) { _watchSeconds = seconds; }
    const std::string& SdkKey() const { return _sdkKey; }
    int LoadCalls(AdFormat format) const { return _loadCalls[Index(format)]; }
    // Ads of the format that came on screen.
    int Displays(AdFormat format) const { return _displays[Index(format)]; }
    int DebuggerShown() const { return _debuggerShown; }
    bool BannerShown() const { return _bannerShown; }
    const std::string& BannerUnit() const { return _bannerUnit; }
    Color BannerColor() const { return _bannerColor; }

  private:
    struct Shown {
        AdFormat format;
        std::string unit;
        AdShowScript script;
    };
    struct Pending {
        double due;
        std::function<void()> notify;
    };

    static int Index(AdFormat format) { return static_cast<int>(format); }
    void Later(float realSeconds, std::function<void()> notify);
    void Pump();
    void Display(const Shown& shown);
    void Finish(AdFormat format, const std::string& unit, const AdShowScript& script);

    Engine& _engine;
    std::string _sdkKey;
    bool _initialized = false;
    std::array<bool, FORMATS> _ready{};
    std::array<int, FORMATS> _loadCalls{};
    std::array<int, FORMATS> _displays{};
    std::array<std::deque<bool>, FORMATS> _loadScripts;
    std::array<std::deque<AdShowScript>, FORMATS> _showScripts;
    float _watchSeconds = 0;
    bool _watchedByPlayer = false;
    std::optional<Shown> _onScreen;
    std::vector<Pending> _pending;
    bool _pumpQueued = false;
    int _debuggerShown = 0;
    std::string _bannerUnit;
    Color _bannerColor;
    bool _bannerShown = false;
};

} // namespace engine
