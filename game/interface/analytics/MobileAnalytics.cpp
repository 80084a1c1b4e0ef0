/*
 * Ties the analytics client to the engine's life. Awake settles whether this copy is the kept one,
 * and only then activates the client, fills the shared slot and listens for pauses; OnEnable
 * relies on that answer before it listens to the log. Events go out through SendData, while logged
 * exceptions take their own path through OnLogMessage.
 */
#include "game/interface/analytics/MobileAnalytics.h"

#include "engine/core/Engine.h"
#include "game/interface/analytics/AnalyticsStatics.h"

MobileAnalytics* MobileAnalytics::ActiveInstance(engine::Engine& engine) {
    return AnalyticsStatics::Live(engine, &AnalyticsStatics::activeMobile);
}

void MobileAnalytics::Awake() {
    AnalyticsStatics& statics = AnalyticsStatics::Of(GetEngine());
    _kept = AnalyticsStatics::KeepFirst(*this, statics.mobileExists);
    if (!_kept) {
        return;
    }
    Client(GetEngine())
        .Activate({ApiKey, SessionTimeoutSec, Logs, HandleFirstActivationAsUpdate, StatisticsSending,
                   LocationTracking});
    statics.activeMobile = this;
    GetEngine().ApplicationPauseEvent.Subscribe(this, &MobileAnalytics::OnApplicationPause);
}

void MobileAnalytics::Start() {
    Client(GetEngine()).ResumeSession();
}

void MobileAnalytics::OnEnable() {
    // A copy about to be destroyed must not listen, or one exception could be reported twice.
    if (_kept && ExceptionsReporting) {
        GetEngine().GetLog().MessageEvent.Subscribe(this, &MobileAnalytics::OnLogMessage);
    }
}

void MobileAnalytics::OnDisable() {
    GetEngine().GetLog().MessageEvent.Unsubscribe(this, &MobileAnalytics::OnLogMessage);
}

void MobileAnalytics::OnDestroy() {
    GetEngine().ApplicationPauseEvent.Unsubscribe(this, &MobileAnalytics::OnApplicationPause);
    AnalyticsStatics::Forget(*this, &AnalyticsStatics::activeMobile);
}

void MobileAnalytics::SendData(const engine::ParamMap& params, const std::string& eventName) {
    engine::MobileAnalyticsClient& client = Client(GetEngine());
    client.ReportEvent(eventName, params);
    client.SendEventsBuffer();
}

void MobileAnalytics::RateUs(int rateResult) {
    SendData({{"show_reason", std::string("new_version")}, {"rate_result", rateResult}}, "rate_us");
}

void MobileAnalytics::OnApplicationPause(bool paused) {
    // A repeated notification with the same state is dropped, so the session is paused or resumed
    // once per change.
    if (paused == _actualPauseStatus) {
        return;
    }
    _actualPauseStatus = paused;
    if (paused) {
        Client(GetEngine()).PauseSession();
    } else {
        Client(GetEngine()).ResumeSession();
    }
}

void MobileAnalytics::OnLogMessage(const engine::LogEntry& entry) {
    if (entry.kind != engine::LogKind::Exception || _reportingError) {
        return;
    }
    // The initialiser sets the flag and binds the reference to it in one expression; the
    // destructor clears it on every way out, including a throw from the client.
    struct Reporting {
        bool& flag;
        ~Reporting() { flag = false; }
    } reporting{_reportingError = true};
    Client(GetEngine()).ReportErrorFromLog(entry.message, entry.origin);
}
