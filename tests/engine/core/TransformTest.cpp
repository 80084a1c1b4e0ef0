/*
 * Checks euler angles, point mapping through a transform hierarchy, and the order of siblings
 * under a parent. The rotation tests are pure arithmetic, while the others build real objects in a
 * fresh TestEngine, so no objects carry over between cases. Point cases describe a chain of poses
 * and are checked from local to world and back. Sibling cases read the resulting order from the
 * parent's child list as a string of one-letter names.
 */
#include "engine/core/Transform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::Quaternion;
using engine::Vector3;

// The tolerance is absolute and applies to each component. Failures point at these lines, so the
// looping tests add a SCOPED_TRACE to tell which case broke.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// fmod keeps the sign of its first argument, so a turn is added before the remainder is taken: -20
// becomes 340, and 350 goes through 710 back to 350. This holds for inputs from -360 up.
float Wrap(float degrees) {
    return std::fmod(degrees + 360, 360.0f);
}

// Away from the poles the angles come back as given, wrapped into [0, 360).
TEST(EulerTest, AnglesSurviveARoundTripThroughARotation) {
    // The first angle is the pitch and must stay off plus or minus 90, where yaw and roll are no
    // longer separate. 300 qualifies because it is the same as -60.
    const Vector3 angles[] = {{0, 0, 0},      {30, 45, 60}, {10, 200, 350},
                              {-20, -90, 15}, {80, 10, 20}, {300, 5, 179}};
    for (Vector3 a : angles) {
        SCOPED_TRACE(testing::Message() << a.x << " " << a.y << " " << a.z);
        ExpectNear(Quaternion::Euler(a).EulerAngles(), {Wrap(a.x), Wrap(a.y), Wrap(a.z)});
    }
}

// Roll about z first, then pitch about x, then yaw about y: two quarter turns tell the orders apart.
TEST(EulerTest, RollIsAppliedFirstThenPitchThenYaw) {
    struct Case {
        Vector3 angles, vector, expected;
    };
    // The last two cases fix the order. With {90, 90, 0}, pitch turns forward to down and yaw
    // leaves it there; yaw first would end at right. With {90, 0, 90}, roll turns right to up and
    // pitch turns that to forward; pitch first would end at up.
    const Case cases[] = {{{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
                          {{90, 0, 0}, Vector3::Forward(), -Vector3::Up()},
                          {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
                          {{90, 90, 0}, Vector3::Forward(), -Vector3::Up()},
                          {{90, 0, 90}, Vector3::Right(), Vector3::Forward()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angles.x << " " << c.angles.y << " " << c.angles.z);
        ExpectNear(Quaternion::Euler(c.angles) * c.vector, c.expected);
    }
}

struct Pose {
    Vector3 position, euler, scale;
};

struct PointCase {
    const char* name;
    std::vector<Pose> chain; // from the root down to the transform that maps the point
    Vector3 local, world;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const PointCase& c, std::ostream* os) {
    *os << c.name;
}

class TransformPointTest : public ::testing::TestWithParam<PointCase> {};

// Each transform scales, then rotates, then moves the point into its parent's space, so a parent's
// scale applies along the parent's axes, not along the child's.
TEST_P(TransformPointTest, MapsThroughEveryAncestorInTurn) {
    const PointCase& c = GetParam();
    TestEngine engine;
    engine::Transform* leaf = nullptr;
    // The null leaf makes the first pose a root; each later object is created under the one before
    // it.
    for (const Pose& pose : c.chain) {
        leaf = &engine->CreateObject("link", nullptr, leaf).GetTransform();
        leaf->SetLocalPosition(pose.position);
        leaf->SetLocalEulerAngles(pose.euler);
        leaf->SetLocalScale(pose.scale);
    }
    ExpectNear(leaf->TransformPoint(c.local), c.world);
    // The way back divides by the scales, so a case must not use a zero scale.
    ExpectNear(leaf->InverseTransformPoint(c.world), c.local);
    // A world position has to be converted into the parent's space before it is stored, which the
    // chains with scaled or rotated parents put to the test.
    leaf->SetPosition(c.world);
    ExpectNear(leaf->Position(), c.world);
}

// ThreeLevels, from the leaf up: (1, 0, 0) doubles to (2, 0, 0), the roll and offset give (1, 2,
// 0), and the root's scale and offset give (1, 7, 0). In ScaledParentRotatedChild the yaw yields
// (0, 0, -1), which the parent's x scale of 2 leaves alone, hence z is -1 and not -2.
INSTANTIATE_TEST_SUITE_P(
    Chains, TransformPointTest,
    ::testing::Values(PointCase{"Root", {{{1, 2, 3}, {0, 90, 0}, {2, 1, 1}}}, {1, 0, 0}, {1, 2, 1}},
                      PointCase{"ScaledParentRotatedChild",
                                {{{5, 0, 0}, {0, 0, 0}, {2, 1, 1}}, {{0, 0, 0}, {0, 90, 0}, {1, 1, 1}}},
                                {1, 0, 0},
                                {5, 0, -1}},
                      PointCase{"RotatedParentScaledChild",
                                {{{0, 0, 0}, {0, 90, 0}, {1, 1, 1}}, {{0, 0, 1}, {0, 0, 0}, {1, 1, 3}}},
                                {0, 0, 1},
                                {4, 0, 0}},
                      PointCase{"ThreeLevels",
                                {{{0, 1, 0}, {0, 0, 0}, {1, 3, 1}},
                                 {{1, 0, 0}, {0, 0, 90}, {1, 1, 1}},
                                 {{0, 0, 0}, {0, 0, 0}, {2, 2, 2}}},
                                {1, 0, 0},
                                {1, 7, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct SiblingCase {
    const char* name;
    int moved;
    int index; // INT_MIN: made the last sibling
    std::string order;
};

// Four children "abcd" of one parent; one of them is moved.
TEST(SiblingIndexTest, AChildMovesToItsIndexAndTheOthersKeepTheirOrder) {
    // The index counts places after the move and is clamped to the ends: 9 puts "b" last and -1
    // puts "d" first. Since -1 is a case of its own, INT_MIN serves as the marker.
    const SiblingCase cases[] = {{"to the front", 2, 0, "cabd"},   {"to the back", 0, 3, "bcda"},
                                 {"past the end", 1, 9, "acdb"},   {"below the front", 3, -1, "dabc"},
                                 {"to where it is", 1, 1, "abcd"}, {"made the last", 0, INT_MIN, "bcda"}};
    for (const SiblingCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine engine;
        engine::Transform& parent = engine->CreateObject("parent").GetTransform();
        std::vector<engine::Transform*> children;
        for (const char* name : {"a", "b", "c", "d"}) {
            children.push_back(&engine->CreateObject(name, nullptr, &parent).GetTransform());
        }
        if (c.index == INT_MIN) {
            children[c.moved]->SetAsLastSibling();
        } else {
            children[c.moved]->SetSiblingIndex(c.index);
        }
        std::string order;
        for (engine::Transform* child : parent.Children()) {
            order += child->GetGameObject().Name();
        }
        EXPECT_EQ(order, c.order);
        const std::string& moved = children[c.moved]->GetGameObject().Name();
        // Names are one letter long, so a name's offset in the string equals its sibling index.
        EXPECT_EQ(children[c.moved]->SiblingIndex(), static_cast<int>(order.find(moved)));
    }
}

// Both calls must be harmless without a parent, and the index still reads 0.
TEST(SiblingIndexTest, ARootHasNoSiblingsToMoveAmong) {
    TestEngine engine;
    engine::Transform& root = engine->CreateObject("root").GetTransform();
    root.SetSiblingIndex(3);
    root.SetAsLastSibling();
    EXPECT_EQ(root.SiblingIndex(), 0);
}

} // namespace
