#pragma once

#include "app/SceneLoads.h"
#include "app/headless/PlayerBot.h"
#include "app/headless/WalkScript.h"
#include "engine/core/Math.h"

#include <optional>
#include <string>

namespace engine {
class Engine;
class Scene;
} // namespace engine
class BaseGatherer;

// The player of the running scene, steered without a person: a scene file is walked by the fixed
// pattern from its start; each level of the build is played by the player bot from the frame it is
// active, the bot seeded from the engine's generator.
class ScriptedWalk {
  public:
    explicit ScriptedWalk(engine::Engine& game);

    // Walks this scene's player from now on; throws when the scene has no stick or no player.
    void Begin(engine::Scene& scene);
    // After a new scene was built, plays the level now active, if any. A level without a stick or
    // a player is run unplayed, with a warning.
    void FollowLevel();
    // Sets the stick for the game time reached.
    void Drive();

    bool Walking() const { return _script.has_value() || _bot.has_value(); }
    std::optional<engine::Vector3> PlayerPosition() const;
    // Objects the player's pile took since the walk began.
    int Gathered() const { return _gathered; }
    // What the player's pile holds, as "5 of 8 (CarriedCorn 2, CarriedWheat 3)"; none without a
    // steered player that carries.
    std::optional<std::string> Carried() const;

  private:
    BaseGatherer* Gatherer() const;
    void CountGathered();

    engine::Engine& _game;
    SceneLoads _loads;
    std::optional<WalkScript> _script;
    std::optional<PlayerBot> _bot;
    float _startTime = 0;
    int _gathered = 0;
};
