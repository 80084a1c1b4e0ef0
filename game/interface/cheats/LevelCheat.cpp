/*
 * Keeps a drop-down in step with the open scene and loads the scene picked in it.
 */
#include "game/interface/cheats/LevelCheat.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Dropdown.h"

void LevelCheat::Awake() {
    if (!_dropdown) {
        return;
    }
    // Build index 3 selects entry 2. Setting it silently, before subscribing, keeps this from
    // loading the level again.
    _dropdown->SetValueWithoutNotify(GetGameObject().GetScene().BuildIndex() - 1);
    _dropdown->ValueChangedEvent.Subscribe(this, &LevelCheat::ChangeLevel);
}

void LevelCheat::ChangeLevel(int level) {
    engine::SceneManager& scenes = GetEngine().Scenes();
    const int buildIndex = level + 1;
    // With six scenes in the build, entry 4 loads index 5 and entry 5 is refused.
    if (level < 0 || buildIndex >= scenes.SceneCountInBuildSettings()) {
        GetEngine().GetLog().Error("the level cheat has no level at entry " + std::to_string(level));
        return;
    }
    scenes.LoadScene(buildIndex);
}
