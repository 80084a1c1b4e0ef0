/*
 * Decides whether two world shapes touch and computes the axis-aligned bounds of one. Overlaps
 * picks a test by the two kinds: capsules compare the distance between their segments with their
 * radii, a capsule and a box do the same in the box's own frame, and two boxes go through a
 * separating-axis test. Distances stay squared, so no square root is taken. Nothing is kept
 * between calls.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// An absolute threshold, not scaled to the shapes: it is held against squared lengths, the segment
// determinant and single components of a direction.
constexpr float PARALLEL_EPSILON = 1e-6f;

float Dot(Vector3 a, Vector3 b) {
    return Vector3::Dot(a, b);
}

Vector3 Min(Vector3 a, Vector3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vector3 Max(Vector3 a, Vector3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

// Squared distance between the segments p1-q1 and p2-q2 (either may be a point).
float SegmentSegmentSqr(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
    Vector3 d1 = q1 - p1;
    Vector3 d2 = q2 - p2;
    Vector3 r = p1 - p2;
    float a = Dot(d1, d1);
    float e = Dot(d2, d2);
    float f = Dot(d2, r);
    float s = 0;
    float t = 0;
    if (a <= PARALLEL_EPSILON && e <= PARALLEL_EPSILON) {
        return r.SqrMagnitude();
    }
    if (a <= PARALLEL_EPSILON) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = Dot(d1, r);
        if (e <= PARALLEL_EPSILON) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = Dot(d1, d2);
            float denominator = a * e - b * b;
            // For parallel segments a * e equals b * b and the division would break down. Any s
            // serves as a start then, so 0 is taken and t follows from it.
            s = denominator > PARALLEL_EPSILON ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
            // The nearest point of the second line for this s. Outside 0..1 it is moved to an end
            // of the segment, and s has to be solved again for that end.
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).SqrMagnitude();
}

// A point in a box's own frame (centred, along its axes).
Vector3 ToBoxFrame(const WorldShape& box, Vector3 p) {
    Vector3 d = p - box.center;
    return {Dot(d, box.axes[0]), Dot(d, box.axes[1]), Dot(d, box.axes[2])};
}

// An axis on which the point lies within the half size adds nothing, so a point inside gives 0.
// Local (3, 0, 0) with half sizes of 1 gives 2 * 2 = 4.
float PointBoxSqr(Vector3 local, Vector3 half) {
    float dx = std::max(std::abs(local.x) - half.x, 0.0f);
    float dy = std::max(std::abs(local.y) - half.y, 0.0f);
    float dz = std::max(std::abs(local.z) - half.z, 0.0f);
    return dx * dx + dy * dy + dz * dz;
}

// Whether the segment p-q (in the box's frame) passes through the box.
bool SegmentCrossesBox(Vector3 p, Vector3 q, Vector3 half) {
    // The part of the segment, as fractions of its length, inside the slabs tested so far. From x
    // = -2 to x = 2 with a half size of 1, it narrows to 0.25..0.75.
    float from = 0;
    float to = 1;
    const float start[3] = {p.x, p.y, p.z};
    const float delta[3] = {q.x - p.x, q.y - p.y, q.z - p.z};
    const float extent[3] = {half.x, half.y, half.z};
    for (int i = 0; i < 3; ++i) {
        // Running along this slab, the segment is inside it for its whole length or not at all;
        // dividing by delta would be unstable.
        if (std::abs(delta[i]) <= PARALLEL_EPSILON) {
            if (std::abs(start[i]) > extent[i]) {
                return false;
            }
            continue;
        }
        float t1 = (-extent[i] - start[i]) / delta[i];
        float t2 = (extent[i] - start[i]) / delta[i];
        from = std::max(from, std::min(t1, t2));
        to = std::min(to, std::max(t1, t2));
        if (from > to) {
            return false;
        }
    }
    return true;
}

// Squared distance from a segment to a box, both in the box's frame. Outside the box the nearest
// pair always involves an end of the segment or an edge of the box.
float SegmentBoxSqr(Vector3 p, Vector3 q, Vector3 half) {
    float best = std::min(PointBoxSqr(p, half), PointBoxSqr(q, half));
    // A sphere ends here: with both ends in one place the point distance is the answer, without
    // the twelve edges.
    if ((q - p).SqrMagnitude() <= PARALLEL_EPSILON || best == 0) {
        return best;
    }
    // A segment can pierce two faces with both ends outside and no edge near, so the edge
    // distances below would miss the overlap.
    if (SegmentCrossesBox(p, q, half)) {
        return 0;
    }
    for (int axis = 0; axis < 3; ++axis) {
        for (int corner = 0; corner < 4; ++corner) {
            // The two bits of `corner` choose the signs, which gives the four edges parallel to
            // `axis`.
            float u = (corner & 1) ? 1.0f : -1.0f;
            float v = (corner & 2) ? 1.0f : -1.0f;
            Vector3 from;
            Vector3 to;
            if (axis == 0) {
                from = {-half.x, u * half.y, v * half.z};
                to = {half.x, u * half.y, v * half.z};
            } else if (axis == 1) {
                from = {u * half.x, -half.y, v * half.z};
                to = {u * half.x, half.y, v * half.z};
            } else {
                from = {u * half.x, v * half.y, -half.z};
                to = {u * half.x, v * half.y, half.z};
            }
            best = std::min(best, SegmentSegmentSqr(p, q, from, to));
        }
    }
    return best;
}

bool CapsuleCapsule(const WorldShape& a, const WorldShape& b) {
    float reach = a.radius + b.radius;
    return SegmentSegmentSqr(a.a, a.b, b.a, b.b) <= reach * reach;
}

bool CapsuleBox(const WorldShape& capsule, const WorldShape& box) {
    // The box's axes have unit length, so distances survive the change of frame and the radius
    // needs no conversion.
    Vector3 p = ToBoxFrame(box, capsule.a);
    Vector3 q = ToBoxFrame(box, capsule.b);
    return SegmentBoxSqr(p, q, box.halfExtents) <= capsule.radius * capsule.radius;
}

// Separating-axis test of two oriented boxes: their 3 + 3 face normals and 9 edge cross products.
bool BoxBox(const WorldShape& a, const WorldShape& b) {
    const float ea[3] = {a.halfExtents.x, a.halfExtents.y, a.halfExtents.z};
    const float eb[3] = {b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Dot(a.axes[i], b.axes[j]);
            // When two edges are nearly parallel their cross product is close to zero, and
            // rounding could then pass for a gap. The added epsilon tips such cases towards
            // overlap.
            absR[i][j] = std::abs(r[i][j]) + PARALLEL_EPSILON;
        }
    }
    Vector3 d = b.center - a.center;
    // The offset between centres along a's axes; the tests on b's axes and on the cross products
    // derive theirs from it through r.
    const float t[3] = {Dot(d, a.axes[0]), Dot(d, a.axes[1]), Dot(d, a.axes[2])};
    for (int i = 0; i < 3; ++i) {
        float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::abs(t[i]) > ea[i] + rb) {
            return false;
        }
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + eb[j]) {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3;
        int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3;
            int j2 = (j + 2) % 3;
            // The axis is a.axes[i] x b.axes[j], so each box reaches along it only by its other
            // two half sizes. It is not normalised, since both sides of the comparison scale
            // alike.
            float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

Aabb WorldShape::Bounds() const {
    if (kind == Kind::Capsule) {
        Vector3 r{radius, radius, radius};
        return {Min(a, b) - r, Max(a, b) + r};
    }
    // Exact equality is enough to catch shapes from Upright, which keep the default axes.
    if (axes[0] == Vector3::Right() && axes[1] == Vector3::Up() && axes[2] == Vector3::Forward()) {
        return {center - halfExtents, center + halfExtents};
    }
    Vector3 reach;
    const float e[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    for (int i = 0; i < 3; ++i) {
        // Each axis adds its share of the reach: half sizes of 1 turned 45 degrees about z reach
        // 0.707 + 0.707 = 1.414 along x and y.
        reach.x += std::abs(axes[i].x) * e[i];
        reach.y += std::abs(axes[i].y) * e[i];
        reach.z += std::abs(axes[i].z) * e[i];
    }
    return {center - reach, center + reach};
}

bool Overlaps(const WorldShape& a, const WorldShape& b) {
    if (a.kind == WorldShape::Kind::Capsule) {
        return b.kind == WorldShape::Kind::Capsule ? CapsuleCapsule(a, b) : CapsuleBox(a, b);
    }
    // CapsuleBox takes the capsule first, hence the swapped arguments.
    return b.kind == WorldShape::Kind::Capsule ? CapsuleBox(b, a) : BoxBox(a, b);
}

} // namespace engine
