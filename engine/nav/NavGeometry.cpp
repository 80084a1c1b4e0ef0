/*
 * Gathers the boxes a navigation mesh is built from: enabled volumes on active scene objects,
 * sorted into floors and obstacles by their type, or a single box made from a centre and a size.
 */
#include "engine/nav/NavGeometry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshVolume.h"

namespace engine {

NavGeometry::Box NavGeometry::AxisAligned(Vector3 center, Vector3 size, std::string owner) {
    Box box{{}, std::move(owner)};
    Vector3 half = size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks the sign on one axis, so i = 5 (binary 101) gives +x, -y, +z.
        box.corners[static_cast<std::size_t>(i)] =
            center +
            Vector3{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
    }
    return box;
}

NavGeometry NavGeometry::FromScene(const Scene& scene) {
    NavGeometry geometry;
    for (const auto& object : scene.Objects()) {
        if (!object->ActiveInHierarchy()) {
            continue;
        }
        for (const auto& component : object->Components()) {
            auto* volume = dynamic_cast<const NavMeshVolume*>(component.get());
            if (!volume || !volume->Enabled()) {
                continue;
            }
            // Any volume that is not a NavMeshFloor counts as an obstacle.
            auto& list = dynamic_cast<const NavMeshFloor*>(volume) ? geometry.floors : geometry.obstacles;
            list.push_back({volume->WorldCorners(), object->Name()});
        }
    }
    return geometry;
}

} // namespace engine
