/*
 * Passes finger calls on to the joystick and converts a tilt into a drag position.
 */
#include "engine/ui/JoystickDriver.h"

#include "engine/ui/ScreenJoystick.h"

namespace engine {

void JoystickDriver::Press(Vector2 screenPosition) {
    _joystick.OnPointerDown(screenPosition);
}

void JoystickDriver::Drag(Vector2 screenPosition) {
    _joystick.OnDrag(screenPosition);
}

void JoystickDriver::Release() {
    _joystick.OnPointerUp();
}

void JoystickDriver::Tilt(Vector2 tilt) {
    if (!_joystick.IsPressed()) {
        Press(_rest);
    }
    Vector2 radius = _joystick.Radius();
    // Read after the press. With a centre of (100, 100), a radius of (50, 50) and a tilt of (1,
    // 0), the drag goes to (150, 100).
    Vector2 center = _joystick.BackgroundPosition();
    Drag({center.x + tilt.x * radius.x, center.y + tilt.y * radius.y});
}

} // namespace engine
