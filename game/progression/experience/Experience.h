#pragma once

#include "engine/core/Event.h"
#include "engine/inject/Container.h"
#include "game/foundation/SaveSystem/Models.h"
#include "game/progression/experience/LevelData.h"

#include <string>

namespace engine {
class Engine;
class Scene;
} // namespace engine

namespace Exp {

// The experience points of a scene and the level they fall in by the scene's table. Points are
// saved at every change; the level is derived from them, never stored. A level change is reported
// at once to the game (`ChangedLevelEvent`) and, separately, when the points are shown flying
// (`ChangedLevelVisualEvent`), so a window waits for the stars.
class Experience {
  public:
    using InjectConstructor = engine::InjectArgs<Tessary::Exp::LevelData&, engine::Scene&>;

    // The points added.
    engine::Event<int> ChangedEvent;
    // The points to show flying.
    engine::Event<int> ChangedVisualEvent;
    // The change of level (new - old); at load the level itself.
    engine::Event<int> ChangedLevelEvent;
    // A level change not shown yet, raised when the points are shown.
    engine::Event<int> ChangedLevelVisualEvent;

    Experience(const Tessary::Exp::LevelData& levelDataOnScene, engine::Scene& scene);

    int CurrentValue() const { return _model._currentExperience; }
    int CurrentLevel() const { return _currentLevel; }
    void SetCurrentLevel(int level) { _currentLevel = level; }
    const Tessary::Exp::LevelData& LevelDataOnScene() const { return _levelDataOnScene; }
    const std::string& SavePath() const { return _savePath; }

    void ChangeOnValue(int value);
    void ChangeVisualOnValue(int value);

  private:
    void LoadLevel();
    void ReportStageStart(int level) const;
    void ReportStageFinish(int level) const;

    engine::Engine& _engine;
    ExperienceModel _model;
    std::string _savePath;
    Tessary::Exp::LevelData _levelDataOnScene;
    int _currentLevel = 0;
    int _levelChangedValue = 0;
};

} // namespace Exp
