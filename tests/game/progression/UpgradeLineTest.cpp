/*
 * These tests check the speed and capacity lines of an UpgradableObjectInfo: how levels are set
 * up, bought, stored and shown. LoadThings builds the scene, Init then gives the first level or
 * applies the stored ones, and UpgradeSpeed or UpgradeCapacity with the player buys the next. The
 * results are compared in up to four places that must agree: the values received by the fake
 * thing, the saved record, the wallet and the labels of the panel. The final test reads a line
 * straight from JSON, without a scene.
 */
#include "UpgradeFixture.h"

#include <gmock/gmock.h>

#include <limits>

namespace {

using testing::ElementsAre;
using Stored = FakeUpgradable::Stored;

class UpgradeLineTest : public UpgradeFixture {};

// A new thing gets the first level of both lines for nothing: the record is saved after each line,
// speed first, and each value reaches the thing after its line's save.
TEST_F(UpgradeLineTest, AFreshInitGivesLevelOneOnBothLinesAndSavesTwiceSpeedFirst) {
    // The listener is added before Init so that an event raised during set-up would be counted. A
    // fresh thing raises none, unlike one with a stored record, which raises one for each line.
    // The prices shown are those of level 2, the second entries of the cost lists.
    LoadThings({ThingSpec{}}, 100);
    int successes = 0;
    Info(0).SuccessEvent.Subscribe([&] { ++successes; });
    Init(0);
    EXPECT_THAT(Fake(0).speeds, ElementsAre(1));
    EXPECT_THAT(Fake(0).capacities, ElementsAre(3));
    EXPECT_THAT(Fake(0).storedAtPush, ElementsAre(Stored{1, 0}, Stored{1, 1}));
    EXPECT_EQ(Record(0)._currentSpeedLevel, 1);
    EXPECT_EQ(Record(0)._currentCapacityLevel, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(Money(), 100) << "level 1 costs nothing";
    EXPECT_EQ(LevelLabel("Speed 0"), "1");
    EXPECT_EQ(PriceLabel("Speed 0"), std::string(UpgradePanel::MONEY_PREFIX) + "10");
    EXPECT_EQ(PriceLabel("Capacity 0"), std::string(UpgradePanel::MONEY_PREFIX) + "15");
}

// The money before the purchase, whether it goes through, and the money and speed level expected
// afterwards.
struct PurchaseCase {
    const char* name;
    int money;
    bool bought;
    int moneyAfter;
    int level;
};

// The speed line's second level costs 10.
TEST_F(UpgradeLineTest, APurchaseNeedsMoneyAtLeastThePriceAndChangesNothingWithLess) {
    const PurchaseCase cases[] = {{"exact money", 10, true, 0, 2},
                                  {"more money", 25, true, 15, 2},
                                  {"one short", 9, false, 9, 1},
                                  {"none", 0, false, 0, 1}};
    // Each case must start again from level 1. If level 2 were left over from the first case, the
    // second would pay 20 and keep 5 instead of 15.
    for (const PurchaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        LoadThings({ThingSpec{}}, c.money);
        Init(0);
        int successes = 0;
        // Added after Init, so that only the purchase itself is counted.
        Info(0).SuccessEvent.Subscribe([&] { ++successes; });
        EXPECT_EQ(Info(0).UpgradeSpeed(_player), c.bought);
        EXPECT_EQ(Money(), c.moneyAfter);
        EXPECT_EQ(Info(0).SpeedUpgradeInfo().CurrentLevel(), c.level);
        EXPECT_EQ(Record(0)._currentSpeedLevel, c.level);
        EXPECT_EQ(LevelLabel("Speed 0"), std::to_string(c.level));
        // The default speed values run from 1 to 5, so a level equals its value. After a refused
        // purchase the last value is still the 1 from Init.
        EXPECT_EQ(Fake(0).speeds.back(), static_cast<float>(c.level));
        EXPECT_EQ(successes, c.bought ? 1 : 0);
        EXPECT_EQ(Info(0).CapacityUpgradeInfo().CurrentLevel(), 1) << "the other line stays";
    }
}

// The order is the reverse of a fresh Init. When the value 4 arrives, the record still holds
// capacity level 1, and level 2 is stored by the time the call returns. Code that reads the record
// while receiving a value sees the old level here.
TEST_F(UpgradeLineTest, ACapacityPurchasePushesTheValueBeforeTheRecordIsSaved) {
    LoadThings({ThingSpec{}}, 15);
    Init(0);
    ASSERT_TRUE(Info(0).UpgradeCapacity(_player));
    EXPECT_EQ(Fake(0).capacities.back(), 4);
    EXPECT_EQ(Fake(0).storedAtPush.back(), (Stored{1, 1}));
    EXPECT_EQ(Record(0)._currentCapacityLevel, 2);
}

// The first purchase costs 10 and reaches the last of two levels. The second is refused although
// 90 is left, so completeness, not money, decides. The buy button gives way to the maxed state.
TEST_F(UpgradeLineTest, ACompleteLineBuysNothingAndItsPanelShowsTheMaxedState) {
    ThingSpec thing;
    thing.speed = {{1, 2}, {0, 10}};
    LoadThings({thing}, 100);
    Init(0);
    EXPECT_TRUE(Info(0).UpgradeSpeed(_player));
    EXPECT_TRUE(Info(0).SpeedUpgradeInfo().IsComplete());
    EXPECT_FALSE(Info(0).UpgradeSpeed(_player));
    EXPECT_EQ(Money(), 90);
    EXPECT_EQ(LevelLabel("Speed 0"), "2");
    EXPECT_FALSE(Shown("Speed 0 Buy"));
    EXPECT_TRUE(Shown("Speed 0 Maxed"));
    EXPECT_FALSE(Shown("Speed 0 Free"));
}

// The free first level is also the last, so Init alone completes the line. The value 8 is received
// once, and the refused purchase doesn't send it again.
TEST_F(UpgradeLineTest, ASingleLevelLineIsCompleteRightAfterSetUp) {
    ThingSpec thing;
    thing.capacity = {{8}, {0}};
    LoadThings({thing}, 100);
    Init(0);
    EXPECT_TRUE(Info(0).CapacityUpgradeInfo().IsComplete());
    EXPECT_TRUE(Shown("Capacity 0 Maxed"));
    EXPECT_FALSE(Info(0).UpgradeCapacity(_player));
    EXPECT_THAT(Fake(0).capacities, ElementsAre(8));
    EXPECT_EQ(Money(), 100);
}

// At level 2 the label shows the third cost, 20. The cost list counts from zero, so the current
// level is also the index of the next price.
TEST_F(UpgradeLineTest, APanelShowsItsLevelAndThePriceOfTheNextOne) {
    LoadThings({ThingSpec{}}, 100);
    Init(0);
    ASSERT_TRUE(Info(0).UpgradeSpeed(_player));
    EXPECT_EQ(LevelLabel("Speed 0"), "2");
    EXPECT_EQ(PriceLabel("Speed 0"), std::string(UpgradePanel::MONEY_PREFIX) + "20");
}

// The levels written to the record before Init, then the levels and values expected after it.
struct ClampCase {
    const char* name;
    int storedSpeed, storedCapacity;
    int speedLevel, capacityLevel;
    float speedValue;
    int capacityValue;
};

// Five levels on each line. A level is applied without payment or save; the record keeps the
// stored numbers.
TEST_F(UpgradeLineTest, StoredLevelsOutsideTheLineAreClampedSpeedBelowTheTopCapacityToZero) {
    // A level within the line takes the value one place before it: speed 3 gives the third value,
    // 3. In the other rows the clamped level is itself the index: a stored 7 becomes speed level 4
    // and gives entry 4 of the list, which is 5, while capacity falls to 0 and gives its first
    // value, 3.
    const ClampCase cases[] = {{"inside", 3, 2, 3, 2, 3, 4},
                               {"at the top", 5, 5, 5, 5, 5, 7},
                               {"above", 7, 7, 4, 0, 5, 3},
                               {"zero", 0, 0, 0, 0, 1, 3},
                               {"negative", -2, -2, 0, 0, 1, 3}};
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(c.name);
        LoadThings({ThingSpec{}}, 1000);
        // Init reads the record, so the record has to be written before that call.
        Store(0, c.storedSpeed, c.storedCapacity);
        int successes = 0;
        Info(0).SuccessEvent.Subscribe([&] { ++successes; });
        Init(0);
        EXPECT_EQ(Info(0).SpeedUpgradeInfo().CurrentLevel(), c.speedLevel);
        EXPECT_EQ(Info(0).CapacityUpgradeInfo().CurrentLevel(), c.capacityLevel);
        EXPECT_THAT(Fake(0).speeds, ElementsAre(c.speedValue));
        EXPECT_THAT(Fake(0).capacities, ElementsAre(c.capacityValue));
        // One event for each line, even where the stored level was clamped or zero.
        EXPECT_EQ(successes, 2);
        EXPECT_EQ(Record(0)._currentSpeedLevel, c.storedSpeed);
        EXPECT_EQ(Record(0)._currentCapacityLevel, c.storedCapacity);
        EXPECT_EQ(Money(), 1000);
    }
}

// Calls Init on the info directly, because the fixture's own Init would set the thing. Without
// one, a purchase by the player is refused before any money is taken, and the overload that takes
// a level number leaves the level at 0.
TEST_F(UpgradeLineTest, WithoutAThingNothingIsBoughtOrApplied) {
    LoadThings({ThingSpec{}}, 100);
    int successes = 0;
    Info(0).SuccessEvent.Subscribe([&] { ++successes; });
    Info(0).Init(KeyOf(0));
    EXPECT_FALSE(Info(0).UpgradeSpeed(_player));
    EXPECT_FALSE(Info(0).UpgradeCapacity(_player));
    Info(0).UpgradeSpeed(3);
    EXPECT_EQ(Info(0).SpeedUpgradeInfo().CurrentLevel(), 0);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(Money(), 100);
}

// The line has no reference to a panel here, but the plate still has its rows. The row's label
// stays empty because nothing writes to it.
TEST_F(UpgradeLineTest, ALineWithoutAPanelWorksAsWithOne) {
    ThingSpec thing;
    thing.withPanels = false;
    LoadThings({thing}, 10);
    Init(0);
    EXPECT_TRUE(Info(0).UpgradeSpeed(_player));
    EXPECT_EQ(Info(0).SpeedUpgradeInfo().CurrentLevel(), 2);
    EXPECT_EQ(LevelLabel("Speed 0"), "") << "the plate's row is not this line's";
}

// Levels reached are stored: a new run starts where the last one ended and charges nothing.
TEST_F(UpgradeLineTest, BoughtLevelsAreAppliedAgainAfterARestart) {
    // The two purchases cost 10 + 20, which leaves 70, and the restart keeps both the money and
    // the levels. The scene's objects are new after it, so Init must run again, and the new thing
    // receives just the value of level 3.
    LoadThings({ThingSpec{}}, 100);
    Init(0);
    ASSERT_TRUE(Info(0).UpgradeSpeed(_player));
    ASSERT_TRUE(Info(0).UpgradeSpeed(_player));
    Restart();
    Init(0);
    EXPECT_EQ(Info(0).SpeedUpgradeInfo().CurrentLevel(), 3);
    EXPECT_THAT(Fake(0).speeds, ElementsAre(3));
    EXPECT_EQ(Money(), 70);
}

// A line as a scene would give it, and a part of the message that its refusal must contain.
struct BadLine {
    const char* name;
    nlohmann::json line;
    const char* says;
};

TEST_F(UpgradeLineTest, ASceneLineWithoutLevelsOrWithTooFewPricesIsRefused) {
    const BadLine cases[] = {
        {"no level", {{"_valueOnlevels", nlohmann::json::array()}, {"_costs", {0}}}, "at least one level"},
        {"too few prices", {{"_valueOnlevels", {1, 2, 3}}, {"_costs", {0, 5}}}, "only 2 prices"},
        {"negative price", {{"_valueOnlevels", {1, 2}}, {"_costs", {0, -5}}}, "negative price"},
        {"unknown field", {{"_valueOnlevels", {1}}, {"_costs", {0}}, {"_levels", 1}}, "'_levels'"}};
    for (const BadLine& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json info = {{"_speedUpgradeInfo", c.line}};
        engine::LoadContext context("lines.json");
        UpgradableObjectInfo read;
        try {
            ReadField(info, read, context);
            // Records the failure and goes on, so the remaining cases still run. FAIL would leave
            // the whole test.
            ADD_FAILURE() << "accepted";
        } catch (const std::exception& e) {
            EXPECT_THAT(e.what(), testing::HasSubstr(c.says));
        }
    }
}

} // namespace
