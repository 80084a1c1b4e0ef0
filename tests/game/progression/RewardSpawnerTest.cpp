/*
 * Sends money rewards through flying icons and checks that the wallet ends up with the exact sum,
 * however the flight goes. A reward is split among icons, each landing credits its share and
 * raises an event, and the tests watch that event, the wallet, the pending amount and the icon
 * pool. LoadRewards has to come first, since the spawners are looked up in the loaded scene. Tests
 * that switch a spawner off rely on the money being paid without any flight.
 */
#include "RewardFixture.h"
#include "engine/assets/LoadContext.h"
#include "game/GameSceneChecks.h"

#include <gmock/gmock.h>

#include <numeric>
#include <string>
#include <vector>

namespace {

class RewardSpawnerTest : public RewardFixture {
  protected:
    // The wallet's gain at each landing, from the next reward on.
    std::vector<int>& RecordCredits() {
        // Starts over for each case of a table, with the wallet's present amount as the base. The
        // returned reference is to a member that fills as icons land, so it can be taken before
        // the reward is spawned.
        _credits.clear();
        _before = Money();
        // Relies on the wallet being credited before this handler runs; otherwise each gain would
        // be recorded one landing late.
        Icons().FinishedFlyEvent.Subscribe([this] {
            _credits.push_back(Money() - _before);
            _before = Money();
        });
        return _credits;
    }

    std::vector<int> _credits;
    int _before = 0;
};

// Lists the expected gains in landing order: Credits(10, 50, 55) is nine times 50 and then 55,
// together 505.
std::vector<int> Credits(int icons, int share, int last) {
    std::vector<int> credits(static_cast<std::size_t>(icons), share);
    // Calling back() on an empty vector is undefined, so no icons simply gives an empty list.
    if (icons > 0) {
        credits.back() = last;
    }
    return credits;
}

TEST_F(RewardSpawnerTest, ARewardIsSharedAmongItsIconsAndTheLastOneTakesWhatIsLeft) {
    struct Case {
        const char* name;
        int count;
        float modifier;
        int maxAmount;
        std::vector<int> credits;
    };
    // The share is a whole-number division: 505 over 10 gives 50 each and the last icon takes 5
    // more. A reward smaller than the icon limit flies as one icon per coin, so 30 gives 30 icons.
    // 7 at 1.5 is 10.5, cut to 10, while 1 at 0.5 is cut to 0 and sends nothing.
    const std::vector<Case> cases = {
        {"500 over 10 icons", 500, 1, 10, Credits(10, 50, 50)},
        {"505 over 10 icons", 505, 1, 10, Credits(10, 50, 55)},
        {"30 with room for 50 icons", 30, 1, 50, Credits(30, 1, 1)},
        {"7 at 1.5 is 10, truncated", 7, 1.5f, 10, Credits(10, 1, 1)},
        {"nothing", 0, 1, 10, {}},
        {"a negative reward", -20, 1, 10, {}},
        {"a reward below 1 after its modifier", 1, 0.5f, 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadRewards(c.maxAmount);
        std::vector<int>& credits = RecordCredits();
        Rewards().SpawnReward(c.count, c.modifier);
        Step(SETTLE_FRAMES);
        EXPECT_EQ(credits, c.credits);
        // The wallet starts empty in every case, so its amount equals the sum of the gains.
        EXPECT_EQ(Money(), std::accumulate(c.credits.begin(), c.credits.end(), 0));
        EXPECT_EQ(IconsOut(), 0) << "every icon is back in its pool";
        EXPECT_EQ(_ledger.Out(), 0) << "every credited coin is back in its pool";
    }
}

TEST_F(RewardSpawnerTest, OverlappingRewardsAreEachPaidInFull) {
    LoadRewards();
    int landings = 0;
    Icons().FinishedFlyEvent.Subscribe([&landings] { ++landings; });
    Rewards().SpawnReward(100, 1);
    Step(20);
    Rewards().SpawnReward(37, 1);
    Step(40);
    EXPECT_GT(landings, 0) << "the first reward's icons land among the second's";
    Rewards().SpawnReward(3, 1, &Plate());
    // Whatever has not reached the wallet yet must still be pending, wherever the three flights
    // stand: 100, 37 and 3 make 140.
    EXPECT_EQ(Rewards().Pending(), 140 - Money());
    Step(SETTLE_FRAMES);
    EXPECT_EQ(Money(), 140);
    // The first two rewards send ten icons each, and the last sends three for its three coins.
    EXPECT_EQ(landings, 23);
    EXPECT_EQ(Rewards().Pending(), 0);
    EXPECT_EQ(IconsOut(), 0);
}

TEST_F(RewardSpawnerTest, ARewardThatCannotFlyIsPaidAtOnce) {
    for (const char* off : {"Icons", "Rewards"}) {
        SCOPED_TRACE(std::string(off) + " switched off");
        LoadRewards();
        Object(off).SetActive(false);
        Rewards().SpawnReward(40, 1);
        // Checked before any frame runs, so the money cannot have come from a landing. The later
        // check shows that it is not paid again.
        EXPECT_EQ(Money(), 40);
        EXPECT_EQ(Rewards().Pending(), 0);
        Step(SETTLE_FRAMES);
        EXPECT_EQ(Money(), 40);
        EXPECT_EQ(StoredMoney(), 40);
        EXPECT_EQ(IconsOut(), 0) << "nothing flew";
    }
}

// A boost bought with an ad multiplies the next reward, whatever its own modifier, and no later one.
TEST_F(RewardSpawnerTest, AnAdBoostMultipliesTheNextRewardOnly) {
    LoadRewards();
    // With the icons off each reward is paid at once, so the sums can be read without waiting.
    Object("Icons").SetActive(false);
    Rewards().Boost(2);
    Rewards().SpawnReward(15, 1.5f);
    // 15 times 1.5 times 2 is 45. Cutting 22.5 to 22 before doubling would give 44, so this also
    // pins the rounding to the end.
    EXPECT_EQ(Money(), 45);
    EXPECT_FLOAT_EQ(Rewards().AdModifier(), 1);
    Rewards().SpawnReward(15, 1);
    EXPECT_EQ(Money(), 60);
    Step(SETTLE_FRAMES);
}

// Whatever ends the flight, the reward is paid in full and saved at once, and the icons go back.
TEST_F(RewardSpawnerTest, IconsStillFlyingWhenTheFlightIsCutShortArePaidAndSavedAtOnce) {
    enum class Cut { IconsOff, RewardsOff, SceneEnds, Quit };
    struct Case {
        const char* name;
        Cut cut;
    };
    for (Case c :
         {Case{"icons switched off", Cut::IconsOff}, Case{"reward spawner switched off", Cut::RewardsOff},
          Case{"the scene ends", Cut::SceneEnds}, Case{"quitting", Cut::Quit}}) {
        SCOPED_TRACE(c.name);
        LoadRewards();
        Rewards().SpawnReward(500, 1);
        // Sixty frames have to fall in the middle of the flight; the two assertions below stop the
        // test if timing changes make the cut meaningless.
        Step(60);
        ASSERT_GT(Money(), 0) << "some icons landed";
        ASSERT_LT(Money(), 500) << "others still fly";
        if (c.cut == Cut::IconsOff || c.cut == Cut::RewardsOff) {
            Object(c.cut == Cut::IconsOff ? "Icons" : "Rewards").SetActive(false);
            EXPECT_EQ(Money(), 500);
            EXPECT_EQ(StoredMoney(), 500) << "saved at once";
            EXPECT_EQ(IconsOut(), 0);
            EXPECT_TRUE(Flying().empty());
            Step(SETTLE_FRAMES);
            EXPECT_EQ(Money(), 500) << "nothing is paid twice";
            continue;
        }
        // Quitting has no branch of its own: that case goes straight to the restart below.
        if (c.cut == Cut::SceneEnds) {
            SwitchScene();
        }
        EXPECT_TRUE(_engine.LogOf(engine::LogKind::Exception).empty());
        // Unlike the new game that LoadRewards starts for a later case, this restart keeps the
        // save, so the 500 read afterwards is what was stored when the flight was cut.
        Restart();
        EXPECT_EQ(Money(), 500);
    }
}

TEST_F(RewardSpawnerTest, AnIconSpawnerWithRoomForNoIconFailsTheLoad) {
    InstallGameSceneCheck(_engine.Get());
    for (int maxAmount : {0, -3}) {
        SCOPED_TRACE(maxAmount);
        try {
            LoadRewards(maxAmount);
            FAIL() << "the scene loaded";
        } catch (const engine::SceneFileError& e) {
            // Both the component and the field have to appear in the message, so an error about
            // some other object would not pass.
            EXPECT_THAT(std::string(e.what()), ::testing::AllOf(::testing::HasSubstr("MoneySpawner"),
                                                                ::testing::HasSubstr("_maxAmount")));
        }
    }
}

} // namespace
