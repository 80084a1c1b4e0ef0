#pragma once

#include <chrono>
#include <functional>

namespace engine {

// Game time, time scale and real time of one engine. A frame time is clamped to the maximum frame
// time, so that a hitch moves game time, timers, tweens and physics alike; real time counts the
// frame times as they came. The clocks are summed in double precision and handed out as floats;
// timers and waits sum their own single-precision frame times.
class Time {
  public:
    static constexpr float FIXED_DELTA_TIME = 0.02f;
    static constexpr float DEFAULT_MAXIMUM_DELTA_TIME = 1.0f / 3.0f;
    // Fixed steps a frame may take at least: a frame of the default maximum accrues 16 and brings
    // the remainder of the one before to a 17th.
    static constexpr int MIN_FIXED_STEP_CAP = 17;

    // Scaled and clamped.
    float DeltaTime() const { return _deltaTime; }
    // The real frame time: neither scaled nor clamped.
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    float GameTime() const { return static_cast<float>(_time); }
    float UnscaledTime() const { return static_cast<float>(_unscaledTime); }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    long FrameCount() const { return _frameCount; }

    float MaximumDeltaTime() const { return _maximumDeltaTime; }
    // Seconds; a frame time above it counts as it. Values below one fixed step count as one.
    void SetMaximumDeltaTime(float seconds) {
        _maximumDeltaTime = seconds < FIXED_DELTA_TIME ? FIXED_DELTA_TIME : seconds;
    }

    // Seconds since start from the real clock; headless runs and tests drive it with the frame times.
    double RealtimeSinceStartup() const { return _realClock ? _realClock() : _unscaledTime; }
    void SetRealClock(std::function<double()> clock) { _realClock = std::move(clock); }

    // The calendar clock, for stamps that name a date and time; tests set a fixed one. Durations are
    // measured on RealtimeSinceStartup, which never jumps.
    std::chrono::system_clock::time_point WallClock() const {
        return _wallClock ? _wallClock() : std::chrono::system_clock::now();
    }
    void SetWallClock(std::function<std::chrono::system_clock::time_point()> clock) {
        _wallClock = std::move(clock);
    }

    // Called by the engine at the start of each frame.
    void BeginFrame(float unscaledDeltaTime);

    // Number of fixed steps due this frame: every one accrued, up to what a frame of the maximum
    // frame time can accrue at the current time scale.
    int TakeFixedSteps();

  private:
    int FixedStepCap() const;

    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    double _time = 0;
    double _unscaledTime = 0;
    float _timeScale = 1;
    float _maximumDeltaTime = DEFAULT_MAXIMUM_DELTA_TIME;
    float _fixedAccumulator = 0;
    long _frameCount = 0;
    std::function<double()> _realClock;
    std::function<std::chrono::system_clock::time_point()> _wallClock;
};

} // namespace engine
