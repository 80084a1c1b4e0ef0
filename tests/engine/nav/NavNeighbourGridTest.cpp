/*
 * Checks the neighbour grid against a plain scan over all points. Items are added with their x and
 * z, sorted once, and then queried through a callback that receives item numbers. Clear empties
 * the grid for another round of Add and Sort.
 */
#include "engine/nav/NavNeighbourGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// Points are drawn from -spread to spread on both axes, so the square they fill is twice the
// spread wide.
struct GridCase {
    const char* name;
    float cellSize;
    float spread;
    float range;
};

// Every point within the range is visited exactly once, wherever the points stand: on both sides of
// the origin, far out, or many in few cells whose buckets they share.
TEST(NavNeighbourGridTest, AQueryVisitsEveryPointInRangeOnce) {
    const GridCase cases[] = {
        {"around the origin", 1.5f, 20, 2},
        {"far from the origin", 1.5f, 5000, 300},
        {"packed into few cells", 3, 2, 1},
        {"a range wider than the cells", 0.5f, 10, 4},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixed seed makes a failing case repeat with the same points.
        std::mt19937 random(3);
        std::uniform_real_distribution<float> place(-c.spread, c.spread);
        std::vector<std::pair<float, float>> points(300);
        engine::NavNeighbourGrid grid(c.cellSize);
        for (int i = 0; i < static_cast<int>(points.size()); ++i) {
            points[i] = {place(random), place(random)};
            grid.Add(i, points[i].first, points[i].second);
        }
        grid.Sort();
        for (int q = 0; q < 50; ++q) {
            float x = place(random);
            float z = place(random);
            std::vector<int> visits(points.size(), 0);
            grid.Query(x, z, c.range, [&](int item) { ++visits[item]; });
            for (std::size_t i = 0; i < points.size(); ++i) {
                // The range is measured on each axis, so it is a square: with range 2, a point 1.9
                // away on both axes counts although it is about 2.7 away.
                bool inRange =
                    std::abs(points[i].first - x) <= c.range && std::abs(points[i].second - z) <= c.range;
                // A point outside the range may still be visited, but no more than once; only
                // points inside must be.
                ASSERT_LE(visits[i], 1) << "point " << i;
                if (inRange) {
                    ASSERT_EQ(visits[i], 1) << "point " << i;
                }
            }
        }
    }
}

TEST(NavNeighbourGridTest, AClearedGridFindsOnlyThePointsAddedSince) {
    engine::NavNeighbourGrid grid(1);
    std::vector<int> found;
    grid.Query(0, 0, 5, [&](int item) { found.push_back(item); });
    EXPECT_TRUE(found.empty()) << "never sorted";
    grid.Add(1, 0.5f, 0.5f);
    grid.Sort();
    grid.Clear();
    // Point 1 was also within the last query's range, so it would show up if Clear had left it
    // behind.
    grid.Add(2, -0.5f, 0.5f);
    grid.Sort();
    grid.Query(0, 0, 1, [&](int item) { found.push_back(item); });
    EXPECT_EQ(found, std::vector<int>{2});
}

} // namespace
