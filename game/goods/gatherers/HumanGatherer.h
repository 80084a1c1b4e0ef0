#pragma once

#include "engine/media/Animator.h"
#include "engine/tween/Tween.h"
#include "game/goods/gatherers/BaseGatherer.h"

// A carrier with arms (a carrying layer of its animator) that picks goods up from world sources by
// walking into them.
class HumanGatherer : public BaseGatherer {
  public:
    static constexpr const char* HAND_SPACE = "handSpace";

    int GatheringAnimationLayerIndex() const { return _gatheringAnimationLayerIndex; }
    engine::Animator* Animator() const { return _animator; }
    void SetAnimator(engine::Animator* animator) { _animator = animator; }
    float GatheringLayerWeight() const;
    void SetGatheringLayerWeight(float weight);

    void Gather(BaseConsumableObject& consumable) override;
    bool Gather(BaseCarriedObject& carried) override;
    BaseCarriedObject* Put(ConsumableType type) override;
    BaseCarriedObject* PutEndObject() override;
    void Clear() override;
    void OnTriggerEnter(engine::Collider& other) override;

    virtual void TurnOnHandUpAnimation(float handSpace);
    virtual void TurnOffHandUpAnimation();

    template <class B> static void Describe(B& t) {
        t.template Base<BaseGatherer>();
        t.Field("_gatheringAnimationLayerIndex", &HumanGatherer::_gatheringAnimationLayerIndex)
            .Field("_animator", &HumanGatherer::_animator);
    }

  protected:
    // The hand space of the pile's bottom object, or of the incoming one when the pile is empty.
    float HandSpaceFor(float incoming) const;
    BaseCarriedObject* LowerArmsWhenEmptied(BaseCarriedObject* given);

  private:
    void TweenArms(float weight);

    int _gatheringAnimationLayerIndex = 0;
    engine::Animator* _animator = nullptr;
    engine::TweenHandle _armsTween;
};
