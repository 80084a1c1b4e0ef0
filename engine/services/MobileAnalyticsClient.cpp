/*
 * Records each analytics call in memory and as a JSON line in a local file. The public methods
 * update their own state, build a line and pass it with the call to Record, which stores it, has
 * Append stamp and write it, and then tells the observer. A failing file does not stop the
 * recording: it shows up as a log message, and the calls stay available in memory.
 */
#include "engine/services/MobileAnalyticsClient.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// ISO-8601 in UTC with milliseconds, as the file's lines are stamped.
std::string UtcStamp(std::chrono::system_clock::time_point at) {
    auto millis = std::chrono::floor<std::chrono::milliseconds>(at).time_since_epoch().count();
    std::time_t seconds = static_cast<std::time_t>(millis / 1000);
    int fraction = static_cast<int>(millis % 1000);
    // Division rounds toward zero, so times before 1970 need a correction: -1 ms gives second 0
    // and fraction -1, which becomes second -1 and 999 ms.
    if (fraction < 0) {
        fraction += 1000;
        --seconds;
    }
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[80];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, fraction);
    return text;
}

// Whether the file ends inside a line, as a run killed in the middle of a write leaves it.
bool EndsInsideALine(const std::filesystem::path& path) {
    // Opened at its end, so the position is the size. A missing or empty file has no unfinished
    // line.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file || file.tellg() <= 0) {
        return false;
    }
    file.seekg(-1, std::ios::end);
    return file.get() != '\n';
}

Json CallLine(const char* call) {
    // The doubled braces make an object with one key, to which the callers add their fields.
    return Json{{"call", call}};
}

} // namespace

MobileAnalyticsClient::MobileAnalyticsClient(Engine& engine) : _engine(engine) {
}

std::filesystem::path MobileAnalyticsClient::FilePath() const {
    return _engine.DataFolder() / FILE_NAME;
}

void MobileAnalyticsClient::Activate(const AnalyticsActivation& activation) {
    _activation = activation;
    _activated = true;
    Json line = CallLine("activate");
    line["session_timeout_sec"] = activation.sessionTimeoutSec;
    line["logs"] = activation.logs;
    line["handle_first_activation_as_update"] = activation.handleFirstActivationAsUpdate;
    line["statistics_sending"] = activation.statisticsSending;
    line["location_tracking"] = activation.locationTracking;
    // The recorded call carries just its kind; the settings are kept in `_activation`.
    Record({AnalyticsCall::Kind::Activate, {}, {}, {}}, std::move(line));
}

void MobileAnalyticsClient::ResumeSession() {
    _paused = false;
    Record({AnalyticsCall::Kind::Resume, {}, {}, {}}, CallLine("resume"));
}

void MobileAnalyticsClient::PauseSession() {
    _paused = true;
    Record({AnalyticsCall::Kind::Pause, {}, {}, {}}, CallLine("pause"));
}

void MobileAnalyticsClient::ReportEvent(const std::string& name, const ParamMap& params) {
    Json line = CallLine("report");
    line["event"] = name;
    line["params"] = ToJson(params);
    ++_reportCounts[name];
    Record({AnalyticsCall::Kind::Report, name, params, {}}, std::move(line));
}

void MobileAnalyticsClient::SendEventsBuffer() {
    Record({AnalyticsCall::Kind::Flush, {}, {}, {}}, CallLine("flush"));
}

void MobileAnalyticsClient::ReportErrorFromLog(const std::string& message, const std::string& stack) {
    Json line = CallLine("error");
    line["message"] = message;
    line["stack"] = stack;
    Record({AnalyticsCall::Kind::Error, message, {}, stack}, std::move(line));
}

// The order matters to the observer: when it is told, the call is in Calls() and its line has been
// tried on the file.
void MobileAnalyticsClient::Record(AnalyticsCall call, Json line) {
    if (_calls.size() == MAX_RECORDED) {
        _calls.pop_front();
    }
    _calls.push_back(std::move(call));
    Append(std::move(line));
    if (_observer) {
        // A copy: what the observer does may record further calls.
        AnalyticsCall seen = _calls.back();
        _observer(seen);
    }
}

void MobileAnalyticsClient::Append(Json line) {
    // The ordered JSON type keeps insertion order, so "at" leads the line and the call's own
    // fields follow.
    Json stamped{{"at", UtcStamp(_engine.GetTime().WallClock())}};
    stamped.update(line);
    // The first line of a run starts on a line of its own, whatever an earlier run left.
    bool newLine = !_appended && EndsInsideALine(FilePath());
    _appended = true;
    std::ofstream file(FilePath(), std::ios::app | std::ios::binary);
    if (file) {
        file << (newLine ? "\n" : "") << CompactJson(stamped) << '\n';
        // Flushing hands the line over before the file closes, so a failed write shows in the
        // stream state tested below.
        file.flush();
    }
    if (file) {
        _writeFailing = false;
        return;
    }
    // One message per streak of failures: a line that succeeds clears the flag, and the next
    // failure is logged again.
    if (!_writeFailing) {
        _engine.GetLog().Error("analytics: cannot append to " + Quoted(FilePath().string()) + ": " +
                               std::strerror(errno) + "; the calls are kept in memory only");
    }
    _writeFailing = true;
}

} // namespace engine
