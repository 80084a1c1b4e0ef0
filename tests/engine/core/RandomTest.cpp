/*
 * Checks the generator's integer, float and sphere draws for their bounds, and an engine's
 * generator for repeatable sequences. The range tests build a generator with a fixed seed and draw
 * DRAWS times, so a pass or failure repeats from run to run; RangeAt is tested apart, with the
 * unit draw given by hand. The seed test goes through a whole engine and compares two lists of
 * draws.
 */
#include "engine/core/Random.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr int DRAWS = 2000;

// The bounds are the values expected to come up, both included: Range(0, 10) leaves out its top
// and so has highest 9. An empty or reversed range gives its first argument every time, as in
// Range(7, 2), which yields 7.
struct IntegerCase {
    const char* name;
    std::function<int(engine::Random&)> draw;
    int lowest;
    int highest;
};

// GoogleTest finds this by argument lookup and prints the case name in place of the raw bytes.
void PrintTo(const IntegerCase& c, std::ostream* os) {
    *os << c.name;
}

class IntegerRangeTest : public ::testing::TestWithParam<IntegerCase> {};

// Every value of a small range turns up in a few thousand draws, and none outside it.
TEST_P(IntegerRangeTest, DrawsEveryValueOfTheRangeAndNoOther) {
    const IntegerCase& c = GetParam();
    engine::Random random(7);
    std::set<int> seen;
    for (int i = 0; i < DRAWS; ++i) {
        seen.insert(c.draw(random));
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(*seen.begin(), c.lowest);
    EXPECT_EQ(*seen.rbegin(), c.highest);
    // With both ends seen, the count rules out gaps: 0 to 9 must give 9 - 0 + 1 = 10 distinct
    // values.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.highest - c.lowest + 1)) << "a value never came";
}

// RangeInclusive(INT_MAX - 1, INT_MAX) cannot be turned into a Range with the top plus one, since
// INT_MAX + 1 overflows an int.
INSTANTIATE_TEST_SUITE_P(
    Ranges, IntegerRangeTest,
    ::testing::Values(
        IntegerCase{"ExcludesTheTop", [](engine::Random& r) { return r.Range(0, 10); }, 0, 9},
        IntegerCase{"Negative", [](engine::Random& r) { return r.Range(-3, 3); }, -3, 2},
        IntegerCase{"Empty", [](engine::Random& r) { return r.Range(5, 5); }, 5, 5},
        IntegerCase{"Reversed", [](engine::Random& r) { return r.Range(7, 2); }, 7, 7},
        IntegerCase{"Inclusive", [](engine::Random& r) { return r.RangeInclusive(1, 6); }, 1, 6},
        IntegerCase{"InclusiveReversed", [](engine::Random& r) { return r.RangeInclusive(4, 2); }, 4, 4},
        IntegerCase{"InclusiveAtTheTopOfInt",
                    [](engine::Random& r) { return r.RangeInclusive(INT_MAX - 1, INT_MAX); }, INT_MAX - 1,
                    INT_MAX},
        IntegerCase{"AtTheBottomOfInt", [](engine::Random& r) { return r.Range(INT_MIN, INT_MIN + 2); },
                    INT_MIN, INT_MIN + 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Between two neighbouring floats every draw lands on one end or the other, so both ends come up.
TEST(RandomTest, FloatDrawsStayInTheirRangeAndReachBothEnds) {
    engine::Random random(3);
    const float low = 1.0f;
    const float high = std::nextafter(1.0f, 2.0f);
    std::set<float> ends;
    for (int i = 0; i < DRAWS; ++i) {
        float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        float r = random.Range(-2.5f, 4.0f);
        ASSERT_GE(r, -2.5f);
        ASSERT_LE(r, 4.0f);
        ends.insert(random.Range(low, high));
    }
    EXPECT_EQ(ends, (std::set<float>{low, high}));
}

// Ranges where min + (max - min) rounds past max: a unit draw of exactly 1 lands on max, 0 on min.
TEST(RandomTest, AFloatRangeMeetsItsEndsExactlyAndNeverPassesThem) {
    const std::pair<float, float> ranges[] = {
        {-2.5f, 0.7f}, {10.1f, 2.2f}, {3.3f, 0.3f}, {0.3f, 0.123f}, {0, 1}};
    for (auto [min, max] : ranges) {
        SCOPED_TRACE(testing::Message() << min << " to " << max);
        EXPECT_EQ(engine::Random::RangeAt(min, max, 1), max);
        EXPECT_EQ(engine::Random::RangeAt(min, max, 0), min);
        float nearTop = engine::Random::RangeAt(min, max, std::nextafter(1.0f, 0.0f));
        // Some ranges are reversed, such as 10.1 to 2.2, so the bounds are sorted before
        // comparing.
        EXPECT_LE(nearTop, std::max(min, max));
        EXPECT_GE(nearTop, std::min(min, max));
    }
}

TEST(RandomTest, SpherePointsLieOnOrInsideTheUnitSphere) {
    engine::Random random(5);
    for (int i = 0; i < DRAWS; ++i) {
        // The slack covers float rounding in the vector and its length.
        EXPECT_NEAR(random.OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
        EXPECT_LE(random.InsideUnitSphere().Magnitude(), 1.0f + 1e-5f);
    }
}

// The draws of an engine's one generator, seeded from its options.
std::vector<float> Draws(std::uint32_t seed) {
    TestEngine engine({{}, seed});
    engine::Random& random = engine->GetRandom();
    std::vector<float> draws;
    // Three kinds of draw take turns on the one generator, so the 150 values also show that mixing
    // them keeps the sequence repeatable.
    for (int i = 0; i < 50; ++i) {
        draws.push_back(random.Value());
        draws.push_back(static_cast<float>(random.Range(0, 1000)));
        draws.push_back(random.InsideUnitSphere().x);
    }
    return draws;
}

TEST(RandomTest, TheSameSeedGivesTheSameDrawsAndAnotherSeedOthers) {
    EXPECT_EQ(Draws(11), Draws(11));
    EXPECT_NE(Draws(11), Draws(12));
}

} // namespace
