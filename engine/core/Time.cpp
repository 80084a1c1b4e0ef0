#include "engine/core/Time.h"

namespace engine {

void Time::BeginFrame(float unscaledDeltaTime) {
    ++_frameCount;
    _unscaledDeltaTime = unscaledDeltaTime;
    _deltaTime = unscaledDeltaTime * _timeScale;
    _time += _deltaTime;
    _unscaledTime += unscaledDeltaTime;
    _realFromFrames += unscaledDeltaTime;
    _fixedAccumulator += _deltaTime;
}

int Time::TakeFixedSteps() {
    int steps = 0;
    while (_fixedAccumulator >= FIXED_DELTA_TIME && steps < MAX_FIXED_STEPS) {
        _fixedAccumulator -= FIXED_DELTA_TIME;
        ++steps;
    }
    if (steps == MAX_FIXED_STEPS && _fixedAccumulator >= FIXED_DELTA_TIME) {
        // A long frame drops the physics it cannot catch up with instead of spiralling.
        _fixedAccumulator = 0;
    }
    return steps;
}

} // namespace engine
