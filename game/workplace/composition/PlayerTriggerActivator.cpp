/*
 * Fades an animator layer in when the activator is enabled and out when it is disabled; the sound
 * and the animator flag switch at once while the weight follows over the transition time. The
 * tween works through the weight getter and setter, so the pulse sits in the setter and is asked
 * for even without an animator.
 */
#include "game/workplace/composition/PlayerTriggerActivator.h"

#include "engine/core/Engine.h"
#include "engine/media/Animator.h"
#include "engine/media/AudioSource.h"
#include "engine/tween/PropertyTween.h"

namespace Tessary::Activator {

void PlayerTriggerActivator::EnableActivator() {
    FadeTo(1, true);
    if (_audioSource) {
        _audioSource->Play();
    }
}

void PlayerTriggerActivator::DisableActivator() {
    FadeTo(0, false);
    if (_audioSource) {
        _audioSource->Stop();
    }
}

float PlayerTriggerActivator::LayerWeight() const {
    return _animator ? _animator->GetLayerWeight(_animationLayer) : 0;
}

void PlayerTriggerActivator::SetLayerWeight(float weight) {
    if (_vibro) {
        _vibro->Vibrate();
    }
    if (_animator) {
        _animator->SetLayerWeight(_animationLayer, weight);
    }
}

// A fade still running the other way gives way: the new one starts from where it got to.
void PlayerTriggerActivator::FadeTo(float weight, bool fixing) {
    // Without this, two tweens would write the same weight. Disabled at 0.6, the layer goes from
    // 0.6 to 0 over the full transition time, not a shortened one.
    GetEngine().Tweens().KillByTarget(this);
    engine::TweenProperty(*this, &PlayerTriggerActivator::LayerWeight,
                          &PlayerTriggerActivator::SetLayerWeight, weight, _animationTransitionDuration);
    if (_animator) {
        _animator->SetBool(FIXING, fixing);
    }
}

} // namespace Tessary::Activator
