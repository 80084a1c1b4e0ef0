/*
 * Places an arrow above a target and animates it with two endless tweens, a bob sequence and a
 * turn, which run until pointing ends or moves to another target. The target's position is read
 * once per call, so the arrow does not follow a moving target.
 */
#include "game/progression/pointers/AirArrowTutorPointer.h"

#include "engine/core/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

void AirArrowTutorPointer::PointToTarget(engine::Transform& target) {
    GetGameObject().SetActive(true);
    _target = &target;
    if (!_arrow) {
        return;
    }
    engine::Vector3 above = target.Position() + _offset;
    _arrow->SetPosition(above);
    // Tweens left from an earlier call would keep pulling the arrow towards the old spot.
    KillTweens();
    engine::Sequence& bob = GetEngine().Tweens().CreateSequence(GetGameObject());
    bob.Append(engine::DOMove(*_arrow, above - _movingOffset, _movingTime))
        .Append(engine::DOMove(*_arrow, above, _movingTime));
    bob.SetLoops(engine::Tween::INFINITE_LOOPS);
    _seq = bob.Handle();
    engine::DOBlendableLocalRotateBy(*_arrow, _additionalRotation, _rotationTime)
        .SetEase(engine::Ease::Linear)
        .SetLoops(engine::Tween::INFINITE_LOOPS);
}

void AirArrowTutorPointer::EndPointToTarget() {
    KillTweens();
    _target = nullptr;
    GetGameObject().SetActive(false);
}

void AirArrowTutorPointer::KillTweens() {
    engine::TweenManager& tweens = GetEngine().Tweens();
    if (_arrow) {
        tweens.KillByTarget(_arrow);
    }
    tweens.Kill(_seq);
}
