#pragma once

#include "engine/core/Math.h"

#include <vector>

// One corner of a triangle: where it is, which way its surface faces, and where it samples a texture.
struct Vertex {
    engine::Vector3 position;
    engine::Vector3 normal;
    engine::Vector2 uv;
};

// The shapes a renderer can be drawn as, as lists of triangles, each filling the unit cube about the
// origin as engine::Renderer describes; and the flat pieces the capsule and the sprites are made of.
namespace Shapes {

std::vector<Vertex> Box();
std::vector<Vertex> Sphere();
// Closed at both ends.
std::vector<Vertex> Cylinder();
// The cylinder's side alone, for the middle of a capsule.
std::vector<Vertex> Tube();
// The upper half of the sphere, from y = 0 to 0.5, for a capsule's ends.
std::vector<Vertex> Dome();
std::vector<Vertex> Plane();
// 1 x 1 in the xy plane facing -z (towards a camera looking along +z), uv from the top left.
std::vector<Vertex> Quad();

} // namespace Shapes
