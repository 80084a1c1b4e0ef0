/*
 * Turns a saved total of points into a level and announces changes in two passes. ChangeOnValue
 * saves, raises the game events and parks the level change in a shared field; ChangeVisualOnValue
 * hands it out later and clears it. The constructor loads the points before LoadLevel, which sends
 * the starting level through both passes.
 */
#include "game/progression/experience/Experience.h"

#include "engine/core/Scene.h"
#include "game/foundation/SaveSystem/Saver.h"
#include "game/interface/analytics/Analizer.h"

#include <limits>

namespace Exp {

namespace {

std::string StageName(int level) {
    return "level" + std::to_string(level);
}

// Points stay within an int, whatever a grade place passes.
int AddClamped(int points, int value) {
    // Added in a wider type because int overflow is undefined: 2147483000 plus 1000 is cut to
    // 2147483647.
    const long long sum = static_cast<long long>(points) + value;
    if (sum > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (sum < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(sum);
}

} // namespace

Experience::Experience(const Tessary::Exp::LevelData& levelDataOnScene, engine::Scene& scene)
    : _engine(scene.GetEngine()), _savePath("Exp" + scene.Name()), _levelDataOnScene(levelDataOnScene) {
    if (Analizer* analizer = Analizer::Instance(_engine)) {
        analizer->LevelMetricaStart(1, scene.Name());
    }
    SaveSystem::Saver::Load(_savePath, _model);
    LoadLevel();
}

// Nobody listens yet while the container builds this; the listeners read the level themselves.
void Experience::LoadLevel() {
    const int level = _levelDataOnScene.LevelOf(CurrentValue());
    _currentLevel = level;
    _levelChangedValue = level;
    ChangedLevelEvent.Raise(level);
    if (level != 0) {
        ReportStageStart(level);
    }
    _levelChangedValue = level;
    ChangedLevelEvent.Raise(level);
    // No points fly here, but the call passes the parked level on to the visual listeners.
    ChangeVisualOnValue(0);
}

void Experience::ChangeOnValue(int value) {
    if (value == 0) {
        return;
    }
    _model._currentExperience = AddClamped(_model._currentExperience, value);
    SaveSystem::Saver::SaveAsync(_model, _savePath);
    ChangedEvent.Raise(value);
    // Read after the event, as is the total below, so whatever a listener changed is already
    // counted.
    const int old = _currentLevel;
    const int level = _levelDataOnScene.LevelOf(CurrentValue());
    _currentLevel = level;
    if (level == old) {
        return;
    }
    // Level 0 has no stage: 0 to 1 sends only a start, 1 to 2 a finish for 1 and then a start for
    // 2.
    if (old != 0) {
        ReportStageFinish(old);
    }
    // Signed: 2 to 4 parks 2, and a loss from 4 to 3 parks -1.
    _levelChangedValue = level - old;
    ChangedLevelEvent.Raise(level - old);
    if (level != 0) {
        ReportStageStart(level);
    }
}

void Experience::ChangeVisualOnValue(int value) {
    ChangedVisualEvent.Raise(value);
    if (_levelChangedValue != 0) {
        const int change = _levelChangedValue;
        // Cleared before the event, so a listener that calls back in does not raise the same
        // change twice.
        _levelChangedValue = 0;
        ChangedLevelVisualEvent.Raise(change);
    }
}

void Experience::ReportStageStart(int level) const {
    if (Analizer* analizer = Analizer::Instance(_engine)) {
        analizer->SendStartQuestData(level, StageName(level), true);
    }
}

void Experience::ReportStageFinish(int level) const {
    if (Analizer* analizer = Analizer::Instance(_engine)) {
        analizer->SendFinishQuestData(level, StageName(level));
    }
}

} // namespace Exp
