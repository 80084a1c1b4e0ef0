#pragma once

#include "engine/core/Math.h"

#include <array>

// A 4 x 4 matrix in OpenGL's column-major order, for handing poses and projections to shaders.
struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& At(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float At(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
    Matrix4 operator*(const Matrix4& o) const;

    // Scale, then rotation, then translation: an object's pose in the world.
    static Matrix4 Pose(engine::Vector3 position, engine::Quaternion rotation, engine::Vector3 scale);
    // From the world into the eye space of a camera at this pose. The world is left-handed with the
    // camera looking along its +z; eye space looks along -z, so the view mirrors z.
    static Matrix4 View(engine::Vector3 position, engine::Quaternion rotation);
    static Matrix4 Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane);
    // Maps the rectangle [left, right] x [bottom, top] onto the whole viewport.
    static Matrix4 Orthographic(float left, float right, float bottom, float top);
};

// The 3 x 3 matrix that turns an object's normals into the world: the rotation over the scale, so
// that a squashed shape's normals stay upright to its faces. Column-major.
std::array<float, 9> NormalMatrix(engine::Quaternion rotation, engine::Vector3 scale);
