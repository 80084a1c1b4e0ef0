#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "game/progression/pointers/BaseTutorPointer.h"

// An arrow floating above the target: it bobs down by `_movingOffset` and back, and keeps turning
// by `_additionalRotation` about its own axes.
class AirArrowTutorPointer : public BaseTutorPointer {
  public:
    using BaseTutorPointer::EndPointToTarget;
    void PointToTarget(engine::Transform& target) override;
    void EndPointToTarget() override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseTutorPointer>();
        t.Field("_offset", &AirArrowTutorPointer::_offset)
            .Field("_movingOffset", &AirArrowTutorPointer::_movingOffset)
            .Field("_additionalRotation", &AirArrowTutorPointer::_additionalRotation)
            .Field("_movingTime", &AirArrowTutorPointer::_movingTime)
            .Within(0)
            .Field("_rotationTime", &AirArrowTutorPointer::_rotationTime)
            .Within(0)
            .Field("_rotationCurve", &AirArrowTutorPointer::_rotationCurve)
            .Field("_arrow", &AirArrowTutorPointer::_arrow);
    }

  private:
    void KillTweens();

    engine::Vector3 _offset;
    engine::Vector3 _movingOffset;
    engine::Vector3 _additionalRotation;
    float _movingTime = 0;
    float _rotationTime = 0;
    // Kept for the scene files that carry it; the turn is linear.
    engine::AnimationCurve _rotationCurve;
    engine::Transform* _arrow = nullptr;
    engine::TweenHandle _seq;
};
