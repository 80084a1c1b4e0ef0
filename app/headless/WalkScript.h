#pragma once

#include "engine/core/Math.h"
#include "engine/ui/JoystickDriver.h"

namespace engine {
class Scene;
}
class PlayerMover;

// The fixed joystick patterns the headless runner walks a scene's player with, over and over.
class WalkScript {
  public:
    enum class Pattern {
        // North into the walk test's pillar, round it on the east side, back behind it, a rest.
        Pillar,
        // A lap of the first level: north through the wheat field, east, south through the corn
        // field, west back to the start, a rest.
        LevelLap,
    };

    // Takes the scene's first on-screen stick and player steering; throws when it has none.
    explicit WalkScript(engine::Scene& scene, Pattern pattern = Pattern::Pillar);

    // Sets the stick for the game time reached.
    void Drive(float gameTime);
    engine::Vector3 PlayerPosition() const;
    const PlayerMover& Player() const { return _player; }

  private:
    engine::JoystickDriver _driver;
    PlayerMover& _player;
    Pattern _pattern;
};
