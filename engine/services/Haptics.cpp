/*
 * Turns each request into a pulse with its values brought into range, records it and passes it to
 * the sink if there is one.
 */
#include "engine/services/Haptics.h"

#include "engine/core/Math.h"

#include <algorithm>

namespace engine {

void Haptics::PlayEmphasis(float amplitude, float frequency) {
    Play({HapticPulse::Kind::Emphasis, Clamp01(amplitude), Clamp01(frequency), 0, -1});
}

void Haptics::PlayConstant(float amplitude, float frequency, float duration) {
    Play({HapticPulse::Kind::Constant, Clamp01(amplitude), Clamp01(frequency), std::max(duration, 0.0f), -1});
}

void Haptics::PlayPreset(int preset) {
    if (preset >= 0) {
        Play({HapticPulse::Kind::Preset, 0, 0, 0, preset});
    }
}

void Haptics::Play(const HapticPulse& pulse) {
    // Dropping the oldest first keeps the record at MAX_RECORDED pulses or fewer.
    if (_pulses.size() == MAX_RECORDED) {
        _pulses.pop_front();
    }
    _pulses.push_back(pulse);
    if (_sink) {
        _sink(pulse);
    }
}

} // namespace engine
