/*
 * Runs a tween's clock and turns it into eased progress for Apply. Advance adds a time step, while
 * a sequence passes MoveTo a time of its own; either way the delay is waited out, Begin runs once,
 * ended loops are shown at their end and the current one at its position. Finish jumps straight to
 * the end, whatever loops are left.
 */
#include "engine/tween/Tween.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Tween::Eased(float progress) const {
    return _curve ? _curve->Evaluate(progress) : Evaluate(_ease, progress);
}

void Tween::Render(float position) {
    if (position >= _duration) {
        Apply(EasedEnd());
        return;
    }
    Apply(Eased(position / _duration));
}

bool Tween::IsTiedTo(const std::function<bool(const GameObject&)>& test) const {
    return test(*_owner);
}

bool Tween::Advance(float dt) {
    bool completed = MoveTo(_time + dt);
    // Past its delay, the clock restarts with each loop, so that single precision holds however long
    // an endless tween runs.
    if (_begun && !_complete) {
        _time = _position;
        _loopStart = 0;
    }
    return completed;
}

bool Tween::MoveTo(float time) {
    if (_complete) {
        return false;
    }
    _time = time;
    if (_time < _loopStart) {
        return false;
    }
    if (!_begun) {
        _begun = true;
        Begin();
    }
    _position = _time - _loopStart;
    // Without a length the loop below could never use up the time, so a finite tween finishes at
    // once and an endless one plays once per update.
    if (_duration <= 0) {
        if (_loops >= 0) {
            return Finish();
        }
        Render(0);
        OnRewind();
        return false;
    }
    SkipWholeLoops();
    while (_position >= _duration) {
        Render(_duration);
        // Showing the value can run code that kills the tween, which must not count as completed
        // then.
        if (_killed) {
            return false;
        }
        if (_loops >= 0 && ++_completedLoops >= _loops) {
            _position = _duration;
            _complete = true;
            return true;
        }
        _loopStart += _duration;
        _position = _time - _loopStart;
        OnRewind();
    }
    Render(_position);
    return false;
}

void Tween::SkipWholeLoops() {
    // Loops much shorter than a frame are not each shown: all but the last two pass at once.
    float whole = std::floor(_position / _duration);
    if (!(whole >= 3)) {
        return;
    }
    // With a loop of 0.25 seconds and position 2.5, whole is 10 and 8 loops are skipped, leaving
    // 0.5 seconds; a finite tween keeps at least its last loop to complete on.
    long skip = static_cast<long>(std::min(whole, 1e9f)) - 2;
    if (_loops >= 0) {
        skip = std::min<long>(skip, _loops - _completedLoops - 1);
        if (skip <= 0) {
            return;
        }
        _completedLoops += static_cast<int>(skip);
    }
    _loopStart += static_cast<float>(skip) * _duration;
    _position = std::max(_time - _loopStart, 0.0f);
}

bool Tween::Finish() {
    if (_complete) {
        return false;
    }
    if (!_begun) {
        _begun = true;
        Begin();
    }
    Render(_duration);
    _position = _duration;
    _complete = !_killed;
    return _complete;
}

void Tween::Rewind() {
    _time = 0;
    // The delay is waited out again.
    _loopStart = _delay;
    _position = 0;
    _completedLoops = 0;
    _complete = false;
    OnRewind();
}

} // namespace engine
