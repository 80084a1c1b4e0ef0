#pragma once

#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "game/foundation/Animations/BaseProceduralAnimation.h"
#include "game/foundation/CoroutineWrapper/CoroutineObject.h"
#include "game/goods/zones/TriggerActivationZone.h"

#include <vector>

// A zone that fills while activators stand in it, faster the stronger they are together, and
// activates when full. Leaving keeps the fill, so work left half done goes on from there; only
// offering the zone again empties it.
class ActivationZone : public TriggerActivationZone {
  public:
    // Where characters stand to work on the zone.
    engine::Transform& Position() const override;

    void AppendActivator(ITriggerActivator& activator) override;
    void RemoveActivator(ITriggerActivator& activator) override;
    void Enable() override;
    void EnterZone() override;
    void LeaveZone() override;
    void Activate() override;

    template <class B> static void Describe(B& t) {
        t.template Base<TriggerActivationZone>();
        t.Field("_fillImage", &ActivationZone::_fillImage)
            .Field("_usagePosition", &ActivationZone::_usagePosition)
            .Field("_animations", &ActivationZone::_animations);
    }

  private:
    engine::Routine Fill();
    // The power is the sum of what the present activators give now, so a priority that changed
    // while its activator stood here cannot leave a remainder behind.
    void UpdatePower();
    void PlayAnimations();
    void StopAnimations();

    engine::Image* _fillImage = nullptr;
    engine::Transform* _usagePosition = nullptr;
    std::vector<BaseProceduralAnimation*> _animations;
    CoroutineWrapper::CoroutineObject _fillCoroutine{this, [this] { return Fill(); }};
    float _time = 0;
    float _activatePower = 0;
};
