/*
 * Builds the transform tweens and starts them on the manager of the transform's engine. The public
 * functions fill in the space and the axes and go through Start, which hands the new tween to the
 * manager. At the first update Begin reads the start value, except in the blendable turn, which
 * adds to the rotation it finds. Apply then writes the value for the eased progress; where a tween
 * has an end value, it is written as given at exactly 1, free of rounding.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

namespace engine {

namespace {

enum AxisMask : unsigned { AXIS_X = 1, AXIS_Y = 2, AXIS_Z = 4, AXIS_ALL = 7 };

TweenManager& ManagerOf(Transform& transform) {
    return transform.GetGameObject().GetEngine().Tweens();
}

// A quaternion of zero length, or one holding NaN, cannot be scaled to length 1 and becomes the
// identity.
Quaternion Normalized(Quaternion q) {
    float m = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return m > 0 ? Quaternion{q.x / m, q.y / m, q.z / m, q.w / m} : Quaternion::Identity();
}

class TransformTween : public Tween {
  protected:
    TransformTween(Transform& transform, float duration)
        : Tween(&transform, transform.GetGameObject(), duration), _transform(transform) {}

    Vector3 GetPosition(bool local) const {
        return local ? _transform.LocalPosition() : _transform.Position();
    }
    void SetPosition(bool local, Vector3 p) {
        if (local) {
            _transform.SetLocalPosition(p);
        } else {
            _transform.SetPosition(p);
        }
    }

    Transform& _transform;
};

class MoveTween final : public TransformTween {
  public:
    MoveTween(Transform& transform, Vector3 endValue, float duration, bool local, unsigned axes)
        : TransformTween(transform, duration), _end(endValue), _local(local), _axes(axes) {}

  protected:
    void Begin() override { _start = GetPosition(_local); }
    void Apply(float t) override {
        Vector3 p = TweenLerp(_start, _end, t);
        if (_axes != AXIS_ALL) {
            // Axes outside the mask are read again at each update, so a DOMoveX and a DOMoveY can
            // run together on one transform without undoing each other.
            Vector3 now = GetPosition(_local);
            p = {_axes & AXIS_X ? p.x : now.x, _axes & AXIS_Y ? p.y : now.y, _axes & AXIS_Z ? p.z : now.z};
        }
        SetPosition(_local, p);
    }

  private:
    Vector3 _start;
    Vector3 _end;
    bool _local;
    unsigned _axes;
};

// Adds the arcs to a straight move on y alone, so the height follows the y axis of the chosen
// space even when the path slopes.
class JumpTween final : public TransformTween {
  public:
    JumpTween(Transform& transform, Vector3 endValue, float power, int jumps, float duration, bool local)
        : TransformTween(transform, duration), _end(endValue), _power(power), _jumps(jumps < 1 ? 1 : jumps),
          _local(local) {}

  protected:
    void Begin() override { _start = GetPosition(_local); }
    void Apply(float t) override {
        Vector3 p = TweenLerp(_start, _end, t);
        p.y += _power * Arc(t);
        SetPosition(_local, p);
    }

  private:
    // Height within the current arc: 0 at its ends, 1 at its top.
    float Arc(float t) const {
        // Written so that NaN lands here too; progress past either end, from an overshooting ease,
        // adds no height.
        if (!(t > 0 && t < 1)) {
            return 0;
        }
        // With 2 jumps, progress 0.25 gives s = 0.5 and full height, 0.5 gives s = 0 and a
        // touch-down, and 0.75 the second top.
        float s = t * static_cast<float>(_jumps);
        s -= std::floor(s);
        return 4 * s * (1 - s);
    }

    Vector3 _start;
    Vector3 _end;
    float _power;
    int _jumps;
    bool _local;
};

class ScaleTween final : public TransformTween {
  public:
    ScaleTween(Transform& transform, Vector3 endValue, float duration)
        : TransformTween(transform, duration), _end(endValue) {}

  protected:
    void Begin() override { _start = _transform.LocalScale(); }
    void Apply(float t) override { _transform.SetLocalScale(TweenLerp(_start, _end, t)); }

  private:
    Vector3 _start;
    Vector3 _end;
};

// The offset is added to the scale read at the start, not to the current one, so what another
// tween does to the scale meanwhile is overwritten at each update.
class PunchScaleTween final : public TransformTween {
  public:
    PunchScaleTween(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity)
        : TransformTween(transform, duration), _punch(punch), _vibrato(vibrato < 1 ? 1 : vibrato),
          _elasticity(elasticity < 0 ? 0 : (elasticity > 1 ? 1 : elasticity)) {}

  protected:
    void Begin() override { _start = _transform.LocalScale(); }
    void Apply(float t) override { _transform.SetLocalScale(_start + _punch * Swing(t)); }

  private:
    float Swing(float t) const {
        // Past 1, which an overshooting ease can give, the damping factor would turn negative and
        // the scale would swing again.
        if (!(t > 0 && t < 1)) {
            return 0;
        }
        // With vibrato 2 and elasticity 0.5, progress 0.25 gives 0.75 * 1 = 0.75 of the punch, and
        // progress 0.75 gives 0.25 * -1 * 0.5 = -0.125.
        float wave = std::sin(PI * static_cast<float>(_vibrato) * t);
        return (1 - t) * (wave < 0 ? wave * _elasticity : wave);
    }

    Vector3 _start;
    Vector3 _punch;
    int _vibrato;
    float _elasticity;
};

class RotateTween final : public TransformTween {
  public:
    RotateTween(Transform& transform, Quaternion endValue, float duration, bool local)
        : TransformTween(transform, duration), _end(endValue), _local(local) {}

  protected:
    void Begin() override { _start = _local ? _transform.LocalRotation() : _transform.Rotation(); }
    void Apply(float t) override {
        Quaternion q = t == 1 ? _end : Quaternion::Slerp(_start, _end, t);
        if (_local) {
            _transform.SetLocalRotation(q);
        } else {
            _transform.SetRotation(q);
        }
    }

  private:
    Quaternion _start;
    Quaternion _end;
    bool _local;
};

class LookAtTween final : public TransformTween {
  public:
    LookAtTween(Transform& transform, Vector3 point, float duration, Vector3 up)
        : TransformTween(transform, duration), _point(point), _up(up) {}

  protected:
    void Begin() override {
        _start = _transform.Rotation();
        // Taken once: a transform that moves while it turns still ends with the direction seen
        // from where it began.
        Vector3 direction = _point - _transform.Position();
        // A point at the transform's own position gives no direction, so the rotation stays as it
        // was.
        _end = direction.SqrMagnitude() > 0 ? Quaternion::LookRotation(direction, _up) : _start;
    }
    void Apply(float t) override {
        _transform.SetRotation(t == 1 ? _end : Quaternion::Slerp(_start, _end, t));
    }

  private:
    Vector3 _point;
    Vector3 _up;
    Quaternion _start;
    Quaternion _end;
};

// Keeps no start value: _applied holds the turn added so far in this loop, and each update
// multiplies in the difference.
class BlendableRotateByTween final : public TransformTween {
  public:
    BlendableRotateByTween(Transform& transform, Vector3 eulerDegrees, float duration)
        : TransformTween(transform, duration), _by(eulerDegrees) {}

  protected:
    // Only the part of the turn since the last update is added, so other turns stay in.
    void Apply(float t) override {
        Quaternion now = Quaternion::Euler(_by * t);
        // Going from 45 to 67.5 degrees about one axis, the inverse times the new turn leaves
        // 22.5. Normalizing keeps rounding errors from building up, since each result feeds the
        // next update.
        _transform.SetLocalRotation(Normalized(_transform.LocalRotation() * (_applied.Inverse() * now)));
        _applied = now;
    }
    // The rotation itself is not undone; clearing the record makes the next loop add its angles on
    // top.
    void OnRewind() override { _applied = Quaternion::Identity(); }

  private:
    Vector3 _by;
    Quaternion _applied;
};

// Makes the tween and gives its ownership to the manager; the returned reference lets callers
// chain SetEase, SetLoops and the like.
template <class T, class... A> Tween& Start(Transform& transform, A&&... args) {
    return ManagerOf(transform).Add(std::make_unique<T>(transform, std::forward<A>(args)...));
}

Tween& Move(Transform& transform, Vector3 endValue, float duration, bool local, unsigned axes) {
    return Start<MoveTween>(transform, endValue, duration, local, axes);
}

Tween& Jump(Transform& transform, Vector3 endValue, float power, int jumps, float duration, bool local) {
    // An infinite power times an arc height of 0 is NaN, which would spoil the position, so the
    // move goes on flat.
    if (!std::isfinite(power)) {
        ManagerOf(transform).GetLog().Error("jump of '" + transform.GetGameObject().Name() +
                                            "': the power is not a number; it moves without a jump");
        power = 0;
    }
    return Start<JumpTween>(transform, endValue, power, jumps, duration, local);
}

} // namespace

Tween& DOMove(Transform& transform, Vector3 endValue, float duration) {
    return Move(transform, endValue, duration, false, AXIS_ALL);
}
Tween& DOMoveX(Transform& transform, float endValue, float duration) {
    // The zeros are placeholders: the mask keeps them from reaching the transform.
    return Move(transform, {endValue, 0, 0}, duration, false, AXIS_X);
}
Tween& DOMoveY(Transform& transform, float endValue, float duration) {
    return Move(transform, {0, endValue, 0}, duration, false, AXIS_Y);
}
Tween& DOMoveZ(Transform& transform, float endValue, float duration) {
    return Move(transform, {0, 0, endValue}, duration, false, AXIS_Z);
}
Tween& DOLocalMove(Transform& transform, Vector3 endValue, float duration) {
    return Move(transform, endValue, duration, true, AXIS_ALL);
}
Tween& DOLocalMoveX(Transform& transform, float endValue, float duration) {
    return Move(transform, {endValue, 0, 0}, duration, true, AXIS_X);
}
Tween& DOLocalMoveY(Transform& transform, float endValue, float duration) {
    return Move(transform, {0, endValue, 0}, duration, true, AXIS_Y);
}
Tween& DOLocalMoveZ(Transform& transform, float endValue, float duration) {
    return Move(transform, {0, 0, endValue}, duration, true, AXIS_Z);
}

Tween& DOJump(Transform& transform, Vector3 endValue, float power, int jumps, float duration) {
    return Jump(transform, endValue, power, jumps, duration, false);
}
Tween& DOLocalJump(Transform& transform, Vector3 endValue, float power, int jumps, float duration) {
    return Jump(transform, endValue, power, jumps, duration, true);
}

Tween& DOScale(Transform& transform, Vector3 endValue, float duration) {
    return Start<ScaleTween>(transform, endValue, duration);
}
Tween& DOScale(Transform& transform, float endValue, float duration) {
    return DOScale(transform, Vector3{endValue, endValue, endValue}, duration);
}
Tween& DOPunchScale(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Start<PunchScaleTween>(transform, punch, duration, vibrato, elasticity);
}

Tween& DORotateQuaternion(Transform& transform, Quaternion endValue, float duration) {
    return Start<RotateTween>(transform, endValue, duration, false);
}
Tween& DOLocalRotateQuaternion(Transform& transform, Quaternion endValue, float duration) {
    return Start<RotateTween>(transform, endValue, duration, true);
}
// The angles become an orientation first, so whole turns are lost: from a zero rotation, 360
// degrees about one axis stays put and 270 turns 90 the other way.
Tween& DOLocalRotate(Transform& transform, Vector3 endEulerDegrees, float duration) {
    return DOLocalRotateQuaternion(transform, Quaternion::Euler(endEulerDegrees), duration);
}
Tween& DOBlendableLocalRotateBy(Transform& transform, Vector3 eulerDegrees, float duration) {
    return Start<BlendableRotateByTween>(transform, eulerDegrees, duration);
}
Tween& DOLookAt(Transform& transform, Vector3 worldPoint, float duration, Vector3 up) {
    return Start<LookAtTween>(transform, worldPoint, duration, up);
}

} // namespace engine
