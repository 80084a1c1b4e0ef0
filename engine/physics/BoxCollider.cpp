/*
 * Places a box collider in the world from its size, centre and object's pose.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace engine {

void BoxCollider::ComputeShape(WorldShape& shape) const {
    Pose pose = WorldPose();
    // A mirrored scale still gives positive extents: size 2 at scale -3 gives 3.
    Vector3 half{std::abs(_size.x * pose.scale.x) * 0.5f, std::abs(_size.y * pose.scale.y) * 0.5f,
                 std::abs(_size.z * pose.scale.z) * 0.5f};
    shape = pose.turned ? WorldShape::Box(pose.Point(Center()), pose.rotation, half)
                        : WorldShape::Upright(pose.Point(Center()), half);
}

} // namespace engine
