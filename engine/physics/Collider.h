#pragma once

#include "engine/core/ChangeClock.h"
#include "engine/core/Component.h"
#include "engine/physics/WorldShape.h"

#include <cstdint>

namespace engine {

class PhysicsWorld;

// Base of the shapes that take part in the trigger pass. A collider counts while it is enabled on
// an object active in the hierarchy; its callbacks go to the components of its own object.
class Collider : public Component {
  public:
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger) {
        _isTrigger = isTrigger;
        Changed();
    }
    // In the object's own space.
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center) {
        _center = center;
        Changed();
    }

    // The shape in world space at the object's current pose.
    WorldShape Shape() const {
        WorldShape shape;
        ComputeShape(shape);
        return shape;
    }
    // The same, written in place.
    virtual void ComputeShape(WorldShape& shape) const = 0;
    // Whether the shape may differ from the one taken when the change clock read `stamp`.
    bool ChangedSince(std::uint64_t stamp) const {
        return _stamp > stamp || GetTransform().ChangedSince(stamp);
    }

    void OnEnable() override;
    void OnDisable() override;

    template <class B> static void Describe(B& t) {
        t.Field("_isTrigger", &Collider::_isTrigger).Field("_center", &Collider::_center);
    }

  protected:
    // The object's pose in world space, taken once for a shape.
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        bool turned;

        // A point or direction of the object's space in world space.
        Vector3 Rotate(Vector3 v) const { return turned ? rotation * v : v; }
        Vector3 Point(Vector3 local) const { return position + Rotate(Vector3::Scale(scale, local)); }
    };
    Pose WorldPose() const;
    // Every setter of a field the shape or the trigger flag depends on calls this.
    void Changed() { _stamp = ChangeClock::Tick(); }

  private:
    friend class PhysicsWorld;

    bool _isTrigger = false;
    Vector3 _center;
    // Its registration with the physics world: 0 while it takes no part.
    std::uint64_t _serial = 0;
    // Its place in the world's list while it takes part.
    std::size_t _entry = 0;
    // When a field of the shape last changed.
    std::uint64_t _stamp = 0;
};

} // namespace engine
