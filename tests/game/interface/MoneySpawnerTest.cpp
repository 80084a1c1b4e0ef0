/*
 * Checks the icons that fly to the money counter when a reward is paid: how many there are, where
 * they start, when they land and how the counter answers. The fixture loads the scene and gives
 * access to the icons in flight; a test asks for a reward, then steps frames and reads positions,
 * or listens to the landing event. The burst starts a frame after the request, so nothing can be
 * seen before the first step.
 */
#include "game/progression/RewardFixture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

TEST(MoneySpawnerIcons, AnAmountFliesItsRoundedValueInIconsUpToTheMost) {
    struct Case {
        float amount;
        int icons;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Halves round to the even neighbour: 0.5 gives 0, 1.5 and 2.5 both give 2, and 3.5 gives 4.
    // The result is then held between 0 and the limit of 10, and a value that is not a number
    // gives no icons.
    for (Case c : {Case{0, 0}, Case{0.4f, 0}, Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2}, Case{3.5f, 4},
                   Case{10, 10}, Case{11, 10}, Case{1e9f, 10}, Case{-1, 0}, Case{nan, 0}}) {
        EXPECT_EQ(MoneySpawner::IconCount(c.amount, 10), c.icons) << c.amount;
    }
}

class MoneySpawnerTest : public RewardFixture {
  protected:
    // Distance in pixels of a 1280 × 720 screen.
    static float Pixels(engine::Vector3 a, engine::Vector3 b) {
        // Positions are shares of the screen, so a difference of 0.1 in x counts as 128 pixels.
        // Depth is ignored.
        return std::hypot((a.x - b.x) * MoneySpawner::REFERENCE_WIDTH,
                          (a.y - b.y) * MoneySpawner::REFERENCE_HEIGHT);
    }
};

TEST_F(MoneySpawnerTest, IconsStartAtTheGivenPointOrTheSpawnPointAndScatterWithinTheirReach) {
    struct Case {
        const char* name;
        bool fromPlate;
        engine::Vector3 start;
    };
    for (Case c : {Case{"no start point", false, CENTRE}, Case{"from the plate", true, PLATE}}) {
        SCOPED_TRACE(c.name);
        LoadRewards();
        Rewards().SpawnReward(10, 1, c.fromPlate ? &Plate() : nullptr);
        EXPECT_TRUE(Flying().empty()) << "the burst waits a frame";
        Step();
        ASSERT_EQ(Flying().size(), 10u);
        for (const engine::Transform* icon : Flying()) {
            EXPECT_LT(Pixels(icon->Position(), c.start), 1e-3f);
            EXPECT_EQ(icon->LocalScale(), engine::Vector3::One()) << "as large as their parent makes them";
        }
        Step(17);
        float farthest = 0;
        for (const engine::Transform* icon : Flying()) {
            const float reach = Pixels(icon->Position(), c.start);
            // Half a pixel of slack covers rounding in the positions.
            EXPECT_LE(reach, MoneySpawner::SCATTER + 0.5f);
            farthest = std::max(farthest, reach);
        }
        EXPECT_GT(farthest, 20) << "the scatter counts pixels, not screens";
        // Lets the icons land before the next case loads the scene again.
        Step(SETTLE_FRAMES);
    }
}

// One frame, the scatter's 0.3 s and a flight of 0.6 to 1 s; the waits end on whole frames.
TEST_F(MoneySpawnerTest, IconsLandInTheCounterBetweenNineTenthsAndThirteenTenthsOfASecondAfterTheRequest) {
    LoadRewards();
    // Captured by reference, so each landing is stamped with the frame the loop below is in.
    int frame = 0;
    std::vector<float> landings;
    float missed = 0;
    Icons().FinishedFlyEvent.Subscribe([&] {
        landings.push_back(static_cast<float>(frame) * FRAME);
        // The icon that lands is still out of its pool while its landing is told.
        float closest = std::numeric_limits<float>::infinity();
        for (const engine::Transform* icon : Flying()) {
            closest = std::min(closest, Pixels(icon->Position(), Counter().Position()));
        }
        // Keeps the worst landing of the ten, so one icon that misses the counter is enough to
        // fail.
        missed = std::max(missed, closest);
    });
    Rewards().SpawnReward(10, 1);
    for (frame = 1; frame <= SETTLE_FRAMES && landings.size() < 10; ++frame) {
        Step();
    }
    ASSERT_EQ(landings.size(), 10u);
    const auto [first, last] = std::minmax_element(landings.begin(), landings.end());
    EXPECT_GE(*first, 0.9f);
    // Three waits follow one another, each ending on a whole frame, hence three frames of slack.
    EXPECT_LE(*last, 1.3f + 3 * FRAME);
    EXPECT_LT(*first, *last) << "each icon draws its own flight time";
    EXPECT_LT(missed, 1e-3f) << "every icon lands on the counter";
    EXPECT_EQ(IconsOut(), 0);
    EXPECT_TRUE(Flying().empty()) << "landed icons are back under their pool";
    Step(SETTLE_FRAMES);
}

TEST_F(MoneySpawnerTest, TheCounterPulsesAtMostOnceATenthOfASecondAndComesBackToItsSize) {
    LoadRewards();
    int landings = 0;
    Icons().FinishedFlyEvent.Subscribe([&landings] { ++landings; });
    Rewards().SpawnReward(10, 1);
    std::vector<int> pulseStarts;
    bool pulsing = false;
    for (int frame = 0; frame < SETTLE_FRAMES; ++frame) {
        Step();
        const bool moved = Counter().LocalScale() != COUNTER_SIZE;
        // Only the frame in which the scale leaves its resting size counts as a start; later
        // frames of the same pulse do not.
        if (moved && !pulsing) {
            pulseStarts.push_back(frame);
        }
        pulsing = moved;
    }
    ASSERT_EQ(landings, 10);
    ASSERT_FALSE(pulseStarts.empty());
    EXPECT_LT(pulseStarts.size(), 10u) << "ten landings within 0.4 s share pulses";
    for (std::size_t i = 1; i < pulseStarts.size(); ++i) {
        // Half a frame of slack keeps rounding of the frame times from failing an exact spacing.
        EXPECT_GE((pulseStarts[i] - pulseStarts[i - 1]) * FRAME, MoneySpawner::PULSE_TIME - FRAME / 2);
    }
    EXPECT_EQ(Counter().LocalScale(), COUNTER_SIZE);
}

} // namespace
