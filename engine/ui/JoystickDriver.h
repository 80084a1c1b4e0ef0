#pragma once

#include "engine/core/Math.h"

namespace engine {

class ScreenJoystick;

// Plays a finger on an on-screen stick: the desktop player drives it from the mouse, tests and the
// headless runner from a script.
class JoystickDriver {
  public:
    explicit JoystickDriver(ScreenJoystick& joystick) : _joystick(joystick) {}

    void Press(Vector2 screenPosition);
    void Drag(Vector2 screenPosition);
    void Release();
    // Presses at the rest point if no finger is down, then drags to the offset from the background's
    // centre that tilts the stick by `tilt` (in background half sizes).
    void Tilt(Vector2 tilt);
    void SetRest(Vector2 rest) { _rest = rest; }

  private:
    ScreenJoystick& _joystick;
    Vector2 _rest;
};

} // namespace engine
