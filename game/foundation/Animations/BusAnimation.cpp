/*
 * Lays out a drive as one sequence: pause, move, arrival, door time, doors halted. Nothing is
 * timed outside it, so killing the sequence cancels the steps still to come.
 */
#include "game/foundation/Animations/BusAnimation.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

void BusAnimation::SetUp() {
    // Checked before the old sequence is replaced, so a missing reference leaves that one
    // untouched.
    if (!Require(_target, "_target") || !Require(_finishPosition, "_finishPosition")) {
        return;
    }
    engine::Sequence& sequence = NewSequence();
    sequence.AppendInterval(_cooldownTime);
    // The destination is read once, at set-up.
    sequence.Append(
        engine::DOMove(*_target, _finishPosition->Position(), _moveTime).SetEase(engine::Ease::InOutQuad));
    sequence.AppendCallback([this] { Arrive(); });
    sequence.AppendInterval(_stopDoorAnimationTime);
    sequence.AppendCallback([this] { SetDoorsMoving(false); });
}

void BusAnimation::Arrive() {
    for (engine::ParticleSystem* particles : _particles) {
        if (particles) {
            particles->Stop();
        }
    }
    SetDoorsMoving(true);
}

void BusAnimation::SetDoorsMoving(bool moving) {
    if (_animator) {
        _animator->SetEnabled(moving);
    }
}
