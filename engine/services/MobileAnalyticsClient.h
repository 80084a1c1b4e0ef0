#pragma once

#include "engine/core/Engine.h"
#include "engine/services/ParamMap.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace engine {

// What the mobile-analytics service is activated with. The key stays in memory: no line, file or
// recording shows it.
struct AnalyticsActivation {
    std::string apiKey;
    unsigned sessionTimeoutSec = 10;
    bool logs = false;
    bool handleFirstActivationAsUpdate = false;
    bool statisticsSending = true;
    bool locationTracking = false;
};

// One call the game made on the client. `name` is the event of a report, the message of an error.
struct AnalyticsCall {
    enum class Kind { Activate, Resume, Pause, Report, Flush, Error };

    Kind kind = Kind::Report;
    std::string name;
    ParamMap params;
    std::string stack;

    bool operator==(const AnalyticsCall&) const = default;
};

// The mobile-analytics client's local stand-in: nothing leaves the machine. Every call is recorded
// and appended as one JSON line to the data folder's `.analytics.jsonl`, stamped with the wall clock:
//   {"at":"2026-01-02T03:04:05.678Z","call":"report","event":"level_start","params":{...}}
// "call" is activate (with the settings, never the key), resume, pause, report, flush or error
// (with "message" and "stack"). A file that cannot be written is reported once to the log; the
// calls are still recorded. A line cut short by a killed run is closed before the next run's first.
class MobileAnalyticsClient : public EngineModule {
  public:
    static constexpr const char* FILE_NAME = ".analytics.jsonl";
    // A long headless run would otherwise keep every call of the session.
    static constexpr std::size_t MAX_RECORDED = 1024;

    explicit MobileAnalyticsClient(Engine& engine);

    void Activate(const AnalyticsActivation& activation);
    void ResumeSession();
    void PauseSession();
    void ReportEvent(const std::string& name, const ParamMap& params);
    // Sends what was reported; the game calls it right after every report.
    void SendEventsBuffer();
    void ReportErrorFromLog(const std::string& message, const std::string& stack);

    bool IsActivated() const { return _activated; }
    bool IsSessionPaused() const { return _paused; }
    const AnalyticsActivation& Activation() const { return _activation; }

    // Events reported this run by name, however many calls the recording has let go.
    const std::map<std::string, int>& ReportCounts() const { return _reportCounts; }
    // The latest calls, oldest first.
    const std::deque<AnalyticsCall>& Calls() const { return _calls; }
    void ClearCalls() { _calls.clear(); }
    // Told of each call after it was recorded (a front end's overlay, a test).
    void SetObserver(std::function<void(const AnalyticsCall&)> observer) { _observer = std::move(observer); }
    std::filesystem::path FilePath() const;

  private:
    void Record(AnalyticsCall call, nlohmann::ordered_json line);
    void Append(nlohmann::ordered_json line);

    Engine& _engine;
    AnalyticsActivation _activation;
    bool _activated = false;
    bool _paused = false;
    bool _writeFailing = false;
    bool _appended = false;
    std::deque<AnalyticsCall> _calls;
    std::map<std::string, int> _reportCounts;
    std::function<void(const AnalyticsCall&)> _observer;
};

} // namespace engine
