#pragma once

namespace engine {
class Engine;
}

class SceneCheck;

// The game's rules for scene files, those the engine cannot check without knowing the game's
// classes. Later parts of the game add theirs here.
void AddGameSceneRules(SceneCheck& check);

// Checks every scene the engine loads against the game's rules, once its objects are composed.
void InstallGameSceneCheck(engine::Engine& engine);
