/*
 * Fills matrices that multiply a column vector from the left, so in `viewProjection * pose` the
 * pose acts first. The builders start from the identity a new Matrix4 holds and overwrite just the
 * entries they need, so the bottom row stays 0 0 0 1 except in Perspective.
 */
#include "app/desktop/Matrix4.h"

#include <cmath>

namespace {

void SetColumn(Matrix4& matrix, int column, engine::Vector3 v) {
    matrix.At(0, column) = v.x;
    matrix.At(1, column) = v.y;
    matrix.At(2, column) = v.z;
}

// A zero scale would make the normals infinite; a tiny one keeps their direction.
float SafeInverse(float s) {
    constexpr float TINY = 1e-6f;
    // The sign survives, so a mirrored axis still turns its normals over. A scale of 0 becomes
    // 0.000001 and gives about 1000000.
    if (std::fabs(s) < TINY) {
        s = s < 0 ? -TINY : TINY;
    }
    return 1.0f / s;
}

} // namespace

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 product;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                sum += At(row, k) * o.At(k, column);
            }
            product.At(row, column) = sum;
        }
    }
    return product;
}

Matrix4 Matrix4::Pose(engine::Vector3 position, engine::Quaternion rotation, engine::Vector3 scale) {
    Matrix4 pose;
    SetColumn(pose, 0, rotation * engine::Vector3::Right() * scale.x);
    SetColumn(pose, 1, rotation * engine::Vector3::Up() * scale.y);
    SetColumn(pose, 2, rotation * engine::Vector3::Forward() * scale.z);
    SetColumn(pose, 3, position);
    return pose;
}

Matrix4 Matrix4::View(engine::Vector3 position, engine::Quaternion rotation) {
    // The rows are the camera's axes, because a rotation's inverse is its transpose. An unrotated
    // camera at z = -10 sees the world's origin at eye z = -10, in front of it.
    engine::Vector3 axes[3] = {rotation * engine::Vector3::Right(), rotation * engine::Vector3::Up(),
                               -(rotation * engine::Vector3::Forward())};
    Matrix4 view;
    for (int row = 0; row < 3; ++row) {
        engine::Vector3 axis = axes[row];
        view.At(row, 0) = axis.x;
        view.At(row, 1) = axis.y;
        view.At(row, 2) = axis.z;
        view.At(row, 3) = -engine::Vector3::Dot(axis, position);
    }
    return view;
}

Matrix4 Matrix4::Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane) {
    float f = 1.0f / std::tan(verticalFovDegrees * engine::DEG2RAD / 2);
    Matrix4 p;
    p.At(0, 0) = f / aspect;
    p.At(1, 1) = f;
    // Depth runs from -1 at the near plane to 1 at the far one after the division by w. With
    // planes 1 and 3 these entries are -2 and -3: eye z = -1 gives -1 / 1, and z = -3 gives 3 / 3.
    // The planes must differ.
    p.At(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
    p.At(2, 3) = 2 * farPlane * nearPlane / (nearPlane - farPlane);
    p.At(3, 2) = -1;
    // Clears the identity's 1, so that w is the distance in front of the eye alone.
    p.At(3, 3) = 0;
    return p;
}

Matrix4 Matrix4::Orthographic(float left, float right, float bottom, float top) {
    Matrix4 o;
    o.At(0, 0) = 2 / (right - left);
    o.At(1, 1) = 2 / (top - bottom);
    o.At(2, 2) = -1;
    o.At(0, 3) = -(right + left) / (right - left);
    o.At(1, 3) = -(top + bottom) / (top - bottom);
    return o;
}

// The columns are not of unit length; the shader that takes them has to normalise the result.
std::array<float, 9> NormalMatrix(engine::Quaternion rotation, engine::Vector3 scale) {
    engine::Vector3 columns[3] = {rotation * engine::Vector3::Right() * SafeInverse(scale.x),
                                  rotation * engine::Vector3::Up() * SafeInverse(scale.y),
                                  rotation * engine::Vector3::Forward() * SafeInverse(scale.z)};
    std::array<float, 9> normal{};
    for (std::size_t c = 0; c < 3; ++c) {
        normal[c * 3 + 0] = columns[c].x;
        normal[c * 3 + 1] = columns[c].y;
        normal[c * 3 + 2] = columns[c].z;
    }
    return normal;
}
