#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <optional>

namespace engine {

class GameObject;

// One running tween. Its time counts from the frame after it was started; its start value is taken
// at its first update.
class Tween {
  public:
    virtual ~Tween() = default;

    Tween& SetEase(Ease ease) {
        _ease = ease;
        _curve.reset();
        return *this;
    }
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

    float Duration() const { return _duration; }
    float Elapsed() const { return _elapsed; }
    bool IsRealTime() const { return _realTime; }
    const void* Target() const { return _target; }
    GameObject* Owner() const { return _owner; }
    bool IsActive() const { return !_killed && !_complete; }

  protected:
    Tween(const void* target, GameObject* owner, float duration)
        : _target(target), _owner(owner), _duration(duration < 0 ? 0 : duration) {}

    // Sets the tweened value for the eased progress in [0, 1] (beyond it for overshooting eases).
    virtual void Apply(float easedProgress) = 0;
    virtual void Begin() {}

  private:
    friend class TweenManager;

    // Advances by `dt`; true when the tween completed in this step.
    bool Advance(float dt);
    float Eased(float progress) const;

    const void* _target;
    GameObject* _owner;
    float _duration;
    float _elapsed = 0;
    Ease _ease = DEFAULT_EASE;
    std::optional<AnimationCurve> _curve;
    bool _realTime = false;
    bool _begun = false;
    bool _complete = false;
    bool _killed = false;
    long _startFrame = 0;
    std::function<void()> _onComplete;
};

// A float value tween through a getter and a setter.
class FloatTween : public Tween {
  public:
    FloatTween(std::function<float()> getter, std::function<void(float)> setter, float endValue,
               float duration, const void* target, GameObject* owner)
        : Tween(target, owner, duration), _getter(std::move(getter)), _setter(std::move(setter)),
          _end(endValue) {}

  protected:
    void Begin() override { _start = _getter(); }
    // start + (end - start) need not round back to end; a completed ease lands on it exactly.
    void Apply(float t) override { _setter(t == 1 ? _end : _start + (_end - _start) * t); }

  private:
    std::function<float()> _getter;
    std::function<void(float)> _setter;
    float _start = 0;
    float _end;
};

} // namespace engine
