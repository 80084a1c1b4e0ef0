#include "app/desktop/Matrix4.h"

#include <gtest/gtest.h>

namespace {

using engine::Quaternion;
using engine::Vector3;

struct Clip {
    float x, y, z, w;
    Vector3 Ndc() const { return {x / w, y / w, z / w}; }
};

Clip Apply(const Matrix4& m, Vector3 p) {
    auto row = [&](int r) { return m.At(r, 0) * p.x + m.At(r, 1) * p.y + m.At(r, 2) * p.z + m.At(r, 3); };
    return {row(0), row(1), row(2), row(3)};
}

struct CameraCase {
    Vector3 position;
    Vector3 angles;
};

// Cameras of the levels: looking down at the floor from the south, turned, and rolled.
const CameraCase CAMERAS[] = {
    {{0, 11, -15}, {45, 0, 0}},
    {{4, 9, -11}, {50, 30, 0}},
    {{-3, 2, 5}, {10, 200, 20}},
};

// The world is left-handed: what lies to the camera's right and above it must show to the right and
// above on the screen, not mirrored, and what lies ahead within the depth range.
TEST(Matrix4Test, ACameraSeesAheadInTheMiddleAndItsRightAndUpOnTheSameSidesOfTheScreen) {
    for (const CameraCase& c : CAMERAS) {
        SCOPED_TRACE(testing::Message()
                     << "camera at angles " << c.angles.x << ", " << c.angles.y << ", " << c.angles.z);
        Quaternion rotation = Quaternion::Euler(c.angles);
        Matrix4 viewProjection =
            Matrix4::Perspective(60, 16.0f / 9.0f, 0.1f, 500) * Matrix4::View(c.position, rotation);
        Vector3 forward = rotation * Vector3::Forward();
        Vector3 ahead = c.position + forward * 10;

        Vector3 centre = Apply(viewProjection, ahead).Ndc();
        EXPECT_NEAR(centre.x, 0, 1e-4f);
        EXPECT_NEAR(centre.y, 0, 1e-4f);
        EXPECT_GT(centre.z, -1);
        EXPECT_LT(centre.z, 1);
        EXPECT_GT(Apply(viewProjection, ahead + rotation * Vector3::Right()).Ndc().x, 0.05f);
        EXPECT_GT(Apply(viewProjection, ahead + rotation * Vector3::Up()).Ndc().y, 0.05f);
        EXPECT_LT(Apply(viewProjection, c.position - forward * 10).w, 0) << "behind the camera";
    }
}

TEST(Matrix4Test, ThePerspectiveSpansTheFieldOfViewFromBottomToTop) {
    Matrix4 projection = Matrix4::Perspective(90, 2, 0.1f, 100);
    // With 90 degrees, a point as far up as it is ahead sits on the top edge.
    EXPECT_NEAR(Apply(projection, {0, 5, -5}).Ndc().y, 1, 1e-5f);
    EXPECT_NEAR(Apply(projection, {10, 0, -5}).Ndc().x, 1, 1e-5f);
    EXPECT_NEAR(Apply(projection, {0, 0, -0.1f}).Ndc().z, -1, 1e-5f);
    EXPECT_NEAR(Apply(projection, {0, 0, -100}).Ndc().z, 1, 1e-4f);
}

// A squashed, turned box: its faces' normals must stay upright to the faces, or the light is wrong.
TEST(Matrix4Test, NormalsStayUprightToTheFacesOfAScaledTurnedShape) {
    Quaternion rotation = Quaternion::Euler({20, 35, 10});
    Vector3 scale{3, 0.5f, 1.5f};
    Matrix4 pose = Matrix4::Pose({1, 2, 3}, rotation, scale);
    std::array<float, 9> normals = NormalMatrix(rotation, scale);
    auto direction = [&](Vector3 v) {
        return Vector3{pose.At(0, 0) * v.x + pose.At(0, 1) * v.y + pose.At(0, 2) * v.z,
                       pose.At(1, 0) * v.x + pose.At(1, 1) * v.y + pose.At(1, 2) * v.z,
                       pose.At(2, 0) * v.x + pose.At(2, 1) * v.y + pose.At(2, 2) * v.z};
    };
    // A slanted face: the one through the box's corner with normal (1, 1, 0) before the scale.
    Vector3 normal{1, 1, 0};
    Vector3 turned{normals[0] * normal.x + normals[3] * normal.y + normals[6] * normal.z,
                   normals[1] * normal.x + normals[4] * normal.y + normals[7] * normal.z,
                   normals[2] * normal.x + normals[5] * normal.y + normals[8] * normal.z};
    for (Vector3 along : {Vector3{1, -1, 0}, Vector3{0, 0, 1}}) {
        EXPECT_NEAR(Vector3::Dot(turned.Normalized(), direction(along).Normalized()), 0, 1e-5f);
    }
    Vector3 origin = Apply(pose, {0, 0, 0}).Ndc();
    EXPECT_NEAR(origin.x, 1, 1e-6f);
    EXPECT_NEAR(origin.y, 2, 1e-6f);
    EXPECT_NEAR(origin.z, 3, 1e-6f);
}

} // namespace
