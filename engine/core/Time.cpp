#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Time::BeginFrame(float unscaledDeltaTime) {
    ++_frameCount;
    _unscaledDeltaTime = unscaledDeltaTime;
    _deltaTime = std::min(unscaledDeltaTime, _maximumDeltaTime) * _timeScale;
    _time += _deltaTime;
    _unscaledTime += unscaledDeltaTime;
    _fixedAccumulator += _deltaTime;
}

int Time::FixedStepCap() const {
    float longest = _maximumDeltaTime * std::max(_timeScale, 1.0f);
    return std::max(MIN_FIXED_STEP_CAP, static_cast<int>(std::ceil(longest / FIXED_DELTA_TIME)) + 1);
}

int Time::TakeFixedSteps() {
    const int cap = FixedStepCap();
    int steps = 0;
    while (_fixedAccumulator >= FIXED_DELTA_TIME && steps < cap) {
        _fixedAccumulator -= FIXED_DELTA_TIME;
        ++steps;
    }
    if (steps == cap && _fixedAccumulator >= FIXED_DELTA_TIME) {
        // The cap covers a whole frame, so only settings changed within one get here: drop the
        // excess rather than spiral.
        _fixedAccumulator = 0;
    }
    return steps;
}

} // namespace engine
