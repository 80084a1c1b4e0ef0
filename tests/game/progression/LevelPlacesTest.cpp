/*
 * Exercises places bought with coins, a kind that stays blocked until a level is reached and a
 * kind that hires a worker. Each test loads a place, then changes experience or enters, steps
 * frames and leaves. Several checks read the save as well as the live objects, and later steps
 * build on the totals left by earlier ones.
 */
#include "PlaceFixture.h"

#include "game/progression/places/BuyBlockPlace.h"
#include "game/progression/places/HiringWorkerPlace.h"

#include <string>

namespace {

// Level 1 from 0 points, level 2 from 2, the top level (3) from 4.
const nlohmann::json TABLE = {{"_expOnLevel", {0, 2, 4}}};

class LevelPlacesTest : public PlaceFixture {
  protected:
    void LoadBlockPlace() {
        LoadPlace({.price = 10,
                   .wallet = 10,
                   .type = "BuyBlockPlace",
                   .fields = {{"_collider", {{"ref", 301}}},
                              {"_levelToUnlock", 2},
                              {"_blocked", true},
                              {"_blockedPlane", {{"ref", 320}}}},
                   .objects = {{{"name", "Blocked Plane"}, {"id", 320}}},
                   .experience = TABLE});
    }
    void LoadHiringPlace(int price, int wallet) {
        LoadPlace({.price = price,
                   .wallet = wallet,
                   .type = "HiringWorkerPlace",
                   .fields = {{"_collider", {{"ref", 301}}}}});
        Get<HiringWorkerPlace>("Place").CompleteHiringEvent.Subscribe([this] { ++_hired; });
    }
    BuyBlockPlace& Block() { return Get<BuyBlockPlace>("Place"); }
    // True only while three signs agree: the flag, the visible plane and the disabled collider. A
    // false result proves just that one of them is off, so the unlock test checks the plane and
    // the collider separately.
    bool Blocked() {
        return Block().Blocked() && Object("Blocked Plane").ActiveSelf() &&
               !Get<engine::Collider>("Place").Enabled();
    }
    bool SavedUnlock() {
        BuyPlaceModel model;
        SaveSystem::Saver::Load(AnyPlace().SavePath(), model);
        return model._isUnlocked;
    }

    // Belongs to the test, not to a place, so it survives a further load and must be cleared
    // between cases.
    int _hired = 0;
};

TEST_F(LevelPlacesTest, ABuildGrantsItsExperienceOncePerPurchase) {
    LoadPlace({.price = 10, .wallet = 10, .experience = TABLE});
    Enter();
    ASSERT_TRUE(StepUntil([&] { return Cost() == 0; }));
    EXPECT_EQ(Experience().CurrentValue(), 2);
    Place().Buy();
    EXPECT_EQ(Experience().CurrentValue(), 2);
    EXPECT_EQ(Experience().CurrentLevel(), 2);
}

// The unlock is saved and final: passing the top level, a restart, or experience that falls again
// never blocks the place back.
TEST_F(LevelPlacesTest, ABlockPlaceUnlocksAtItsLevelAndStaysUnlocked) {
    LoadBlockPlace();
    EXPECT_TRUE(Blocked());
    // 1 point is still level 1; the next one makes 2, where level 2 starts.
    Experience().ChangeOnValue(1);
    EXPECT_TRUE(Blocked());
    Experience().ChangeOnValue(1);
    EXPECT_FALSE(Blocked());
    EXPECT_FALSE(Object("Blocked Plane").ActiveSelf());
    EXPECT_TRUE(Get<engine::Collider>("Place").Enabled());
    EXPECT_TRUE(SavedUnlock());
    Experience().ChangeOnValue(100);
    EXPECT_EQ(Experience().CurrentLevel(), 3);
    EXPECT_FALSE(Block().Blocked());
    RestartPlace();
    EXPECT_FALSE(Block().Blocked());
    // 1 + 1 + 100 - 200 leaves -98, below the 0 points where level 1 starts, so the level reads 0.
    Experience().ChangeOnValue(-200);
    RestartPlace();
    EXPECT_EQ(Experience().CurrentLevel(), 0);
    EXPECT_FALSE(Block().Blocked());
    EXPECT_TRUE(Get<engine::Collider>("Place").Enabled());
}

TEST_F(LevelPlacesTest, ABlockPlaceJumpedPastByALargeGainUnlocks) {
    LoadBlockPlace();
    // Goes from level 1 straight to level 3, so a check for exactly level 2 would miss the unlock.
    Experience().ChangeOnValue(50);
    EXPECT_FALSE(Block().Blocked());
    EXPECT_TRUE(SavedUnlock());
}

// Leaving with one unit left pays it at once, but only with nothing in flight: a coin still flying
// pays it when it lands, and the purchase happens once either way.
TEST_F(LevelPlacesTest, TheLastUnitIsPaidOnceWhetherOrNotACoinIsInFlight) {
    // The price is 1 in each case, so the whole cost is the last unit. With a coin flying, the
    // cost is still 1 after the exit and 0 once it lands, leaving 5 - 1 = 4.
    struct Case {
        const char* name;
        int wallet;
        bool coinInFlight;
        int costAfterExit;
        int costAtEnd;
        int moneyAtEnd;
    };
    const Case cases[] = {
        {"nothing in flight, a wallet of 5", 5, false, 0, 0, 4},
        {"nothing in flight, an empty wallet", 0, false, 1, 1, 0},
        {"the last coin in flight", 5, true, 1, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _hired = 0;
        LoadHiringPlace(1, c.wallet);
        Enter();
        if (c.coinInFlight) {
            ASSERT_TRUE(StepUntil([&] { return AnyPlace().CoinsInFlight() > 0; }));
        }
        Exit();
        EXPECT_EQ(Cost(), c.costAfterExit);
        Step(SECONDS * 2);
        EXPECT_EQ(Cost(), c.costAtEnd);
        EXPECT_EQ(StoredCost(), c.costAtEnd);
        EXPECT_EQ(Money(), c.moneyAtEnd);
        EXPECT_EQ(_hired, c.costAtEnd == 0 ? 1 : 0);
    }
}

} // namespace
