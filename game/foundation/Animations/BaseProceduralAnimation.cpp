/*
 * Gives every effect its default life cycle: creation may play, playing raises the finish event,
 * and stopping or destroying kills the tweens. The sequence is held by handle and looked up in the
 * tween manager when needed, so no pointer to it is kept between calls. NewSequence replaces that
 * handle, which means one sequence at most is tracked at a time.
 */
#include "game/foundation/Animations/BaseProceduralAnimation.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"

void BaseProceduralAnimation::Awake() {
    if (_autoPlay) {
        Play();
    }
}

void BaseProceduralAnimation::Play() {
    InvokeFinishEvent();
}

void BaseProceduralAnimation::Stop() {
    KillOwnTweens();
}

void BaseProceduralAnimation::InvokeFinishEvent() {
    if (FinishAnimEvent.HasHandlers()) {
        FinishAnimEvent.Raise();
    }
}

void BaseProceduralAnimation::SetUp() {
    NewSequence();
}

engine::Sequence& BaseProceduralAnimation::NewSequence() {
    // A sequence left running would go on with nothing able to stop it.
    engine::TweenManager& tweens = GetEngine().Tweens();
    tweens.Kill(_animationSequence);
    engine::Sequence& sequence = tweens.CreateSequence(GetGameObject());
    _animationSequence = sequence.Handle();
    return sequence;
}

engine::Sequence* BaseProceduralAnimation::CurrentSequence() const {
    // A null result from the lookup stays null through the cast, so callers need a single check.
    return dynamic_cast<engine::Sequence*>(GetEngine().Tweens().Find(_animationSequence));
}

void BaseProceduralAnimation::KillOwnTweens() {
    engine::TweenManager& tweens = GetEngine().Tweens();
    tweens.KillByTarget(&GetTransform());
    tweens.Kill(_animationSequence);
}

void BaseProceduralAnimation::OnDestroy() {
    KillOwnTweens();
}

bool BaseProceduralAnimation::Require(const void* reference, const char* field) const {
    if (!reference) {
        GetEngine().GetLog().Error(TypeName() + " on '" + GetGameObject().Name() + "': " + field +
                                   " is not set");
    }
    return reference != nullptr;
}
