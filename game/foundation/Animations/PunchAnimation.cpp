/*
 * Punches the scale in a sequence guarded by a started flag, which Stop clears.
 */
#include "game/foundation/Animations/PunchAnimation.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

void PunchAnimation::Awake() {
    // Settled before the base step, which may play at once.
    if (!_origin) {
        _origin = &GetTransform();
    }
    BaseProceduralAnimation::Awake();
}

void PunchAnimation::SetUp() {
    if (_isStarted || !_origin) {
        return;
    }
    _isStarted = true;
    engine::Sequence& sequence = NewSequence();
    engine::Transform& origin = *_origin;
    sequence.Append(engine::DOPunchScale(origin, _punchStrength, _cooldownTime, _vibrato, _elasticity));
    // Puts the scale back to exactly 1 after each punch, so loops do not drift.
    sequence.AppendCallback([&origin] { origin.SetLocalScale(engine::Vector3::One()); });
    if (_infinityLoop) {
        sequence.SetLoops(engine::Tween::INFINITE_LOOPS);
    }
}

void PunchAnimation::Stop() {
    // Must come first: it kills tweens on the own transform, which would include the easing below.
    BaseProceduralAnimation::Stop();
    if (_origin) {
        engine::DOScale(*_origin, 1.0f, _cooldownTime);
    }
    _isStarted = false;
}
