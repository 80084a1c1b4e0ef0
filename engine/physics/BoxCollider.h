/*
 * Keeps a box's size, scaled by its object's pose when the shape is computed.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    Vector3 Size() const { return _size; }
    // Negative sizes are stored as given; ComputeShape takes their absolute value.
    void SetSize(Vector3 size) {
        _size = size;
        Changed();
    }

    void ComputeShape(WorldShape& shape) const override;

    template <class B> static void Describe(B& t) {
        t.template Base<Collider>();
        t.Field("_size", &BoxCollider::_size).Within(0);
    }

  private:
    Vector3 _size = Vector3::One();
};

} // namespace engine
