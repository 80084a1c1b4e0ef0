#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/services/MobileAnalyticsClient.h"
#include "engine/services/ParamMap.h"

#include <string>

// Owns the mobile-analytics client: activates it once per run, pauses and resumes its session with
// the application, forwards exceptions written to the log as error reports and sends the events,
// each flushed at once. Kept across scene loads; a later copy removes itself.
class MobileAnalytics : public engine::Component {
  public:
    // The live object, or null: events are dropped without one.
    static MobileAnalytics* ActiveInstance(engine::Engine& engine);
    static engine::MobileAnalyticsClient& Client(engine::Engine& engine) {
        return engine.Module<engine::MobileAnalyticsClient>();
    }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SendData(const engine::ParamMap& params, const std::string& eventName);
    // The rate prompt's answer: 0 postponed, else the stars given.
    void RateUs(int rateResult);

    static void Describe(engine::TypeBuilder<MobileAnalytics>& t) {
        t.Field("ApiKey", &MobileAnalytics::ApiKey)
            .Field("ExceptionsReporting", &MobileAnalytics::ExceptionsReporting)
            .Field("SessionTimeoutSec", &MobileAnalytics::SessionTimeoutSec)
            .Field("LocationTracking", &MobileAnalytics::LocationTracking)
            .Field("Logs", &MobileAnalytics::Logs)
            .Field("HandleFirstActivationAsUpdate", &MobileAnalytics::HandleFirstActivationAsUpdate)
            .Field("StatisticsSending", &MobileAnalytics::StatisticsSending);
    }

    std::string ApiKey;
    bool ExceptionsReporting = true;
    unsigned SessionTimeoutSec = 10;
    bool LocationTracking = false;
    bool Logs = false;
    bool HandleFirstActivationAsUpdate = false;
    bool StatisticsSending = true;

  private:
    void OnApplicationPause(bool paused);
    void OnLogMessage(const engine::LogEntry& entry);

    bool _actualPauseStatus = false;
    bool _kept = false;
    // Set while an error report is on its way, so that one the report itself logs is not sent again.
    bool _reportingError = false;
};
