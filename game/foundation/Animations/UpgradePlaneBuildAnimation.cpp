/*
 * Raises an upgrade plane from its start height, punches its scale, then punches its active
 * children in turn. A sequence carries the plane's own steps, and a routine spaces out the
 * children and starts the finish timer.
 */
#include "game/foundation/Animations/UpgradePlaneBuildAnimation.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

#include <vector>

void UpgradePlaneBuildAnimation::Awake() {
    _waiter = engine::WaitSeconds{_cooldownTime};
    MakeCoroutine();
    _invokeFinishEventTimer = std::make_unique<CoroutineWrapper::Timer>(
        this, [this] { InvokeFinishEvent(); }, _waitInterval);
    if (_origin) {
        engine::Vector3 p = _origin->LocalPosition();
        // Only the height changes; the plane waits here until a play lifts it.
        _origin->SetLocalPosition({p.x, _growStartValue, p.z});
    }
}

void UpgradePlaneBuildAnimation::MakeCoroutine() {
    if (!_coroutine) {
        _coroutine =
            std::make_unique<CoroutineWrapper::CoroutineObject>(this, [this] { return GrowBuding(); });
    }
}

void UpgradePlaneBuildAnimation::SetUp() {
    // Makes the empty sequence that the routine looks up and fills, so it must come before the
    // start.
    BaseProceduralAnimation::SetUp();
    MakeCoroutine();
    _coroutine->Start();
}

engine::Routine UpgradePlaneBuildAnimation::GrowBuding() {
    if (!Require(_origin, "_origin")) {
        // Leaves before the timer, so no finish is reported.
        co_return;
    }
    if (engine::Sequence* sequence = CurrentSequence()) {
        sequence->Append(engine::DOLocalMoveY(*_origin, _growEndValue, _growDuration));
        sequence->Append(engine::DOScale(*_origin, _punchStrength, _growTime));
        sequence->Append(engine::DOScale(*_origin, engine::Vector3::One(), _growTime));
    }
    std::vector<engine::Transform*> children = _origin->Children();
    for (engine::Transform* child : children) {
        // Skipped ahead of the wait, so an inactive child leaves no gap in the rhythm.
        if (!child->GetGameObject().ActiveInHierarchy()) {
            continue;
        }
        co_await _waiter;
        engine::DOScale(*child, _punchStrength, _growTime)
            .OnComplete([child, scale = _scale, time = _growTime] { engine::DOScale(*child, scale, time); });
    }
    if (_invokeFinishEventTimer) {
        // Counts from the start of the last active child's punch.
        _invokeFinishEventTimer->Start();
    }
}
