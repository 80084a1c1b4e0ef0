#pragma once

#include "engine/core/Math.h"
#include "game/goods/zones/BaseActivationZone.h"

// A zone that grows while the avatar is inside and shrinks back when it leaves, each over the
// zone's duration.
class ScaleZone : public BaseActivationZone {
  public:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseActivationZone>();
        t.Field("_scaleValue", &ScaleZone::_scaleValue);
    }

  private:
    engine::Vector3 _scaleValue = engine::Vector3::One();
    engine::Vector3 _startScaleValue = engine::Vector3::One();
};
