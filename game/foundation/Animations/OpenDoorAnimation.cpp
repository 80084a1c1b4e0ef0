/*
 * Turns the door by relative swings and gives each one a timer that reports its end.
 */
#include "game/foundation/Animations/OpenDoorAnimation.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

#include <algorithm>

namespace ProceduralAnimation {

void OpenDoorAnimation::Awake() {
    if (_target) {
        // Set before the base step, which may already play.
        _target->SetLocalEulerAngles(_startRot);
    }
    BaseProceduralAnimation::Awake();
}

void OpenDoorAnimation::Play() {
    SetUp();
}

void OpenDoorAnimation::Open() {
    Swing(_valueRot);
}

void OpenDoorAnimation::Close() {
    Swing(-_valueRot);
}

void OpenDoorAnimation::Swing(engine::Vector3 degrees) {
    if (!Require(_target, "_target")) {
        return;
    }
    // Blendable turns add up, so a close begun during an open still brings the door back: 90 and
    // -90 about one axis make 0.
    engine::DOBlendableLocalRotateBy(*_target, degrees, _duration).SetEase(_curve);
    StartFinishTimer();
}

// A timer whose action is running still counts as processing, so it is never the one restarted.
void OpenDoorAnimation::StartFinishTimer() {
    auto idle = std::find_if(_finishTimers.begin(), _finishTimers.end(),
                             [](const auto& timer) { return !timer->IsProcessing(); });
    if (idle == _finishTimers.end()) {
        // Held by pointer, so a running timer stays in place when the list grows.
        _finishTimers.push_back(std::make_unique<CoroutineWrapper::Timer>(
            this, [this] { InvokeFinishEvent(); }, _duration));
        // Growing the list may invalidate the old iterator.
        idle = _finishTimers.end() - 1;
    }
    (*idle)->Start();
}

} // namespace ProceduralAnimation
