/*
 * Counts held keys per direction and derives the tilt from which counts are above zero.
 */
#include "engine/ui/KeyboardStick.h"

#include <algorithm>
#include <iterator>

namespace engine {

void KeyboardStick::Press(Key key) {
    ++_held[static_cast<int>(key)];
}

void KeyboardStick::Release(Key key) {
    int& held = _held[static_cast<int>(key)];
    // A release with no matching press, as after ReleaseAll with a key still down, must not go
    // negative, or the next press would not register.
    held = std::max(0, held - 1);
}

void KeyboardStick::ReleaseAll() {
    std::fill(std::begin(_held), std::end(_held), 0);
}

bool KeyboardStick::AnyHeld() const {
    return std::any_of(std::begin(_held), std::end(_held), [](int held) { return held > 0; });
}

Vector2 KeyboardStick::Tilt() const {
    auto held = [this](Key key) { return _held[static_cast<int>(key)] > 0 ? 1.0f : 0.0f; };
    Vector2 tilt{held(Key::Right) - held(Key::Left), held(Key::Up) - held(Key::Down)};
    float length = tilt.Magnitude();
    // Up and Right give (1, 1), scaled to about (0.71, 0.71); cancelling keys give length 0, which
    // must not be divided by.
    return length > 0 ? tilt * (1.0f / length) : Vector2{};
}

} // namespace engine
