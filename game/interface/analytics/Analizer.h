#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/services/ParamMap.h"

#include <string>

// The analytics event builder the game calls through Instance (callers skip the call without one).
// Each builder writes "<prefix> : <parameters as JSON>" to the log, then sends the event through
// MobileAnalytics when one is live. Kept across scene loads; a later copy removes itself, so the
// stage counter and the clocks last the whole run. The clocks are the engine's real time, which
// never jumps, so a changed device clock cannot make a "time" negative.
class Analizer : public engine::Component {
  public:
    // The stored count of every level start ever reported, kept across runs.
    static constexpr const char* LEVELS_STARTED_KEY = "AmplitudeLevelsStarted";

    static Analizer* Instance(engine::Engine& engine);

    void Awake() override;
    void OnDestroy() override;

    int LevelsStarted() const;

    void LevelMetricaStart(int playedLevelsCount, const std::string& currentScene);
    void LevelMetricaFinish(const std::string& endGameType, int playedLevelsCount,
                            const std::string& currentScene);
    // The third argument is not read: every stage start counts.
    void SendStartQuestData(int questNumber, const std::string& stageName, bool withIncremntCount);
    void SendFinishQuestData(int questNumber, const std::string& stageName);
    void SendCompleteLevel(int level);
    void SendTutorial(const std::string& eventName, const std::string& eventData,
                      const std::string& eventStage);
    void SendNeedPaper(const std::string& eventName);

    static void Describe(engine::TypeBuilder<Analizer>&) {}

  private:
    engine::ParamMap LevelParams(int level, const std::string& scene, int count, int loop) const;
    void Send(const std::string& prefix, const engine::ParamMap& params, const std::string& eventName);
    double Now() const;
    int SecondsSince(double start) const;

    double _startLevelTime = 0;
    double _startStageTime = 0;
    int _stageCount = 0;
};
