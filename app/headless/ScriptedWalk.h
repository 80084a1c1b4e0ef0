#pragma once

#include "app/SceneLoads.h"
#include "app/headless/WalkScript.h"
#include "engine/core/Math.h"

#include <optional>
#include <string>

namespace engine {
class Engine;
class Scene;
} // namespace engine
class BaseGatherer;

// The player of the running scene walked by script, and what it gathered on the way: a scene file
// walked from its start, or each level of the build with its lap from the frame it is active.
class ScriptedWalk {
  public:
    explicit ScriptedWalk(engine::Engine& game);

    // Walks this scene's player from now on; throws when the scene has no stick or no player.
    void Begin(engine::Scene& scene, WalkScript::Pattern pattern);
    // After a new scene was built, walks the player of the level now active, if any. A level
    // without a stick or a player is run unwalked, with a warning.
    void FollowLevel();
    // Sets the stick for the game time reached.
    void Drive();

    bool Walking() const { return _script.has_value(); }
    std::optional<engine::Vector3> PlayerPosition() const;
    // Objects the player's pile took since the walk began.
    int Gathered() const { return _gathered; }
    // What the player's pile holds, as "5 of 8 (CarriedCorn 2, CarriedWheat 3)"; none without a
    // walked player that carries.
    std::optional<std::string> Carried() const;

  private:
    BaseGatherer* Gatherer() const;

    engine::Engine& _game;
    SceneLoads _loads;
    std::optional<WalkScript> _script;
    float _startTime = 0;
    int _gathered = 0;
};
