#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere; its radius grows with the largest scale of its object.
class SphereCollider : public Collider {
  public:
    float Radius() const { return _radius; }
    void SetRadius(float radius) {
        _radius = radius;
        Changed();
    }

    void ComputeShape(WorldShape& shape) const override;

    template <class B> static void Describe(B& t) {
        t.template Base<Collider>();
        t.Field("_radius", &SphereCollider::_radius).Within(0);
    }

  private:
    float _radius = 0.5f;
};

} // namespace engine
