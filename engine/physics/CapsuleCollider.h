#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one of its object's axes: a cylinder of `_height` overall (end caps included)
// with half spheres of `_radius` at both ends.
class CapsuleCollider : public Collider {
  public:
    enum class Direction { X = 0, Y = 1, Z = 2 };

    float Radius() const { return _radius; }
    void SetRadius(float radius) {
        _radius = radius;
        Changed();
    }
    float Height() const { return _height; }
    void SetHeight(float height) {
        _height = height;
        Changed();
    }
    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction direction) {
        _direction = direction;
        Changed();
    }

    void ComputeShape(WorldShape& shape) const override;

    template <class B> static void Describe(B& t) {
        t.template Base<Collider>();
        t.Field("_radius", &CapsuleCollider::_radius)
            .Within(0)
            .Field("_height", &CapsuleCollider::_height)
            .Within(0)
            .Field("_direction", &CapsuleCollider::_direction);
    }

  private:
    float _radius = 0.5f;
    float _height = 2.0f;
    Direction _direction = Direction::Y;
};

} // namespace engine
