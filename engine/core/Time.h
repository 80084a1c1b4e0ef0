#pragma once

#include <functional>

namespace engine {

// Game time, time scale and real time of one engine. Frame times are single precision and summed
// in single precision, as the game's own timers do.
class Time {
  public:
    static constexpr float FIXED_DELTA_TIME = 0.02f;
    static constexpr int MAX_FIXED_STEPS = 8;

    float DeltaTime() const { return _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    float GameTime() const { return _time; }
    float UnscaledTime() const { return _unscaledTime; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    long FrameCount() const { return _frameCount; }

    // Seconds since start from the real clock; headless runs and tests drive it with the frame times.
    double RealtimeSinceStartup() const { return _realClock ? _realClock() : _realFromFrames; }
    void SetRealClock(std::function<double()> clock) { _realClock = std::move(clock); }

    // Called by the engine at the start of each frame.
    void BeginFrame(float unscaledDeltaTime);

    // Number of fixed steps due this frame (at most MAX_FIXED_STEPS).
    int TakeFixedSteps();

  private:
    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    float _time = 0;
    float _unscaledTime = 0;
    float _timeScale = 1;
    float _fixedAccumulator = 0;
    long _frameCount = 0;
    double _realFromFrames = 0;
    std::function<double()> _realClock;
};

} // namespace engine
