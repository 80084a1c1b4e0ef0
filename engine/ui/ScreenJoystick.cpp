/*
 * Turns pointer presses and drags into a stick direction, in units of the background's half size.
 * A press puts the background under the finger, each drag recomputes the direction and may pull
 * the background along, and the lift resets press and direction. Drags and lifts without a held
 * press are ignored.
 */
#include "engine/ui/ScreenJoystick.h"

namespace engine {

Vector2 ScreenJoystick::HandleOffset() const {
    Vector2 direction = Direction();
    return {direction.x * _backgroundHalfSize.x * _handleRange,
            direction.y * _backgroundHalfSize.y * _handleRange};
}

Vector2 ScreenJoystick::Filtered(Vector2 offset) const {
    switch (_axisOptions) {
    case AxisOptions::Horizontal:
        return {offset.x, 0};
    case AxisOptions::Vertical:
        return {0, offset.y};
    case AxisOptions::Both:
        break;
    }
    return offset;
}

void ScreenJoystick::OnPointerDown(Vector2 screenPosition) {
    // A second press while one is held is dropped, so it cannot move the background.
    if (!IsActiveAndEnabled() || _pressed) {
        return;
    }
    PoiterDownEvent.Raise();
    // Set before the call to `OnDrag`, which returns at once unless a press is held. That first
    // drag sees a zero offset, so it clears the direction and the old magnitude.
    _pressed = true;
    _backgroundPosition = screenPosition;
    OnDrag(screenPosition);
}

void ScreenJoystick::OnDrag(Vector2 screenPosition) {
    if (!GetGameObject().ActiveInHierarchy() || !_pressed) {
        return;
    }
    Vector2 radius = Radius();
    Vector2 delta = screenPosition - _backgroundPosition;
    // Dividing per axis makes 1 the rim; a zero-sized axis gives 0 instead of a division by zero.
    Vector2 offset =
        Filtered({radius.x != 0 ? delta.x / radius.x : 0, radius.y != 0 ? delta.y / radius.y : 0});
    _magnitude = offset.Magnitude();
    if (_magnitude > _moveThreshold) {
        // With threshold 1 and a length of 1.5 the background moves by a third of the offset,
        // which leaves the finger exactly 1 away.
        Vector2 beyond = offset * ((_magnitude - _moveThreshold) / _magnitude);
        _backgroundPosition = _backgroundPosition + Vector2{beyond.x * radius.x, beyond.y * radius.y};
    }
    if (_magnitude <= _deadZone) {
        _direction = {};
    } else {
        // Beyond the rim only the length is cut to 1; the heading stays.
        _direction = _magnitude > 1 ? offset * (1.0f / _magnitude) : offset;
    }
    DragingEvent.Raise();
}

void ScreenJoystick::OnPointerUp() {
    if (!_pressed) {
        return;
    }
    // Raised before the reset, so listeners can still read the last direction.
    PoiterUpEvent.Raise();
    Release();
}

void ScreenJoystick::OnDisable() {
    if (!GetGameObject().ActiveInHierarchy()) {
        Release();
    }
}

void ScreenJoystick::Release() {
    _pressed = false;
    _direction = {};
}

} // namespace engine
