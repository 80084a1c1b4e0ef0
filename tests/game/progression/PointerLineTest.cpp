/*
 * Checks the geometry of the pointer's line without a scene: fixed corner lists go into the static
 * functions of PointerLine, and the results are compared with points and steps worked out by hand.
 * Grown cuts a path at a given length, Distinct and Length ignore corners that repeat, and
 * ScrollStep turns a frame time and the steering into a scroll step.
 */
#include "game/progression/pointers/PointerLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Vector3;
using Points = std::vector<Vector3>;

void ExpectPoints(const Points& actual, const Points& expected) {
    // A wrong count leaves the helper here, so the loop below does not index past the end of the
    // shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5);
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5);
        EXPECT_NEAR(actual[i].z, expected[i].z, 1e-5);
    }
}

const Points STRAIGHT{{0, 0, 0}, {10, 0, 0}};
// The segments are 4, 6 and 4 long. A length of 12 uses up 4 and 6 and leaves 2 on the last one,
// which ends at (6, 0, 6).
const Points BENT{{0, 0, 0}, {4, 0, 0}, {4, 0, 6}, {8, 0, 6}};

TEST(PointerLineTest, TheLineGrowsAlongThePathAndStopsInsideTheRightSegment) {
    struct Case {
        const char* name;
        Points corners;
        float length;
        Points drawn;
    };
    // At length 0 a path with two corners still gives two equal points, while a single corner
    // gives one and no corner gives none.
    const Case cases[] = {
        {"nothing drawn yet", STRAIGHT, 0, {{0, 0, 0}, {0, 0, 0}}},
        // Half of the growing time on a path of 10.
        {"half of a straight path", STRAIGHT, 5, {{0, 0, 0}, {5, 0, 0}}},
        {"a whole straight path", STRAIGHT, 10, STRAIGHT},
        {"beyond the end", STRAIGHT, 12, STRAIGHT},
        {"inside the first segment", BENT, 3, {{0, 0, 0}, {3, 0, 0}}},
        {"at the first corner", BENT, 4, {{0, 0, 0}, {4, 0, 0}}},
        {"inside the second segment", BENT, 7, {{0, 0, 0}, {4, 0, 0}, {4, 0, 3}}},
        {"inside the last segment", BENT, 12, {{0, 0, 0}, {4, 0, 0}, {4, 0, 6}, {6, 0, 6}}},
        {"a single corner", {{2, 0, 2}}, 3, {{2, 0, 2}}},
        {"no corner", {}, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectPoints(PointerLine::Grown(c.corners, c.length), c.drawn);
    }
}

TEST(PointerLineTest, CornersThatRepeatTheOneBeforeAddNoSegment) {
    const Points repeated{{0, 0, 0}, {0, 0, 0}, {4, 0, 0}, {4, 0, 0}, {4, 0, 6}};
    ExpectPoints(PointerLine::Distinct(repeated), {{0, 0, 0}, {4, 0, 0}, {4, 0, 6}});
    EXPECT_FLOAT_EQ(PointerLine::Length(repeated), 10);
    // Lengths 0, 4 and 10 fall on corners, 2 and 7 inside segments. A division by the length of a
    // repeated corner's segment would show up as NaN.
    for (float length : {0.0f, 2.0f, 4.0f, 7.0f, 10.0f}) {
        SCOPED_TRACE(length);
        for (const Vector3& point : PointerLine::Grown(repeated, length)) {
            EXPECT_FALSE(std::isnan(point.x) || std::isnan(point.y) || std::isnan(point.z));
        }
    }
    ExpectPoints(PointerLine::Grown(repeated, 7), {{0, 0, 0}, {4, 0, 0}, {4, 0, 3}});
    ExpectPoints(PointerLine::Grown({{1, 0, 1}, {1, 0, 1}}, 0), {{1, 0, 1}});
}

TEST(PointerLineTest, TheScrollSpeedsUpWalkingAwayFromTheNextCornerAndSlowsWalkingTowardsIt) {
    constexpr float DT = 0.1f;
    constexpr float MAGNITUDE = 0.5f;
    const float diagonal = std::sqrt(0.5f);
    struct Case {
        const char* name;
        bool active;
        Vector3 direction;
        Points corners;
        float step;
    };
    // Towards the corner the step is 0.1 - 0.05 / 1.5, about 0.067; away it is 0.1 + 0.05 / 1.25 =
    // 0.14. At 45 degrees the added part shrinks by 0.707, to about 0.128 in total.
    const Case cases[] = {
        {"not steering", false, {1, 0, 0}, STRAIGHT, DT},
        {"towards the corner", true, {1, 0, 0}, STRAIGHT, DT + DT * MAGNITUDE / -1.5f},
        {"away from the corner", true, {-1, 0, 0}, STRAIGHT, DT + DT * MAGNITUDE / 1.25f},
        {"away at an angle",
         true,
         {-diagonal, 0, diagonal},
         STRAIGHT,
         DT + diagonal * DT * MAGNITUDE / 1.25f},
        {"across the path", true, {0, 0, 1}, STRAIGHT, DT},
        {"a single corner", true, {-1, 0, 0}, {{10, 0, 0}}, DT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointerSteering steering;
        steering.active = c.active;
        steering.direction = c.direction;
        steering.magnitude = MAGNITUDE;
        steering.heading = c.direction;
        EXPECT_NEAR(PointerLine::ScrollStep(DT, c.corners, steering), c.step, 1e-6);
    }
}

} // namespace
