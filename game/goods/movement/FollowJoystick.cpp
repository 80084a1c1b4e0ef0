/*
 * Measures the touch as a direction and a length from an anchor that is dragged along behind the
 * finger.
 */
#include "game/goods/movement/FollowJoystick.h"

engine::Routine FollowJoystick::HandleInput() {
    engine::Vector2 anchor = _directionContact.ReadValue();
    for (;;) {
        co_await engine::NextFrame{};
        Follow(anchor);
    }
}

void FollowJoystick::Follow(engine::Vector2& anchor) {
    engine::Vector2 offset = _directionContact.ReadValue() - anchor;
    _magnitude = offset.Magnitude();
    if (_magnitude < _deadZone) {
        _isActive.SetValue(false);
        _direction = {};
        return;
    }
    _isActive.SetValue(true);
    _direction = _magnitude > 0.00001f ? offset * (1.0f / _magnitude) : engine::Vector2{};
    if (_magnitude > _followDistance) {
        // With a follow distance of 100 and an offset of 130, the anchor moves 30 towards the
        // finger and ends 100 behind it.
        anchor = anchor + _direction * (_magnitude - _followDistance);
    }
}
