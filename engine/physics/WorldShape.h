#pragma once

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box in world space.
struct Aabb {
    Vector3 min, max;

    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
};

// A collider's shape in world space, taken once per trigger pass. A sphere is a capsule whose two
// ends coincide.
struct WorldShape {
    enum class Kind { Box, Capsule };

    Kind kind = Kind::Capsule;
    // Box: centre, unit axes and half sizes along them.
    Vector3 center;
    Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    Vector3 halfExtents;
    // Capsule: the segment between the centres of its end spheres, and their radius.
    Vector3 a, b;
    float radius = 0;

    static WorldShape Box(Vector3 center, Quaternion rotation, Vector3 halfExtents) {
        WorldShape s;
        s.kind = Kind::Box;
        s.center = center;
        s.axes[0] = rotation * Vector3::Right();
        s.axes[1] = rotation * Vector3::Up();
        s.axes[2] = rotation * Vector3::Forward();
        s.halfExtents = halfExtents;
        return s;
    }
    // A box along the world's axes.
    static WorldShape Upright(Vector3 center, Vector3 halfExtents) {
        WorldShape s;
        s.kind = Kind::Box;
        s.center = center;
        s.halfExtents = halfExtents;
        return s;
    }
    static WorldShape Capsule(Vector3 a, Vector3 b, float radius) {
        WorldShape s;
        s.kind = Kind::Capsule;
        s.a = a;
        s.b = b;
        s.radius = radius;
        return s;
    }

    Aabb Bounds() const;
};

// Whether two shapes overlap; touching counts.
bool Overlaps(const WorldShape& a, const WorldShape& b);

} // namespace engine
