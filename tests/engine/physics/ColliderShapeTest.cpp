/*
 * Checks whether pairs of spheres, boxes and capsules overlap when placed, turned and scaled
 * through their transforms. Each case holds two recipes that add a collider to an object and two
 * poses; the fixture makes the objects, and the test compares their world shapes in both orders.
 * It also checks that the bounds of overlapping shapes overlap.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using engine::Vector3;

struct Pose {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

Pose At(Vector3 position = {}, Vector3 euler = {}, Vector3 scale = Vector3::One()) {
    return {position, euler, scale};
}

using Shape = std::function<void(engine::GameObject&)>;

// Returns a recipe instead of a collider, because the table of cases is built before a test has an
// engine to put objects in.
Shape Sphere(float radius) {
    return [radius](engine::GameObject& o) { o.AddComponent<engine::SphereCollider>()->SetRadius(radius); };
}
Shape Box(Vector3 size) {
    return [size](engine::GameObject& o) { o.AddComponent<engine::BoxCollider>()->SetSize(size); };
}
// The height includes both round caps: height 2 with radius 0.5 reaches 1 up and 1 down from the
// centre.
Shape Capsule(float radius, float height, engine::CapsuleCollider::Direction direction) {
    return [=](engine::GameObject& o) {
        auto* c = o.AddComponent<engine::CapsuleCollider>();
        c->SetRadius(radius);
        c->SetHeight(height);
        c->SetDirection(direction);
    };
}

struct ShapeCase {
    const char* name;
    Shape a;
    Pose poseA;
    Shape b;
    Pose poseB;
    bool overlaps;
};

constexpr auto ALONG_X = engine::CapsuleCollider::Direction::X;
constexpr auto ALONG_Y = engine::CapsuleCollider::Direction::Y;

// Most distances lie just on one side of contact. The box turned by 45 degrees reaches about 1.41,
// and with 0.5 for the other box passes 1.8; unturned it reaches only 1.5. The crossed boxes reach
// 0.71 each in y, together 1.41, short of 1.5, and that gap shows only along the direction square
// to both long edges, not along a face of either box. The lying capsule passes the edge at about
// 0.28, within its radius of 0.3.
const ShapeCase SHAPE_CASES[] = {
    {"spheres touching", Sphere(0.5f), At(), Sphere(0.5f), At({1, 0, 0}), true},
    {"spheres apart", Sphere(0.5f), At(), Sphere(0.5f), At({1.01f, 0, 0}), false},
    {"a sphere grows with the largest scale", Sphere(0.5f), At({0, 0, 0}, {}, {1, 3, 1}), Sphere(0.5f),
     At({1.9f, 0, 0}), true},
    {"a sphere near a box corner but outside it", Box({2, 2, 2}), At(), Sphere(0.5f), At({1.3f, 1.3f, 1.3f}),
     false},
    {"a sphere over a box face", Box({2, 2, 2}), At(), Sphere(0.5f), At({0, 1.4f, 0}), true},
    {"a box turned 45 degrees reaches a box its edges miss unturned", Box({2, 2, 2}),
     At({0, 0, 0}, {0, 45, 0}), Box({1, 1, 1}), At({1.8f, 0, 0}), true},
    {"the same boxes unturned", Box({2, 2, 2}), At(), Box({1, 1, 1}), At({1.8f, 0, 0}), false},
    {"boxes crossed edge to edge but apart", Box({1, 1, 4}), At({0, 0, 0}, {0, 0, 45}), Box({4, 1, 1}),
     At({0, 1.5f, 0}, {45, 0, 0}), false},
    {"a box grows with its scale", Box({1, 1, 1}), At({0, 0, 0}, {}, {4, 1, 1}), Sphere(0.5f),
     At({2.4f, 0, 0}), true},
    {"an upright capsule beside a box", Capsule(0.5f, 2, ALONG_Y), At({1.45f, 0, 0}), Box({2, 2, 2}), At(),
     true},
    {"an upright capsule above a box, by its cap", Capsule(0.5f, 2, ALONG_Y), At({0, 2.05f, 0}),
     Box({2, 2, 2}), At(), false},
    {"a lying capsule across a box's top edge", Capsule(0.3f, 6, ALONG_X), At({0, 1.2f, 1.2f}),
     Box({2, 2, 2}), At(), true},
    {"parallel capsules side by side", Capsule(0.5f, 2, ALONG_Y), At(), Capsule(0.5f, 2, ALONG_Y),
     At({0.99f, 0, 0}), true},
    {"a capsule's end sphere past a sphere", Capsule(0.5f, 3, ALONG_Y), At(), Sphere(0.5f), At({0, 2.6f, 0}),
     false},
};

// GoogleTest finds this by argument lookup and prints the case's name in its messages instead of
// the raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << c.name;
}

class ColliderShapeTest : public ::testing::TestWithParam<ShapeCase> {
  protected:
    // The engine owns the object. The pose is set before the collider is added, and the collider
    // is returned through its base type, so the test need not know which shape it got.
    engine::Collider& Make(const Shape& shape, const Pose& pose) {
        engine::GameObject& o = _engine->CreateObject("shape");
        o.GetTransform().SetPosition(pose.position);
        o.GetTransform().SetEulerAngles(pose.euler);
        o.GetTransform().SetLocalScale(pose.scale);
        shape(o);
        return *o.GetComponent<engine::Collider>();
    }

    TestEngine _engine;
};

TEST_P(ColliderShapeTest, OverlapsAsTheShapesLie) {
    const ShapeCase& c = GetParam();
    engine::Collider& a = Make(c.a, c.poseA);
    engine::Collider& b = Make(c.b, c.poseB);
    EXPECT_EQ(engine::Overlaps(a.Shape(), b.Shape()), c.overlaps);
    EXPECT_EQ(engine::Overlaps(b.Shape(), a.Shape()), c.overlaps);
    if (c.overlaps) {
        // This holds one way only: the sphere near the box corner has overlapping bounds although
        // the shapes are apart.
        EXPECT_TRUE(a.Shape().Bounds().Overlaps(b.Shape().Bounds())) << "the bounds hold the shapes";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ColliderShapeTest, ::testing::ValuesIn(SHAPE_CASES), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name) {
        // GoogleTest refuses spaces and punctuation in test names. The cast matters because
        // isalnum is undefined for negative char values.
        ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    }
    return name;
});

} // namespace
