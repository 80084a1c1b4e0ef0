#pragma once

#include "engine/core/Engine.h"

#include <cstddef>
#include <deque>
#include <functional>

namespace engine {

// One haptic pulse as the game asked for it. Amplitude and frequency are 0..1, the duration in
// seconds (constant pulses only), the preset a pattern number of the platform (preset pulses only).
struct HapticPulse {
    enum class Kind { Emphasis, Constant, Preset };

    Kind kind = Kind::Emphasis;
    float amplitude = 0;
    float frequency = 0;
    float duration = 0;
    int preset = -1;

    bool operator==(const HapticPulse&) const = default;
};

// The haptics client. Without a sink the pulses are only recorded (headless runs and tests); a front
// end that can rumble sets a sink and receives each pulse as it is asked for.
class Haptics : public EngineModule {
  public:
    using Sink = std::function<void(const HapticPulse&)>;
    // A long headless run would otherwise keep every pulse of the session.
    static constexpr std::size_t MAX_RECORDED = 256;

    explicit Haptics(Engine&) {}

    // Out-of-range amplitudes and frequencies are clamped to 0..1 and negative durations to 0, as a
    // device would; a negative preset is no pattern and plays nothing.
    void PlayEmphasis(float amplitude, float frequency);
    void PlayConstant(float amplitude, float frequency, float duration);
    void PlayPreset(int preset);

    void SetSink(Sink sink) { _sink = std::move(sink); }

    // The latest pulses, oldest first; kept with or without a sink.
    const std::deque<HapticPulse>& Pulses() const { return _pulses; }
    void ClearPulses() { _pulses.clear(); }

  private:
    void Play(const HapticPulse& pulse);

    Sink _sink;
    std::deque<HapticPulse> _pulses;
};

} // namespace engine
