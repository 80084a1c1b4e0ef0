#pragma once

#include "game/goods/zones/BaseActivationZone.h"

// A zone that the colliders of activators enter and leave. Its object is shown while it is
// offered; activating hides it, which withdraws the zone and lets go of everyone in it before the
// activation is announced.
class TriggerActivationZone : public BaseActivationZone {
  public:
    void Enable() override;
    void Activate() override;

    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    template <class B> static void Describe(B& t) { t.template Base<BaseActivationZone>(); }
};
