/*
 * Turns raw axis readings into a tilt, rescaling the length only, so the direction is kept.
 */
#include "engine/ui/AnalogStick.h"

#include <algorithm>

namespace engine {

AnalogStick::AnalogStick(float deadZone) : _deadZone(std::clamp(deadZone, 0.0f, 0.95f)) {
}

float AnalogStick::Axis(std::int16_t raw) {
    // -32768 / 32767 falls just below -1, hence the lower bound.
    return std::max(-1.0f, static_cast<float>(raw) / 32767.0f);
}

Vector2 AnalogStick::Tilt(Vector2 axes) const {
    float length = axes.Magnitude();
    if (length <= _deadZone) {
        return {};
    }
    // With a dead zone of 0.2, a length of 0.6 gives 0.4 / 0.8 = 0.5.
    float scaled = std::min(1.0f, (length - _deadZone) / (1.0f - _deadZone));
    return axes * (scaled / length);
}

} // namespace engine
