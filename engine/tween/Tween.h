#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

class GameObject;
class TweenManager;

// Refers to a tween or a sequence started on a manager; reads as inactive once it is gone.
struct TweenHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TweenHandle&) const = default;
};

// One running tween. Its time counts from the frame after it was started; its start value is taken
// at its first update after its delay. Kinds say how a progress in [0, 1] (beyond it for
// overshooting eases) sets their value.
class Tween {
  public:
    static constexpr int INFINITE_LOOPS = -1;

    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease) {
        _ease = ease;
        _curve.reset();
        return *this;
    }
    // The curve is read over [0, 1].
    Tween& SetEase(AnimationCurve curve) {
        _curve = std::move(curve);
        return *this;
    }
    Tween& SetRealTime(bool realTime = true) {
        _realTime = realTime;
        return *this;
    }
    Tween& OnComplete(std::function<void()> callback) {
        _onComplete = std::move(callback);
        return *this;
    }
    // Plays `loops` times, each loop from the start values (INFINITE_LOOPS: without end). A tween
    // inside a sequence plays its loops once per loop of the sequence; without end counts as once.
    Tween& SetLoops(int loops) {
        _loops = loops == 0 ? 1 : loops;
        return *this;
    }
    Tween& SetDelay(float seconds) {
        _delay = seconds > 0 ? seconds : 0;
        _loopStart = _delay;
        return *this;
    }
    // A tween that is not killed when it completes stays at its end until it is restarted or killed.
    Tween& SetAutoKill(bool autoKill) {
        _autoKill = autoKill;
        return *this;
    }

    float Duration() const { return _duration; }
    // Time since the start of the current loop, without the delay.
    float Elapsed() const { return _position; }
    bool IsRealTime() const { return _realTime; }
    const void* Target() const { return _target; }
    // The object whose end (destroy, scene teardown) ends the tween.
    GameObject& Owner() const { return *_owner; }
    TweenHandle Handle() const { return {_id}; }
    // Still held by its manager: not killed, and not completed unless it is kept.
    bool IsActive() const { return !_killed && !(_complete && _autoKill); }
    // Its delay and every loop; a tween without end counts one loop.
    float FullDuration() const { return _delay + _duration * static_cast<float>(_loops < 0 ? 1 : _loops); }

  protected:
    Tween(const void* target, GameObject& owner, float duration)
        : _target(target), _owner(&owner), _duration(duration > 0 ? duration : 0) {}

    virtual void Begin() {}
    virtual void Apply(float easedProgress) = 0;
    // Shows the tween `position` seconds into its current loop, the end value exactly at its end.
    virtual void Render(float position);
    // A loop starts again from the beginning (the next loop, a restart, a sequence's next loop).
    virtual void OnRewind() {}
    // Whether the tween, or one inside it, is tied to an object that passes `test`.
    virtual bool IsTiedTo(const std::function<bool(const GameObject&)>& test) const;

    TweenManager* Manager() const { return _manager; }
    bool IsKilled() const { return _killed; }
    void SetDuration(float duration) { _duration = duration; }

  private:
    friend class TweenManager;
    friend class Sequence;

    // A running tween advances by `dt`; true when it completed in this step.
    bool Advance(float dt);
    // Moves to `time` seconds after its start (delay included); true when it completed now.
    bool MoveTo(float time);
    // Shows its end and completes; false when it had completed already or was killed meanwhile.
    bool Finish();
    // Back to the start of its first loop; the start values taken at its first update are kept.
    void Rewind();
    float Eased(float progress) const;
    float EasedEnd() const { return _curve ? _curve->Evaluate(1) : 1.0f; }
    void SkipWholeLoops();

    const void* _target;
    GameObject* _owner;
    TweenManager* _manager = nullptr;
    std::uint64_t _id = 0;
    long _startFrame = 0;
    float _duration;
    float _delay = 0;
    // Time since the start (its delay included), and where the current loop began on that clock.
    float _time = 0;
    float _loopStart = 0;
    float _position = 0;
    int _loops = 1;
    int _completedLoops = 0;
    Ease _ease = DEFAULT_EASE;
    std::optional<AnimationCurve> _curve;
    bool _realTime = false;
    bool _autoKill = true;
    bool _begun = false;
    bool _complete = false;
    bool _killed = false;
    std::function<void()> _onComplete;
};

// The value between `start` and `end` for an eased progress; exactly `end` at 1, where
// start + (end - start) need not round back to it.
inline float TweenLerp(float start, float end, float t) {
    return t == 1 ? end : start + (end - start) * t;
}
inline Vector3 TweenLerp(Vector3 start, Vector3 end, float t) {
    return t == 1 ? end : start + (end - start) * t;
}
inline Color TweenLerp(Color start, Color end, float t) {
    return t == 1 ? end : Color::Lerp(start, end, t);
}

// A float value tween through a getter and a setter.
class FloatTween : public Tween {
  public:
    FloatTween(std::function<float()> getter, std::function<void(float)> setter, float endValue,
               float duration, const void* target, GameObject& owner)
        : Tween(target, owner, duration), _getter(std::move(getter)), _setter(std::move(setter)),
          _end(endValue) {}

  protected:
    void Begin() override { _start = _getter(); }
    void Apply(float t) override { _setter(TweenLerp(_start, _end, t)); }

  private:
    std::function<float()> _getter;
    std::function<void(float)> _setter;
    float _start = 0;
    float _end;
};

} // namespace engine
