/*
 * Builds the world shape of a sphere as a capsule of zero length.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::ComputeShape(WorldShape& shape) const {
    Pose pose = WorldPose();
    Vector3 s = pose.scale;
    float scale = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    Vector3 center = pose.Point(Center());
    // Scale (1, -3, 2) with radius 0.5 gives 0.5 * 3 = 1.5; a mirrored scale counts by its size.
    shape = WorldShape::Capsule(center, center, std::abs(_radius) * scale);
}

} // namespace engine
