#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine {
class Collider;
class Transform;
} // namespace engine

// The lid of a trash can: open while at least one carrier that may throw stands in the trigger.
// The lid turns to `_startRot` or `_startRot + _valueRot`, whatever it was doing, so a turn cut short
// never leaves it askew.
class TrashcanAnimation : public engine::Component {
  public:
    bool IsOpen() const { return _isOpen; }

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    template <class B> static void Describe(B& t) {
        t.Field("_duration", &TrashcanAnimation::_duration)
            .Field("_startRot", &TrashcanAnimation::_startRot)
            .Field("_valueRot", &TrashcanAnimation::_valueRot)
            .Field("_target", &TrashcanAnimation::_target)
            .Field("_curve", &TrashcanAnimation::_curve);
    }

  private:
    void Rotate();
    void TurnTo(engine::Vector3 euler);

    float _duration = 0;
    engine::Vector3 _startRot{};
    engine::Vector3 _valueRot{};
    engine::Transform* _target = nullptr;
    engine::AnimationCurve _curve;
    std::vector<engine::Collider*> _colliders;
    bool _isOpen = false;
};
