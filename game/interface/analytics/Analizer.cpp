/*
 * Builds level, stage and tutorial events as parameter lists and passes them to Send, which logs
 * them and hands them to the live MobileAnalytics. A level or stage start stores the clock and
 * raises a counter; the matching finish reads both back, so the start has to come first for its
 * time and counts to belong together. The total of level starts lives in the stored preferences,
 * the per-level loops in AnalyticsStatics, and the stage counter and clocks in the object itself.
 */
#include "game/interface/analytics/Analizer.h"

#include "engine/core/Engine.h"
#include "game/interface/analytics/AnalyticsStatics.h"
#include "game/interface/analytics/MobileAnalytics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const std::string NORMAL = "normal";
const std::string CLASSIC = "classic";

} // namespace

Analizer* Analizer::Instance(engine::Engine& engine) {
    return AnalyticsStatics::Live(engine, &AnalyticsStatics::analizer);
}

void Analizer::Awake() {
    AnalyticsStatics& statics = AnalyticsStatics::Of(GetEngine());
    if (AnalyticsStatics::KeepFirst(*this, statics.analizerExists)) {
        statics.analizer = this;
    }
}

void Analizer::OnDestroy() {
    // Only the slot is emptied; analizerExists stays set, so a copy that wakes later in the same
    // engine still removes itself.
    AnalyticsStatics::Forget(*this, &AnalyticsStatics::analizer);
}

int Analizer::LevelsStarted() const {
    return GetEngine().Prefs().GetInt(LEVELS_STARTED_KEY, 0);
}

void Analizer::LevelMetricaStart(int playedLevelsCount, const std::string& currentScene) {
    int started = LevelsStarted();
    // Stays at the largest int instead of overflowing, which is undefined for a signed int.
    int count = started == std::numeric_limits<int>::max() ? started : started + 1;
    GetEngine().Prefs().SetInt(LEVELS_STARTED_KEY, count);
    // The map creates a missing level at 0, so its first start in this run reports loop 1 and a
    // replay loop 2.
    int loop = ++AnalyticsStatics::Of(GetEngine()).levelsLoops[playedLevelsCount];
    _startLevelTime = Now();
    engine::ParamMap params = LevelParams(playedLevelsCount, currentScene, count, loop);
    Send("level_start : ", params, "level_start");
}

// A level with no start in this run reports loop 0.
void Analizer::LevelMetricaFinish(const std::string& endGameType, int playedLevelsCount,
                                  const std::string& currentScene) {
    // Looked up with find, since operator[] would add an entry for a level that was never started.
    const std::map<int, int>& loops = AnalyticsStatics::Of(GetEngine()).levelsLoops;
    auto loop = loops.find(playedLevelsCount);
    engine::ParamMap params =
        LevelParams(playedLevelsCount, currentScene, LevelsStarted(), loop == loops.end() ? 0 : loop->second);
    params.emplace_back("result", endGameType);
    params.emplace_back("time", SecondsSince(_startLevelTime));
    Send("level_finish : ", params, "level_finish");
}

void Analizer::SendStartQuestData(int questNumber, const std::string& stageName, bool) {
    _startStageTime = Now();
    // Raised before sending, so the first stage start reports 1 and its finish repeats that
    // number.
    ++_stageCount;
    Send("stage_start : ",
         {{"stage_number", questNumber}, {"stage_name", stageName}, {"stage_count", _stageCount}},
         "stage_start");
}

void Analizer::SendFinishQuestData(int questNumber, const std::string& stageName) {
    Send("stage_finish : ",
         {{"stage_number", questNumber},
          {"stage_name", stageName},
          {"stage_count", _stageCount},
          {"time", SecondsSince(_startStageTime)}},
         "stage_finish");
}

void Analizer::SendCompleteLevel(int level) {
    Send("level_finish : ", {{"level_number", level}}, "lvl_complete");
}

void Analizer::SendTutorial(const std::string& eventName, const std::string& eventData,
                            const std::string& eventStage) {
    Send("tutorial : ", {{"step_name", eventData}, {"stage", eventStage}}, eventName);
}

void Analizer::SendNeedPaper(const std::string& eventName) {
    Send("need_paper : ", {}, eventName);
}

engine::ParamMap Analizer::LevelParams(int level, const std::string& scene, int count, int loop) const {
    return {{"level_number", level}, {"level_name", scene},  {"level_count", count}, {"level_diff", NORMAL},
            {"level_loop", loop},    {"level_type", NORMAL}, {"game_mode", CLASSIC}};
}

void Analizer::Send(const std::string& prefix, const engine::ParamMap& params, const std::string& eventName) {
    GetEngine().GetLog().Info(prefix + engine::CompactJson(params));
    if (MobileAnalytics* mobile = MobileAnalytics::ActiveInstance(GetEngine())) {
        mobile->SendData(params, eventName);
    }
}

double Analizer::Now() const {
    return GetEngine().GetTime().RealtimeSinceStartup();
}

// Whole seconds, truncated; far beyond any session, the count stops at the largest int.
int Analizer::SecondsSince(double start) const {
    double seconds = std::trunc(Now() - start);
    // The limit is tested before the cast because converting a double outside int's range is
    // undefined. A difference of 12.9 gives 12, and a negative one gives 0.
    return seconds >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                      : static_cast<int>(std::max(seconds, 0.0));
}
