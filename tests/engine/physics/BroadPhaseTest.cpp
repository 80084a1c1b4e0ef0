/*
 * Checks the broad phase against a brute-force search over randomly placed boxes. Both sides are
 * turned into sets of pairs with the smaller number first, so the order in which pairs are found
 * does not matter. One test fills a new broad phase for each kind of field, another keeps one
 * alive through many rounds of changes, and the last leaves an item without a box. The tests keep
 * bounds and triggers in parallel arrays whose indices must stay equal to the item numbers in the
 * broad phase.
 */
#include "engine/physics/BroadPhase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <set>

namespace {

using engine::Aabb;
using Pair = engine::BroadPhase::Pair;

// Puts the smaller number first, so (7, 3) becomes (3, 7), and fails the test when a pair comes
// twice, also when it comes once each way round.
std::set<Pair> Sorted(const std::vector<Pair>& pairs) {
    std::set<Pair> set;
    for (auto [a, b] : pairs) {
        EXPECT_TRUE(set.insert({std::min(a, b), std::max(a, b)}).second)
            << "pair " << a << "-" << b << " twice";
    }
    return set;
}

// The reference answer: compares each box with the ones after it, which gives pairs with the
// smaller number first as Sorted does. Two boxes that are both no triggers are left out even if
// they overlap.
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

// Brings the broad phase to hold exactly these boxes, item for item.
void SetAll(engine::BroadPhase& phase, const std::vector<Aabb>& bounds,
            const std::vector<std::uint8_t>& triggers) {
    // Items are only added here, so the phase must not already hold more than the given boxes.
    while (phase.Count() < bounds.size()) {
        phase.Add();
    }
    for (std::uint32_t i = 0; i < bounds.size(); ++i) {
        phase.Set(i, bounds[i], triggers[i] != 0);
    }
}

std::set<Pair> Found(engine::BroadPhase& phase) {
    std::vector<Pair> found;
    phase.FindPairs(found);
    return Sorted(found);
}

// Takes half sizes: a box at x 1 with half 2 spans x from -1 to 3.
Aabb BoxAt(engine::Vector3 at, engine::Vector3 half) {
    return {at - half, at + half};
}

TEST(BroadPhaseTest, FindsEveryOverlapWithATriggerOnce) {
    std::mt19937 random(3);
    for (const Field& f : FIELDS) {
        engine::BroadPhase phase;
        std::uniform_real_distribution<float> place(-f.side / 2, f.side / 2);
        std::uniform_real_distribution<float> size(0.1f, f.largest);
        std::vector<Aabb> bounds;
        std::vector<std::uint8_t> triggers;
        for (int i = 0; i < f.count; ++i) {
            // Heights are spread over a tenth of the side, which keeps the boxes in a flat layer
            // where many overlap.
            engine::Vector3 at{place(random), place(random) * 0.1f, place(random)};
            // Only the field of boxes on the cell lines has 4 as its largest size. Its centres
            // snap to multiples of 4: 5.3 / 4 rounds to 1 and gives 4.
            if (f.largest == 4) {
                at = {std::round(at.x / 4) * 4, 0, std::round(at.z / 4) * 4};
            }
            bounds.push_back(BoxAt(at, {size(random) / 2, size(random) / 2, size(random) / 2}));
            triggers.push_back(random() % 4 == 0);
        }
        if (f.farBox) {
            // At 1e7 neighbouring floats are 1 apart, so the box keeps its width of 1.
            bounds.push_back({{1e7f, 0, 1e7f}, {1e7f + 1, 1, 1e7f + 1}});
            triggers.push_back(1);
        }
        float nan = std::numeric_limits<float>::quiet_NaN();
        // A trigger whose box has a NaN edge goes in with each field, so the search has to cope
        // with it among ordinary boxes.
        bounds.push_back({{nan, 0, 0}, {1, 1, 1}});
        triggers.push_back(1);
        SetAll(phase, bounds, triggers);
        EXPECT_EQ(Found(phase), EveryOverlap(bounds, triggers)) << f.name;
    }
}

// The grid is kept between searches: boxes that walk a little, jump across the floor or out of the
// grid, grow, turn into triggers and back, lose their box or leave (the last box taking the number of
// the removed one) must still be found as a fresh search would find them.
TEST(BroadPhaseTest, KeepsFindingEveryOverlapAsBoxesMoveChangeAndLeave) {
    std::mt19937 random(9);
    std::uniform_real_distribution<float> place(-15, 15);
    std::uniform_real_distribution<float> step(-0.3f, 0.3f);
    std::uniform_real_distribution<float> size(0.2f, 3);
    std::uniform_int_distribution<int> change(0, 99);
    std::vector<Aabb> bounds;
    std::vector<std::uint8_t> triggers;
    auto fresh = [&] {
        engine::Vector3 at{place(random), 0, place(random)};
        // All boxes start at the same height, so whether they overlap is decided on x and z.
        return BoxAt(at, {size(random) / 2, 1, size(random) / 2});
    };
    for (int i = 0; i < 300; ++i) {
        bounds.push_back(fresh());
        triggers.push_back(random() % 4 == 0);
    }
    engine::BroadPhase phase;
    SetAll(phase, bounds, triggers);
    ASSERT_EQ(Found(phase), EveryOverlap(bounds, triggers));
    for (int round = 0; round < 40; ++round) {
        for (std::uint32_t i = 0; i < bounds.size(); ++i) {
            // Of 100 rolls, 30 walk a little, 3 jump to a new box, 1 moves far off, 2 grow, 2
            // switch the trigger flag and 1 loses its box.
            int roll = change(random);
            engine::Vector3 by{step(random), 0, step(random)};
            if (roll < 30) {
                bounds[i] = {bounds[i].min + by, bounds[i].max + by};
            } else if (roll < 33) {
                bounds[i] = fresh();
            } else if (roll < 34) {
                engine::Vector3 away{place(random) * 20, 0, place(random) * 20};
                bounds[i] = {bounds[i].min + away, bounds[i].max + away};
            } else if (roll < 36) {
                // Only the far corner moves, so the box stays anchored at its min and becomes more
                // than 40 wide.
                bounds[i].max = bounds[i].max + engine::Vector3{40, 0, 40};
            } else if (roll < 38) {
                triggers[i] = !triggers[i];
            } else if (roll < 39) {
                // Adding to NaN gives NaN, so later walks keep the box lost; only a fresh box
                // brings it back.
                bounds[i].min.x = std::numeric_limits<float>::quiet_NaN();
            } else {
                // The other 61 rolls skip Set, so the phase must remember these boxes from earlier
                // rounds.
                continue;
            }
            phase.Set(i, bounds[i], triggers[i] != 0);
        }
        for (int leaving = 0; leaving < 5; ++leaving) {
            auto i = static_cast<std::uint32_t>(random() % bounds.size());
            phase.RemoveSwap(i);
            // Mirrors RemoveSwap: with 300 items, removing 12 turns item 299 into item 12. Without
            // the same swap here the numbers of the two sides would drift apart.
            bounds[i] = bounds.back();
            triggers[i] = triggers.back();
            bounds.pop_back();
            triggers.pop_back();
        }
        for (int joining = 0; joining < 4; ++joining) {
            // The new item gets the highest number, which matches the index of the box pushed
            // next.
            phase.Add();
            bounds.push_back(fresh());
            triggers.push_back(random() % 4 == 0);
            phase.Set(static_cast<std::uint32_t>(bounds.size() - 1), bounds.back(), triggers.back() != 0);
        }
        ASSERT_EQ(Found(phase), EveryOverlap(bounds, triggers)) << "round " << round;
    }
}

TEST(BroadPhaseTest, AnItemWithoutABoxYetOverlapsNothing) {
    engine::BroadPhase phase;
    phase.Add();
    phase.Add();
    // Item 0 has been added but never set, so even a huge trigger around the origin must not pair
    // with it.
    phase.Set(1, BoxAt({0, 0, 0}, {100, 100, 100}), true);
    EXPECT_TRUE(Found(phase).empty());
    EXPECT_EQ(phase.TriggerCount(), 1u);
}

} // namespace
