/*
 * Turns a capsule's radius, height and direction into a world segment with a radius.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::ComputeShape(WorldShape& shape) const {
    Pose pose = WorldPose();
    Vector3 s = pose.scale;
    const float scales[3] = {std::abs(s.x), std::abs(s.y), std::abs(s.z)};
    const Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    int along = std::clamp(static_cast<int>(_direction), 0, 2);
    // The cross-section stays round, so the larger of the two cross scales wins.
    float across = std::max(scales[(along + 1) % 3], scales[(along + 2) % 3]);
    float radius = std::abs(_radius) * across;
    float halfHeight = std::abs(_height) * scales[along] * 0.5f;
    // At unit scale, height 2 and radius 0.5 leave 0.5; a height below the diameter gives a
    // sphere.
    float halfSegment = std::max(halfHeight - radius, 0.0f);
    Vector3 axis = pose.Rotate(axes[along]);
    Vector3 center = pose.Point(Center());
    shape = WorldShape::Capsule(center - axis * halfSegment, center + axis * halfSegment, radius);
}

} // namespace engine
