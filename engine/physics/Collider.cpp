/*
 * Enters a collider into the physics world when enabled, takes it out when disabled, and gathers
 * its object's pose for building a shape.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Collider::OnEnable() {
    GetEngine().Module<PhysicsWorld>().Add(*this);
}

void Collider::OnDisable() {
    if (auto* world = GetEngine().FindModule<PhysicsWorld>()) {
        world->Remove(*this);
    }
}

Collider::Pose Collider::WorldPose() const {
    const Transform& t = GetTransform();
    Quaternion rotation = t.Rotation();
    // An identity rotation leaves `turned` false, so Rotate returns vectors unchanged without a
    // quaternion product.
    return {t.Position(), rotation, t.LossyScale(), !(rotation == Quaternion::Identity())};
}

} // namespace engine
