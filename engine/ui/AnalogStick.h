#pragma once

#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

// A gamepad's stick as a joystick tilt. Inside the dead zone the stick rests, so a worn pad that
// never centres does not walk the player; beyond it the tilt grows from 0 at the dead zone's rim
// to 1 at the pad's rim, so a light push walks slowly instead of jumping to speed.
class AnalogStick {
  public:
    static constexpr float DEFAULT_DEAD_ZONE = 0.2f;

    // Kept within 0..0.95 so that some travel is left beyond it.
    explicit AnalogStick(float deadZone = DEFAULT_DEAD_ZONE);

    // A raw axis reading (-32768..32767) in -1..1.
    static float Axis(std::int16_t raw);
    // Axes in -1..1 with y up; the tilt is of length 1 at most.
    Vector2 Tilt(Vector2 axes) const;
    float DeadZone() const { return _deadZone; }

  private:
    float _deadZone;
};

} // namespace engine
