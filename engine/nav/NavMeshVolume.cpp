/*
 * Turns a box's local centre and size into its eight corners in world space.
 */
#include "engine/nav/NavMeshVolume.h"

namespace engine {

std::array<Vector3, 8> NavMeshVolume::WorldCorners() const {
    std::array<Vector3, 8> corners;
    Vector3 half = _size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the x, y and z side: 5 is +x, -y, +z.
        Vector3 local{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
        corners[static_cast<std::size_t>(i)] = GetTransform().TransformPoint(_center + local);
    }
    return corners;
}

} // namespace engine
