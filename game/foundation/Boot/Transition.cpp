/*
 * Turns the activation of an exit zone into a level switch: preferences record the destination and
 * a transition flag, then scene 0 loads and Preload reads them to pick the scene. Awake validates
 * the fields before it uses them and clears the flag, so a switch counts as under way only until
 * the next exit wakes.
 */
#include "game/foundation/Boot/Transition.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/foundation/Boot/LevelPreferences.h"
#include "game/goods/movement/Player.h"
#include "game/goods/zones/BaseActivationZone.h"
#include "game/progression/levels/Level.h"
#include "game/progression/pointers/BaseTutorPointer.h"

#include <string>

namespace Transition {

int Transition::BuildIndex() const {
    return GetGameObject().GetScene().BuildIndex();
}

std::optional<FieldFault> Transition::Validate() const {
    if (auto empty =
            FirstEmpty({{"_activationZone", _activationZone}, {"_player", _player}, {"_level", _level}})) {
        return empty;
    }
    // With 4 scenes in the build the levels are 1 to 3: level 2 passes with target 3, level 3
    // fails with target 4.
    int target = BuildIndex() + 1;
    int count = GetEngine().Scenes().SceneCountInBuildSettings();
    if (BuildIndex() < 1 || target >= count) {
        return FieldFault{"_activationZone", "the exit leads to build index " + std::to_string(target) +
                                                 ", which is no level of the build list (levels 1 to " +
                                                 std::to_string(count - 1) + ")"};
    }
    return std::nullopt;
}

void Transition::Awake() {
    if (auto fault = Validate()) {
        ThrowFieldFault(*this, *fault);
    }
    engine::Preferences& prefs = GetEngine().Prefs();
    // The pointer is optional, which is why Validate does not list it.
    if (_pointer && prefs.GetInt(LevelPreferences::TransitionLevel(BuildIndex() + 1), 0) == 0) {
        _pointer->PointToTarget(GetTransform());
    }
    _activationZone->ActivatingEvent.Subscribe(this, &Transition::GoToNextLevel);
    // Before any first-frame step, so the level list of this scene never reads a switch as under way.
    prefs.SetInt(LevelPreferences::IS_TRANSITION, 0);
}

void Transition::OnDestroy() {
    if (_activationZone) {
        _activationZone->ActivatingEvent.Unsubscribe(this, &Transition::GoToNextLevel);
    }
}

void Transition::GoToNextLevel(BaseActivationZone&) {
    GoToLevel(BuildIndex() + 1);
}

void Transition::GoToLevel(int buildIndex) {
    engine::Engine& engine = GetEngine();
    engine::Preferences& prefs = engine.Prefs();
    // Marks this level's own exit as taken, even when buildIndex names another level, so Awake no
    // longer shows the pointer here.
    prefs.SetInt(LevelPreferences::TransitionLevel(BuildIndex() + 1), 1);
    _level->LoadLevelsData(false);
    // Preload::ChooseScene reads these two together: the flag makes it open LEVEL_TRANSITION
    // instead of PLAYER_LEVEL.
    prefs.SetInt(LevelPreferences::IS_TRANSITION, 1);
    prefs.SetInt(LevelPreferences::LEVEL_TRANSITION, buildIndex);
    _player->SetIsTransition(true);
    engine.Scenes().LoadScene(0);
}

} // namespace Transition
