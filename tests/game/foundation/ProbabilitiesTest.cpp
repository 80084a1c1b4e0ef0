/*
 * Checks how weights turn into shares and how a draw turns into an index. Scripted draws go
 * straight to CalculateFullGroupAt, so each expected index can be worked out by hand. The later
 * tests go through GenerateFullGroup with a fixed seed and compare single results, paired results
 * or frequencies.
 */
#include "game/foundation/Utilities/Probabilities.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

struct DrawCase {
    std::vector<float> probs;
    float draw;
    int expected;
};

class ProbabilitiesDrawTest : public ::testing::TestWithParam<DrawCase> {};

// The first index whose running sum reaches the draw wins; past the end the last index does.
TEST_P(ProbabilitiesDrawTest, PicksTheFirstIndexWhoseRunningSumReachesTheDraw) {
    const DrawCase& c = GetParam();
    EXPECT_EQ(Probabilities::CalculateFullGroupAt(c.probs, c.draw), c.expected);
}

// Comparisons with NaN are false, so no running sum built from it reaches a draw and the last
// index is expected.
const float NAN_SHARE = std::nanf("");

// Shares of 0.25, 0.25 and 0.5 have running sums 0.25, 0.5 and 1.0: a draw of 0.25 still belongs
// to index 0, and 0.26 goes to index 1. Shares of 0.2 and 0.2 stop at 0.4, so a draw of 1.0 falls
// to the last index.
INSTANTIATE_TEST_SUITE_P(
    ScriptedDraws, ProbabilitiesDrawTest,
    ::testing::Values(DrawCase{{0.25f, 0.25f, 0.5f}, 0.0f, 0}, DrawCase{{0.25f, 0.25f, 0.5f}, 0.25f, 0},
                      DrawCase{{0.25f, 0.25f, 0.5f}, 0.26f, 1}, DrawCase{{0.25f, 0.25f, 0.5f}, 0.5f, 1},
                      DrawCase{{0.25f, 0.25f, 0.5f}, 0.51f, 2}, DrawCase{{0.25f, 0.25f, 0.5f}, 1.0f, 2},
                      DrawCase{{0.5f, 0.0f, 0.5f}, 0.5f, 0}, DrawCase{{0.5f, 0.0f, 0.5f}, 0.6f, 2},
                      DrawCase{{0.0f, 0.5f, 0.5f}, 0.0f, 0}, DrawCase{{0.0f, 0.5f, 0.5f}, 0.1f, 1},
                      DrawCase{{NAN_SHARE, NAN_SHARE}, 0.3f, 1}, DrawCase{{0.2f, 0.2f}, 1.0f, 1},
                      DrawCase{{}, 0.5f, -1}));

TEST(ProbabilitiesTest, IntWeightsBecomeSharesOfTheirSum) {
    // Vector equality is exact here: 2 of 8 must give the same float as 0.25f, and 2 of 10 the
    // same as 0.2f.
    EXPECT_EQ(Probabilities::ConvertToProbabilities(std::vector<int>{2, 2, 4}),
              (std::vector<float>{0.25f, 0.25f, 0.5f}));
    EXPECT_EQ(Probabilities::ConvertToProbabilities(std::vector<float>{2, 3, 5}),
              (std::vector<float>{0.2f, 0.3f, 0.5f}));
}

TEST(ProbabilitiesTest, AllZeroWeightsPickTheLastIndex) {
    engine::Random random(3);
    EXPECT_EQ(Probabilities::GenerateFullGroup(std::vector<int>{0, 0, 0}, random), 2);
}

TEST(ProbabilitiesTest, EmptyWeightsPickNothing) {
    engine::Random random(3);
    EXPECT_EQ(Probabilities::GenerateFullGroup(std::vector<int>{}, random), -1);
    EXPECT_EQ(Probabilities::GenerateFullGroup(std::vector<float>{}, random), -1);
}

// Float weights summing to one are used as they are; scaled weights give the same choices.
TEST(ProbabilitiesTest, ScaledFloatWeightsChooseAsTheirShares) {
    // Equal seeds give both generators the same draws, so a differing choice can only come from
    // the weights.
    engine::Random shares(11);
    engine::Random scaled(11);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(Probabilities::GenerateFullGroup(std::vector<float>{0.2f, 0.3f, 0.5f}, shares),
                  Probabilities::GenerateFullGroup(std::vector<float>{2, 3, 5}, scaled));
    }
}

TEST(ProbabilitiesTest, WeightsOneOneTwoGiveQuarterQuarterHalf) {
    engine::Random random(5);
    std::array<int, 3> counts{};
    const int draws = 8000;
    for (int i = 0; i < draws; ++i) {
        // at() throws for a result of -1, which becomes a huge index, instead of counting outside
        // the array.
        ++counts.at(Probabilities::GenerateFullGroup(std::vector<int>{1, 1, 2}, random));
    }
    // With 8000 draws the standard deviation of a frequency is below 0.006, so 0.03 leaves over
    // five of them.
    EXPECT_NEAR(counts[0] / float(draws), 0.25f, 0.03f);
    EXPECT_NEAR(counts[1] / float(draws), 0.25f, 0.03f);
    EXPECT_NEAR(counts[2] / float(draws), 0.5f, 0.03f);
}

} // namespace
