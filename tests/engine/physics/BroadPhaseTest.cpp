#include "engine/physics/BroadPhase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <set>

namespace {

using engine::Aabb;
using Pair = engine::BroadPhase::Pair;

std::set<Pair> Sorted(const std::vector<Pair>& pairs) {
    std::set<Pair> set;
    for (auto [a, b] : pairs) {
        EXPECT_TRUE(set.insert({std::min(a, b), std::max(a, b)}).second)
            << "pair " << a << "-" << b << " twice";
    }
    return set;
}

std::set<Pair> EveryOverlap(const std::vector<Aabb>& bounds, const std::vector<std::uint8_t>& triggers) {
    std::set<Pair> set;
    for (std::uint32_t i = 0; i < bounds.size(); ++i) {
        for (std::uint32_t j = i + 1; j < bounds.size(); ++j) {
            if ((triggers[i] || triggers[j]) && bounds[i].Overlaps(bounds[j])) {
                set.insert({i, j});
            }
        }
    }
    return set;
}

struct Field {
    const char* name;
    float side;
    float largest;
    int count;
    bool farBox;
};

// Crowded and sparse floors, boxes from a coin to a hall, some too large for the grid's cells, and
// some far from the rest so that the cells must widen.
const Field FIELDS[] = {
    {"a crowded shop floor", 30, 3, 400, false},
    {"a sparse level", 400, 2, 300, false},
    {"a box far away from the others", 30, 3, 400, true},
    {"boxes larger than the grid's cells", 60, 80, 200, false},
    {"boxes on the cell lines", 16, 4, 200, false},
};

TEST(BroadPhaseTest, FindsEveryOverlapWithATriggerOnce) {
    std::mt19937 random(3);
    engine::BroadPhase phase;
    for (const Field& f : FIELDS) {
        std::uniform_real_distribution<float> place(-f.side / 2, f.side / 2);
        std::uniform_real_distribution<float> size(0.1f, f.largest);
        std::vector<Aabb> bounds;
        std::vector<std::uint8_t> triggers;
        for (int i = 0; i < f.count; ++i) {
            engine::Vector3 at{place(random), place(random) * 0.1f, place(random)};
            if (f.largest == 4) {
                at = {std::round(at.x / 4) * 4, 0, std::round(at.z / 4) * 4};
            }
            engine::Vector3 half{size(random) / 2, size(random) / 2, size(random) / 2};
            bounds.push_back({at - half, at + half});
            triggers.push_back(random() % 4 == 0);
        }
        if (f.farBox) {
            bounds.push_back({{1e7f, 0, 1e7f}, {1e7f + 1, 1, 1e7f + 1}});
            triggers.push_back(1);
        }
        float nan = std::numeric_limits<float>::quiet_NaN();
        bounds.push_back({{nan, 0, 0}, {1, 1, 1}});
        triggers.push_back(1);
        std::vector<Pair> found;
        phase.FindPairs(bounds, triggers, found);
        EXPECT_EQ(Sorted(found), EveryOverlap(bounds, triggers)) << f.name;
    }
}

} // namespace
