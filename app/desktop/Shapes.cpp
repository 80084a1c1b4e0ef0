/*
 * Generates the triangle lists from which the solid and flat meshes are made. Everything is built
 * from quads and fans about the origin with a radius of 0.5, so a pose's scale is directly the
 * drawn size. Round shapes share SEGMENTS and the same angles, which lets domes and tubes meet
 * corner to corner. Corners are repeated rather than indexed, each with its own normal.
 */
#include "app/desktop/Shapes.h"

#include <cmath>

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr int SEGMENTS = 24;
constexpr int RINGS = 12;
constexpr float RADIUS = 0.5f;

// The corners must follow one another round the edge; the quad is split along the diagonal from a
// to c.
void AddQuad(std::vector<Vertex>& out, const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    out.insert(out.end(), {a, b, c, a, c, d});
}

// A point of the sphere at the latitude (-90..90 degrees) and longitude given in radians.
Vertex SpherePoint(float latitude, float longitude) {
    // Longitude turns from +x towards +z. The texture's v is 0 at the north pole, 0.5 at the
    // equator and 1 at the south pole.
    Vector3 normal{std::cos(latitude) * std::cos(longitude), std::sin(latitude),
                   std::cos(latitude) * std::sin(longitude)};
    return {normal * RADIUS, normal, {longitude / (2 * engine::PI), 0.5f - latitude / engine::PI}};
}

// The sphere's bands between two latitudes.
void AddBands(std::vector<Vertex>& out, float fromLatitude, float toLatitude, int rings) {
    // At a pole one side of the quads shrinks to a point, so one of their two triangles has no
    // area.
    for (int r = 0; r < rings; ++r) {
        float low = engine::Lerp(fromLatitude, toLatitude, static_cast<float>(r) / rings);
        float high = engine::Lerp(fromLatitude, toLatitude, static_cast<float>(r + 1) / rings);
        for (int s = 0; s < SEGMENTS; ++s) {
            float a0 = 2 * engine::PI * s / SEGMENTS;
            // The last segment ends at a full turn, not back at 0, so u runs on to 1 there instead
            // of jumping back across the whole texture.
            float a1 = 2 * engine::PI * (s + 1) / SEGMENTS;
            AddQuad(out, SpherePoint(low, a0), SpherePoint(high, a0), SpherePoint(high, a1),
                    SpherePoint(low, a1));
        }
    }
}

Vector3 Around(float angle, float y) {
    return {std::cos(angle) * RADIUS, y, std::sin(angle) * RADIUS};
}

// A fan about the centre, with normals straight up or down by the sign of `y`. Its rim does not
// share the side's normals, so the edge looks sharp.
void AddCap(std::vector<Vertex>& out, float y) {
    Vector3 normal{0, y > 0 ? 1.0f : -1.0f, 0};
    Vertex centre{{0, y, 0}, normal, {0.5f, 0.5f}};
    for (int s = 0; s < SEGMENTS; ++s) {
        float a0 = 2 * engine::PI * s / SEGMENTS;
        float a1 = 2 * engine::PI * (s + 1) / SEGMENTS;
        out.insert(out.end(), {centre, {Around(a0, y), normal, {}}, {Around(a1, y), normal, {}}});
    }
}

} // namespace

namespace Shapes {

std::vector<Vertex> Box() {
    std::vector<Vertex> out;
    const Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    for (int a = 0; a < 3; ++a) {
        // The other two axes follow in a cycle: for a = 1 (up), u is forward and v is right. Both
        // sides use the same corner order, so the normal alone tells which way a face looks.
        Vector3 u = axes[(a + 1) % 3] * RADIUS;
        Vector3 v = axes[(a + 2) % 3] * RADIUS;
        for (float side : {1.0f, -1.0f}) {
            Vector3 normal = axes[a] * side;
            Vector3 centre = normal * RADIUS;
            AddQuad(out, {centre - u - v, normal, {0, 1}}, {centre + u - v, normal, {1, 1}},
                    {centre + u + v, normal, {1, 0}}, {centre - u + v, normal, {0, 0}});
        }
    }
    return out;
}

std::vector<Vertex> Sphere() {
    std::vector<Vertex> out;
    AddBands(out, -engine::PI / 2, engine::PI / 2, RINGS);
    return out;
}

std::vector<Vertex> Tube() {
    std::vector<Vertex> out;
    for (int s = 0; s < SEGMENTS; ++s) {
        float a0 = 2 * engine::PI * s / SEGMENTS;
        float a1 = 2 * engine::PI * (s + 1) / SEGMENTS;
        // Around gives a vector of length 0.5; dividing by the radius makes it a unit normal.
        // Neighbouring quads share the normals at their common edge, which makes the side look
        // round.
        Vector3 n0 = Around(a0, 0) * (1 / RADIUS);
        Vector3 n1 = Around(a1, 0) * (1 / RADIUS);
        AddQuad(out, {Around(a0, -RADIUS), n0, {}}, {Around(a0, RADIUS), n0, {}},
                {Around(a1, RADIUS), n1, {}}, {Around(a1, -RADIUS), n1, {}});
    }
    return out;
}

std::vector<Vertex> Cylinder() {
    std::vector<Vertex> out = Tube();
    AddCap(out, RADIUS);
    AddCap(out, -RADIUS);
    return out;
}

std::vector<Vertex> Dome() {
    std::vector<Vertex> out;
    // Half the rings over half the latitudes: 6 bands of 15 degrees, as on the sphere. The bottom
    // is left open.
    AddBands(out, 0, engine::PI / 2, RINGS / 2);
    return out;
}

std::vector<Vertex> Plane() {
    std::vector<Vertex> out;
    Vector3 up = Vector3::Up();
    AddQuad(out, {{-RADIUS, 0, -RADIUS}, up, {0, 1}}, {{-RADIUS, 0, RADIUS}, up, {0, 0}},
            {{RADIUS, 0, RADIUS}, up, {1, 0}}, {{RADIUS, 0, -RADIUS}, up, {1, 1}});
    return out;
}

std::vector<Vertex> Quad() {
    std::vector<Vertex> out;
    Vector3 back{0, 0, -1};
    // The upper corners get v = 0 because a picture uploaded with its top row first has that row
    // at v = 0.
    AddQuad(out, {{-RADIUS, -RADIUS, 0}, back, {0, 1}}, {{RADIUS, -RADIUS, 0}, back, {1, 1}},
            {{RADIUS, RADIUS, 0}, back, {1, 0}}, {{-RADIUS, RADIUS, 0}, back, {0, 0}});
    return out;
}

} // namespace Shapes
