/*
 * Shrinks the origin to nothing while a timer, started alongside, counts down to the finish event.
 */
#include "game/foundation/Animations/DissapearAnimation.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

void DissapearAnimation::Awake() {
    // Names the base Play, which raises the event; the override would start the shrinking again.
    _playTimer = std::make_unique<CoroutineWrapper::Timer>(
        this, [this] { BaseProceduralAnimation::Play(); }, _waitInterval);
}

void DissapearAnimation::SetUp() {
    if (!Require(_origin, "_origin")) {
        return;
    }
    NewSequence().Append(engine::DOScale(*_origin, 0.0f, _growTime));
    if (_playTimer) {
        _playTimer->Start();
    }
}
