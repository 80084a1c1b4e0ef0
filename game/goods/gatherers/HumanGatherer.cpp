/*
 * Raises and lowers the carrier's arms as its pile changes, by tweening the weight of one animator
 * layer between 0 and 1. Both ways of gathering raise the arms and then let BaseGatherer do the
 * work. Both ways of giving let BaseGatherer work first and lower the arms if that emptied the
 * pile.
 */
#include "game/goods/gatherers/HumanGatherer.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenManager.h"

float HumanGatherer::GatheringLayerWeight() const {
    return _animator ? _animator->GetLayerWeight(_gatheringAnimationLayerIndex) : 0;
}

void HumanGatherer::SetGatheringLayerWeight(float weight) {
    if (_animator) {
        _animator->SetLayerWeight(_gatheringAnimationLayerIndex, weight);
    }
}

void HumanGatherer::Gather(BaseConsumableObject& consumable) {
    // Comes before the base call because HandSpaceFor must see the pile as it was: a first object
    // then sets the hand space itself.
    TurnOnHandUpAnimation(HandSpaceFor(consumable.HandSpace()));
    BaseGatherer::Gather(consumable);
}

bool HumanGatherer::Gather(BaseCarriedObject& carried) {
    TurnOnHandUpAnimation(HandSpaceFor(carried.HandSpace()));
    return BaseGatherer::Gather(carried);
}

BaseCarriedObject* HumanGatherer::Put(ConsumableType type) {
    return LowerArmsWhenEmptied(BaseGatherer::Put(type));
}

BaseCarriedObject* HumanGatherer::PutEndObject() {
    return LowerArmsWhenEmptied(BaseGatherer::PutEndObject());
}

void HumanGatherer::Clear() {
    BaseGatherer::Clear();
    TurnOffHandUpAnimation();
}

void HumanGatherer::OnTriggerEnter(engine::Collider& other) {
    if (auto* source = other.GetComponent<BaseConsumableObject>()) {
        Gather(*source);
    }
}

void HumanGatherer::TurnOnHandUpAnimation(float handSpace) {
    TweenArms(1);
    if (_animator) {
        _animator->SetFloat(HAND_SPACE, handSpace);
    }
}

void HumanGatherer::TurnOffHandUpAnimation() {
    TweenArms(0);
}

float HumanGatherer::HandSpaceFor(float incoming) const {
    return Stack().IsEmpty() ? incoming : Stack().ConsumableObjects().front()->HandSpace();
}

BaseCarriedObject* HumanGatherer::LowerArmsWhenEmptied(BaseCarriedObject* given) {
    // Null means nothing was given, so the arms stay as they are.
    if (given && Stack().IsEmpty()) {
        TurnOffHandUpAnimation();
    }
    return given;
}

void HumanGatherer::TweenArms(float weight) {
    engine::TweenManager& tweens = GetEngine().Tweens();
    // The last call decides where the arms go.
    tweens.Kill(_armsTween);
    // Starts from the layer's current weight, so a tween cut off at 0.4 goes on from there without
    // a jump.
    _armsTween =
        tweens
            .To([this] { return GatheringLayerWeight(); }, [this](float w) { SetGatheringLayerWeight(w); },
                weight, JumpTime(), this, GetGameObject())
            .Handle();
}
