/*
 * Builds position lists from transforms in a test engine and checks how GetPosition and
 * AddPosition work together. In the plain list, taking a point removes it from the front and
 * adding one puts it at the end, so points go round as in a queue; the random list gives up its
 * points in no fixed order. Points are compared by address, so it does not matter that they all
 * sit at the same place.
 */
#include "game/progression/bonus/AvailablePositions.h"
#include "engine/core/Transform.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

class AvailablePositionsTest : public ::testing::Test {
  protected:
    engine::Transform& Point(engine::Vector3 at = {}) {
        engine::Transform& point = _engine->CreateObject("point").GetTransform();
        point.SetPosition(at);
        return point;
    }
    template <class T> T& Fill(std::vector<engine::Transform*> points) {
        T& positions = *_engine->CreateObject("positions").AddComponent<T>();
        for (engine::Transform* point : points) {
            positions.AddPosition(point);
        }
        return positions;
    }

    TestEngine _engine;
};

TEST_F(AvailablePositionsTest, PointsGivenOutAndReturnedRotate) {
    engine::Transform& a = Point();
    engine::Transform& b = Point();
    engine::Transform& c = Point();
    auto& positions = Fill<AvailablePositions>({&a, &b, &c});
    EXPECT_EQ(positions.GetPosition(), &a);
    EXPECT_EQ(positions.GetPosition(), &b);
    positions.AddPosition(&a);
    positions.AddPosition(&b);
    // From a, b, c the two takes leave c alone, and giving a and b back appends them, hence c, a,
    // b.
    EXPECT_EQ(positions.Positions(), (std::vector<engine::Transform*>{&c, &a, &b}));
}

TEST_F(AvailablePositionsTest, AnEmptyListGivesNoPoint) {
    EXPECT_EQ(Fill<AvailablePositions>({}).GetPosition(), nullptr);
    EXPECT_EQ(Fill<RandomAvailablePositions>({}).GetPosition(), nullptr);
    EXPECT_EQ(Fill<ClosestAvailablePositions>({}).GetPosition(), nullptr);
}

TEST_F(AvailablePositionsTest, RandomPointsAreEachGivenOnce) {
    engine::Transform& a = Point();
    engine::Transform& b = Point();
    engine::Transform& c = Point();
    auto& positions = Fill<RandomAvailablePositions>({&a, &b, &c});
    std::vector<engine::Transform*> given;
    for (int i = 0; i < 3; ++i) {
        given.push_back(positions.GetPosition());
    }
    // The draw order is random, so both sides are sorted by address before they are compared. A
    // point given twice would still make them differ.
    std::sort(given.begin(), given.end());
    std::vector<engine::Transform*> all = {&a, &b, &c};
    std::sort(all.begin(), all.end());
    EXPECT_EQ(given, all);
    EXPECT_TRUE(positions.Positions().empty());
}

} // namespace
