/*
 * Checks how a money pile counts, saves, gives away and refuses coins, and how a desk turns paper
 * into coins on it. The pile has two counts: GetCount is the number of coin objects lying there,
 * Count the units they stand for, so 50 coins can hold 10000 units. Coins arrive by direct pushes,
 * by a customer's payments or by ticks of the desk, and leave with the thief. LoadPile builds the
 * scene and comes before any use of the pile; only a prepared save is written ahead of it.
 */
#include "FabricFixture.h"
#include "engine/media/Renderer.h"
#include "engine/tween/TweenManager.h"
#include "game/foundation/SaveSystem/Saver.h"
#include "game/goods/fabrics/MoneyFabric.h"
#include "game/goods/gatherers/AssistantGatherer.h"
#include "game/goods/gatherers/ConsumerGatherer.h"
#include "game/goods/storages/MoneyStorage.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

// A money pile with a base visual, a thief that carries `thiefSize` coins, a customer who pays into
// the pile, and a money desk fed from a wheat loader standing in for its paper tray.
class MoneyTest : public FabricFixture {
  protected:
    void LoadPile(int initCount, int thiefSize = 2, int blockNumber = 1) {
        nlohmann::json pile = Good(StorageObject("MoneyStorage", "Money Pile", 400, {10000, 10000},
                                                 {{"_initCount", initCount},
                                                  {"_timeBeforeSaveMoney", 1},
                                                  {"_storageRenderer", {{"ref", 450}}}}),
                                   ConsumableType::Money);
        // The base is a child with the id 450 that _storageRenderer above refers to, so its
        // renderer is the one the pile shows and hides.
        pile["children"].push_back(
            {{"name", "Money Pile Base"}, {"id", 450}, {"components", {{{"type", "Renderer"}}}}});
        nlohmann::json desk = {{"_inputStorageInfos", {Input(1, 200, 261)}},
                               {"_outputStorage", {{"ref", 400}}},
                               {"_blockNumber", blockNumber},
                               {"_moneyScaleDuration", 0.2}};
        StopMachines();
        LoadWith({StorageObject("ResourceLoader", "Paper In", 200, {10}), pile,
                  CarrierObject("Thief", 500, 0, thiefSize, "ThiefGatherer"),
                  CarrierObject("Customer", 600, 0, 5, "ConsumerGatherer"),
                  Machine("Desk", 260, "MoneyFabric", desk)});
        // The pile exists only once the scene is loaded, so the thief is given its goods and its
        // storage here.
        auto& thief = Get<ThiefGatherer>("Thief");
        thief.SetConsumableType(ConsumableType::Money);
        thief.AddStorage(Pile());
    }
    // Quits the game and starts it again on the same data folder, with the same scene.
    void RestartGame(int initCount) {
        CheckLedger();
        // The piles go away with the old engine, so a later CheckLedger must not reach them
        // through this pointer.
        _holder = nullptr;
        _engine.Restart();
        // The new engine knows nothing of the test's types, so the steps of the fixture's
        // constructor are repeated before the scene is loaded again.
        RegisterGameTypes(_engine->Types());
        _engine->Types().Register<StackHolder>("StackHolder");
        _engine->Module<engine::Composition>();
        LoadPile(initCount);
    }
    MoneyStorage& Pile() { return Get<MoneyStorage>("Money Pile"); }
    MoneyFabric& Desk() { return Get<MoneyFabric>("Desk"); }
    bool BaseShown() { return Get<engine::Renderer>("Money Pile Base").Enabled(); }
    // Adds count coins of the given units each: 2 coins of 3 units add 6 to Count. A failed ASSERT
    // leaves only this helper, and the calling test goes on.
    void PushCoins(int count, int units = 1) {
        for (int i = 0; i < count; ++i) {
            CarriedMoney& coin = Coin();
            coin.SetCountPerUnit(units);
            ASSERT_TRUE(Pile().PushObject(coin, 1, 0.0001f));
        }
    }
    // Coins (in units) one tick of the desk adds to the pile.
    int Tick() {
        // Measured as a difference, so coins already on the pile do not matter: 40 before and 43
        // after give 3. The spawn is called directly, without the desk's own timer and without a
        // frame.
        const int before = Pile().Count();
        Desk().SpawnMoneys(Desk().EndPosition());
        return Pile().Count() - before;
    }
};

TEST_F(MoneyTest, APileStartsWithItsSceneCoinsWhenNothingWasSaved) {
    LoadPile(3);
    EXPECT_EQ(Pile().GetCount(), 3);
    EXPECT_EQ(Pile().Count(), 3);
    EXPECT_EQ(Pile().SavedCount(), 3);
    EXPECT_TRUE(BaseShown());
}

TEST_F(MoneyTest, ALargeSavedPileComesBackAsFiftyCoinsHoldingAllItsUnits) {
    // Written before the load, because the pile reads its save as it starts. The key begins with
    // 400, the id that LoadPile gives the pile.
    StorageModel saved;
    saved._count = 10000;
    SaveSystem::Saver::SaveAsync(saved, "400Goods");
    LoadPile(3);
    EXPECT_EQ(Pile().GetCount(), 50);
    EXPECT_EQ(Pile().Count(), 10000);
    EXPECT_EQ(Pile().SavedCount(), 10000);
    EXPECT_EQ(_ledger.Out(), 50) << "no more coins than the pile shows left the pool";
    // The share of each coin is left open, 200 on average; only the sum over all stacks has to
    // match.
    int units = 0;
    for (const CarriedObjectsStack* stack : Pile().Stacks()) {
        for (const BaseCarriedObject* coin : stack->ConsumableObjects()) {
            units += coin->CountPerUnit();
        }
    }
    EXPECT_EQ(units, 10000);
}

TEST_F(MoneyTest, AnEmptyPileHidesItsBase) {
    LoadPile(0);
    EXPECT_EQ(Pile().GetCount(), 0);
    EXPECT_FALSE(BaseShown());
}

TEST_F(MoneyTest, ArrivalsBeyondFiftyFoldIntoTheTopCoinsAndTheSavedCountFollowsUnits) {
    LoadPile(0);
    // 50 of the 60 coins stay as objects, and the other 10 live on only as units of those.
    PushCoins(60);
    EXPECT_EQ(Pile().GetCount(), 50);
    EXPECT_EQ(Pile().Count(), 60);
    EXPECT_EQ(Pile().SavedCount(), 60);
    EXPECT_TRUE(BaseShown());
    PushCoins(1, 3);
    EXPECT_EQ(Pile().SavedCount(), 63) << "a coin standing for three counts three";
}

TEST_F(MoneyTest, ACarrierWithLittleRoomTakesWhatItCanAndThePileKeepsTheRest) {
    LoadPile(10);
    // The thief has room for 2 of the 10 coins. All coins stand for one unit here, so both counts
    // drop to 8.
    Enter(Pile(), "Thief");
    StepFor(0.5f);
    EXPECT_EQ(Carried("Thief"), 2);
    EXPECT_EQ(Pile().Count(), 8);
    EXPECT_EQ(Pile().GetCount(), 8);
    EXPECT_EQ(Pile().SavedCount(), 8);
    EXPECT_TRUE(BaseShown());
}

TEST_F(MoneyTest, ThePileBaseIsHiddenAfterATakeOnlyIfNoCoinCameMeanwhile) {
    LoadPile(2);
    Enter(Pile(), "Thief");
    // One frame takes both coins off. The next coin is pushed right after, before the time in
    // which an empty pile hides its base has passed.
    _engine.Step();
    ASSERT_TRUE(Pile().IsEmpty());
    PushCoins(1);
    StepFor(0.3f);
    EXPECT_TRUE(BaseShown()) << "a coin lies on it";
    // GetObject takes the coin off the pile, so it is sent back by hand; otherwise the ledger
    // check of the next load would find it held by nothing.
    Pile().GetObject()->ReturnToPool();
    LoadPile(2, 5);
    Enter(Pile(), "Thief");
    StepFor(0.3f);
    EXPECT_FALSE(BaseShown());
}

TEST_F(MoneyTest, ARestartBringsBackTheUnitsOfThePileAndNotTheSceneCount) {
    LoadPile(0);
    PushCoins(7);
    StepFor(0.2f);
    RestartGame(0);
    EXPECT_EQ(Pile().GetCount(), 7);
    EXPECT_EQ(Pile().Count(), 7);
    Enter(Pile(), "Thief");
    // Longer than the _timeBeforeSaveMoney of 1 set in LoadPile. The thief took 2 of the 7 units,
    // which leaves the 5 expected after the restart.
    StepFor(1.5f);
    RestartGame(0);
    EXPECT_EQ(Pile().Count(), 5) << "the save, not the scene, says what lies there: 5 units after the take";
}

// One row of the table: the desk's block number, the modifier of its grade and the coins expected
// from successive ticks.
struct TickCase {
    int block;
    float modifier;
    std::vector<int> coins;
};

TEST_F(MoneyTest, ATickMakesCoinsByBlockAndGradeCarryingTheFractionUntilItExceedsOne) {
    // The row with modifier 0.5 fits a store of fractions that is looked at before the tick adds
    // its own. It holds 0, 0.5 and 1.0 at the first three ticks, none of them above one, and 1.5
    // at the fourth, which pays a coin and keeps 0.5.
    const TickCase cases[] = {
        {1, 1, {1, 1, 1, 1, 1, 1}},
        {1, 0.5f, {0, 0, 0, 1, 0, 1, 0, 1}},
        {2, 1, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3}},
        {3, 1, {3, 3, 3, 3, 3, 4}},
    };
    for (const TickCase& c : cases) {
        LoadPile(0, 2, c.block);
        Desk().Grade(Tessary::Grade::GradeItem(1, c.modifier));
        std::vector<int> made;
        for (std::size_t i = 0; i < c.coins.size(); ++i) {
            made.push_back(Tick());
        }
        EXPECT_EQ(made, c.coins) << "block " << c.block << ", modifier " << c.modifier;
    }
    LoadPile(0, 2, 2);
    int total = 0;
    for (int i = 0; i < 1000; ++i) {
        total += Tick();
    }
    // That is 2.085 coins a tick; the tolerance of 2 leaves room for the fraction still stored at
    // the end.
    EXPECT_NEAR(total, 2085, 2) << "block 2 averages its coins per tick";
    Desk().SetIsBlocked(true);
    EXPECT_EQ(Tick(), 0) << "a blocked desk makes nothing";
    Desk().SetIsBlocked(false);
    // Two coins, or three if the stored fraction happens to be due.
    EXPECT_GE(Tick(), 2);
}

TEST_F(MoneyTest, ADeskPoursCoinsForEachUnitOfItsPaperFasterWithSpeedAndStopsWithoutPaper) {
    LoadPile(0);
    Fill(Get<ResourceLoader>("Paper In"), 1);
    // The single paper counts as three units, which makes every tick worth three coins.
    Get<ResourceLoader>("Paper In").Stacks()[0]->ConsumableObjects()[0]->SetCountPerUnit(3);
    StepFor(0.15f);
    EXPECT_TRUE(Desk().IsActive()) << "the desk starts itself 0.1 s after its first frame";
    StepFor(1.0f);
    EXPECT_EQ(Pile().Count(), 3)
        << "the first tick comes with the produce step, three coins per counted coin";
    StepFor(1.0f);
    // Five more ticks in this second, one each 0.2 s, give 3 + 5 * 3 = 18.
    EXPECT_EQ(Pile().Count(), 18);
    Desk().UpgradeSpeed(2);
    EXPECT_FLOAT_EQ(Desk().SpawnMoneyCoolDown(), 0.1f);
    StepFor(1.0f);
    // 18 + 10 * 3 = 48, give or take one tick of three coins at the edge of the second.
    EXPECT_NEAR(Pile().Count(), 48, 3) << "ten ticks a second now";
    StepFor(12);
    EXPECT_FALSE(Desk().IsActive()) << "no paper for the next cycle";
    EXPECT_FALSE(Desk().IsTicking());
    const int made = Pile().Count();
    StepFor(1);
    EXPECT_EQ(Pile().Count(), made);
}

TEST_F(MoneyTest, OnlyCoinsLaidOnThePileGrowAFoldedCoinGoesBackWithoutATween) {
    LoadPile(0);
    // Fifty coins are as many as the pile shows, so the next one from the desk must fold.
    PushCoins(50);
    _engine.Step();
    // No frame runs between the two readings, so only the tick itself could change the number of
    // tweens.
    const std::size_t tweens = _engine->Tweens().ActiveCount();
    EXPECT_EQ(Tick(), 1);
    EXPECT_EQ(Pile().GetCount(), 50);
    EXPECT_EQ(_engine->Tweens().ActiveCount(), tweens) << "the folded coin is back in its pool untouched";
}

TEST_F(MoneyTest, APileAtItsCapacitySendsTheCoinsItRefusesBackToTheirPool) {
    LoadPile(0);
    const int capacity = Pile().MaxCount();
    // One coin carries all units but two, which leaves room for exactly two more.
    PushCoins(1, capacity - 2);
    auto& customer = Get<ConsumerGatherer>("Customer");
    // Coins of 5: each payment of 25 sends five; the first finds room for two, the second for none.
    for (int payment = 1; payment <= 2; ++payment) {
        customer.Pay(25, Pile());
        StepFor(1.5f);
        EXPECT_EQ(Pile().Count(), capacity) << "payment " << payment;
        EXPECT_EQ(Pile().SavedCount(), capacity) << "payment " << payment;
        // Three coins are refused at the first payment and all five at the second; each must be in
        // its pool again, as no pile holds it.
        EXPECT_EQ(_ledger.Unaccounted(_holders), 0) << "payment " << payment << ": a refused coin is lost";
    }
}

} // namespace
