#pragma once

#include "engine/core/Math.h"
#include "engine/ui/JoystickDriver.h"

namespace engine {
class Scene;
}
class PlayerMover;

// The fixed joystick pattern the headless runner walks a test scene's player with, over and over:
// north into the walk test's pillar, round it on the east side, back behind it, a rest.
class WalkScript {
  public:
    // Takes the scene's first on-screen stick and player steering; throws when it has none.
    explicit WalkScript(engine::Scene& scene);

    // Sets the stick for the game time reached.
    void Drive(float gameTime);
    engine::Vector3 PlayerPosition() const;
    const PlayerMover& Player() const { return _player; }

  private:
    engine::JoystickDriver _driver;
    PlayerMover& _player;
};
