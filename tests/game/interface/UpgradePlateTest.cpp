/*
 * Tests the upgrade plates: how they are unlocked, ordered and marked as affordable, and how one
 * plate background at a time is lit. The plate tests load a scene from thing descriptions, set up
 * and show the plates, then change the money or buy levels and read the sorter's list, the plate
 * order, the marks and the buttons. They step no frames themselves, as each effect is expected
 * right after the call that causes it. The background tests use a small scene of their own, in
 * which a controller knows both panels.
 */
#include "engine/core/Scene.h"
#include "game/GameTypes.h"
#include "game/interface/upgrades/UpgradeBackPanels.h"
#include "game/progression/UpgradeFixture.h"
#include "support/SceneObjects.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>

#include <fstream>

namespace {

using testing::ElementsAre;

class UpgradePlateTest : public UpgradeFixture {
  protected:
    // Sets up every thing and shows its plate, in thing order.
    void ShowAll(int count) {
        // Init comes before ShowPlate for each thing. The showing order matters as well, because
        // plates with equal prices keep it.
        for (int k = 0; k < count; ++k) {
            Init(k);
            Info(k).ShowPlate();
        }
    }
    void BuyAll(int k) {
        while (Info(k).UpgradeSpeed(_player) || Info(k).UpgradeCapacity(_player)) {
        }
    }
};

// Index 1 is the price of going from the first level to the second, and it is the value that
// plates are sorted by. The default capacity line must therefore hold at least two costs.
ThingSpec WithSecondCapacityPrice(int price) {
    ThingSpec thing;
    thing.capacity.costs[1] = price;
    return thing;
}

TEST_F(UpgradePlateTest, AShownPlateIsUnlockedAndListedOnce) {
    // Loaded without money, since unlocking a plate by showing it must not depend on what the
    // player can pay.
    LoadThings({ThingSpec{}}, 0);
    EXPECT_FALSE(Shown("Buy Area 0"));
    ShowAll(1);
    Info(0).ShowPlate();
    EXPECT_FALSE(Plate(0).LockState());
    EXPECT_EQ(Get<engine::Image>("Icon 0").GetColor(), (engine::Color{1, 1, 1, 1}));
    EXPECT_TRUE(Shown("Buy Area 0"));
    EXPECT_EQ(Sorter().Upgadables().size(), 1u);
    EXPECT_EQ(Plate(0).SpeedPanel(), &Get<UpgradePanel>("Speed 0"));
    EXPECT_EQ(Plate(0).CapacityPanel(), &Get<UpgradePanel>("Capacity 0"));
}

TEST_F(UpgradePlateTest, APlateWhoseRowsAreNotItsFirstTwoInOrderFailsTheLoad) {
    ThingSpec swapped;
    swapped.rowsSwapped = true;
    try {
        // The layout is checked during the load, so no plate has to be shown. The error must name
        // the field, and an exception of another type is not caught here and fails the test too.
        LoadThings({swapped});
        FAIL() << "the scene loaded";
    } catch (const engine::SceneFileError& e) {
        EXPECT_THAT(std::string(e.what()), testing::HasSubstr("_speedPanel"));
    }
}

// Buyable plates by the price of their second capacity level, equal prices in the order shown, a
// capacity line with a single level behind them, fully upgraded plates at the bottom.
TEST_F(UpgradePlateTest, PlatesAreOrderedByTheirSecondCapacityPrice) {
    ThingSpec singleCapacity;
    // A single capacity level leaves no second price to sort by, but the default speed line can
    // still be bought, so this plate does not count as complete.
    singleCapacity.capacity = {{9}, {0}};
    ThingSpec complete;
    // With one level in each line the plate is complete from the start, without a purchase.
    complete.speed = {{1}, {0}};
    complete.capacity = {{2}, {0}};
    LoadThings({WithSecondCapacityPrice(30), singleCapacity, WithSecondCapacityPrice(10),
                WithSecondCapacityPrice(10), complete, WithSecondCapacityPrice(20)});
    ShowAll(6);
    // Plates 2 and 3 cost 10, plate 5 costs 20 and plate 0 costs 30; plate 1 has no second price
    // and plate 4 is complete.
    EXPECT_THAT(PlateOrder(), ElementsAre("Plate 2", "Plate 3", "Plate 5", "Plate 0", "Plate 1", "Plate 4"));
    // Showing plate 3 again must not move it ahead of plate 2, which has the same price.
    Info(3).ShowPlate();
    EXPECT_EQ(Sorter().Upgadables().size(), 6u) << "no plate is listed twice";
    EXPECT_THAT(PlateOrder(), ElementsAre("Plate 2", "Plate 3", "Plate 5", "Plate 0", "Plate 1", "Plate 4"));
}

TEST_F(UpgradePlateTest, ALockedPlateComesFirst) {
    LoadThings({WithSecondCapacityPrice(10), WithSecondCapacityPrice(20), WithSecondCapacityPrice(30)});
    ShowAll(3);
    // At 30 this is the dearest plate, so without the lock it would come last. The order is read
    // after another ShowPlate, not straight after the lock.
    Plate(2).SetLockState(true);
    Info(0).ShowPlate();
    EXPECT_THAT(PlateOrder(), ElementsAre("Plate 2", "Plate 0", "Plate 1"));
}

TEST_F(UpgradePlateTest, CompletingBothLinesMovesThePlateToTheBottom) {
    ThingSpec cheap;
    // Two levels in each line mean that one purchase completes it, and the prices of 5 and 10
    // together fit into the 100 loaded.
    cheap.speed = {{1, 2}, {0, 5}};
    cheap.capacity = {{3, 4}, {0, 10}};
    LoadThings({cheap, WithSecondCapacityPrice(20), WithSecondCapacityPrice(40)}, 100);
    ShowAll(3);
    ASSERT_THAT(PlateOrder(), ElementsAre("Plate 0", "Plate 1", "Plate 2"));
    ASSERT_TRUE(Info(0).UpgradeSpeed(_player));
    EXPECT_THAT(PlateOrder(), ElementsAre("Plate 0", "Plate 1", "Plate 2")) << "one line is not enough";
    // This completes the second line, so plate 0 drops behind the plate priced at 40 although its
    // own price was the lowest.
    ASSERT_TRUE(Info(0).UpgradeCapacity(_player));
    EXPECT_THAT(PlateOrder(), ElementsAre("Plate 1", "Plate 2", "Plate 0"));
    // The sorter's own list has to follow the new order, not just the plates.
    EXPECT_EQ(Sorter().Upgadables().back(), &Info(0));
}

struct ResolveCase {
    const char* name;
    ThingSpec thing;
    // Bought with the 1000 loaded at the start; the money is set to the case's amount afterwards,
    // so these purchases do not reduce it.
    int speedBought;
    int money;
    bool mark;
    // The speed button's state. It starts greyed out; the purchases made with plenty of money
    // before the change let it be used.
    bool interactable;
};

ThingSpec SpeedLine(LineSpec speed) {
    ThingSpec thing;
    thing.speed = std::move(speed);
    thing.capacity = {{3}, {0}};
    return thing;
}

// The speed line of each case; the capacity line has a single level and is never marked.
TEST_F(UpgradePlateTest, OnlyALevelToPayForThatTheMoneyReachesIsMarked) {
    // A price sits at the index of the level it buys: the step from the first level costs 10, the
    // next one 20.
    const LineSpec fiveLevels{{1, 2, 3, 4, 5}, {0, 10, 20, 30, 40}};
    // Exactly 10 pays for a price of 10, while 9 does not. A next level priced 0 is not marked,
    // however much money there is. In the case with a spare price one purchase reaches the last of
    // two values, and the third price, 20, must be ignored: the values, not the prices, decide
    // where a line ends.
    const ResolveCase cases[] = {
        {"exact money", SpeedLine(fiveLevels), 0, 10, true, true},
        {"more money", SpeedLine(fiveLevels), 1, 500, true, true},
        {"one short", SpeedLine(fiveLevels), 0, 9, false, false},
        {"a free next level", SpeedLine({{1, 2}, {0, 0}}), 0, 500, false, false},
        {"complete, with a spare price", SpeedLine({{1, 2}, {0, 10, 20}}), 1, 500, false, true},
        {"complete", SpeedLine({{1}, {0}}), 0, 500, false, false}};
    for (const ResolveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case loads its scene anew, so that buttons and marks do not carry over from the
        // case before.
        LoadThings({c.thing}, 1000);
        // Greyed out by hand, so a button found usable later must have been enabled by the code
        // under test.
        BuyButton("Speed 0").SetInteractable(false);
        ShowAll(1);
        for (int i = 0; i < c.speedBought; ++i) {
            ASSERT_TRUE(Info(0).UpgradeSpeed(_player));
        }
        SetMoney(c.money);
        // Only the speed line can have something to buy here, so its mark, the sorter's mark,
        // IsAvailable and the punching must agree.
        EXPECT_EQ(Shown("Speed 0 Mark"), c.mark);
        EXPECT_EQ(Shown("Sorter Mark"), c.mark);
        EXPECT_EQ(Sorter().IsAvailable(), c.mark);
        EXPECT_EQ(Punching(), c.mark);
        // Button and mark can differ: reaching the end of a line takes away the mark but leaves
        // the button usable.
        EXPECT_EQ(BuyButton("Speed 0").Interactable(), c.interactable);
        EXPECT_FALSE(Shown("Capacity 0 Mark"));
    }
}

TEST_F(UpgradePlateTest, ALineStillAtLevelZeroIsNeverMarked) {
    LoadThings({ThingSpec{}}, 1000);
    // Goes before ShowAll, so that the plate is set up from the stored levels.
    Store(0, 0, 0);
    ShowAll(1);
    // Differs from the 1000 loaded, so this is a real change of money, and one that is still
    // plentiful.
    SetMoney(999);
    EXPECT_FALSE(Shown("Speed 0 Mark"));
    EXPECT_FALSE(Shown("Capacity 0 Mark"));
    EXPECT_FALSE(Sorter().IsAvailable());
    EXPECT_TRUE(BuyButton("Speed 0").Interactable()) << "left as it was";
}

// Every change of money is told to the sorter by the wallet.
TEST_F(UpgradePlateTest, TheMarksFollowTheMoneyAndTheEntryPunchesWhileSomethingCanBeBought) {
    LoadThings({ThingSpec{}, WithSecondCapacityPrice(50)}, 0);
    ShowAll(2);
    EXPECT_FALSE(Punching());
    // 15 pays for either next level of thing 0 on its own, but not for the 50 that thing 1's
    // capacity costs.
    SetMoney(15);
    EXPECT_TRUE(Shown("Speed 0 Mark"));
    EXPECT_TRUE(Shown("Capacity 0 Mark"));
    EXPECT_FALSE(Shown("Capacity 1 Mark"));
    EXPECT_FALSE(BuyButton("Capacity 1").Interactable());
    EXPECT_TRUE(Shown("Sorter Mark"));
    EXPECT_TRUE(Punching());
    // The purchase leaves too little for either thing's speed line, so one call clears the marks
    // and stops the punching without a SetMoney from the test.
    ASSERT_TRUE(Info(0).UpgradeCapacity(_player));
    EXPECT_FALSE(Shown("Capacity 0 Mark"));
    EXPECT_FALSE(Shown("Speed 0 Mark"));
    EXPECT_FALSE(Shown("Sorter Mark"));
    EXPECT_FALSE(Punching());
    EXPECT_FALSE(Shown("Entry Mark"));
}

// Two plate backgrounds under one controller; the window holding them can be closed.
class UpgradeBackPanelsTest : public ::testing::Test {
  protected:
    UpgradeBackPanelsTest() {
        RegisterGameTypes(_engine->Types());
        // Background k takes the ids from 10 + 10k to 12 + 10k: the first has 20, 21 and 22, the
        // second 30, 31 and 32. The controller's list below names 22 and 32, so it must change
        // along with this formula.
        auto back = [](int k) {
            int id = 10 + k * 10;
            return nlohmann::json{{"name", "Back " + std::to_string(k)},
                                  {"id", id},
                                  {"components",
                                   {{{"type", "Image"}, {"id", id + 1}, {"fields", {{"_sprite", "plain"}}}},
                                    {{"type", "UpgradeBackPanels"},
                                     {"id", id + 2},
                                     {"fields",
                                      {{"_panelsController", {{"ref", 2}}},
                                       {"_backImage", {{"ref", id + 1}}},
                                       {"_simpleSprite", "plain"},
                                       {"_selectedSprite", "lit"}}}}}}};
        };
        // The backgrounds are children of the window, so switching the window off takes them along
        // with the controller.
        nlohmann::json window = {{"name", "Window"},
                                 {"id", 1},
                                 {"components",
                                  {{{"type", "UpgradeBackPanelsController"},
                                    {"id", 2},
                                    {"fields", {{"_panels", {{{"ref", 22}}, {{"ref", 32}}}}}}}}},
                                 {"children", {back(1), back(2)}}};
        // The temporary stream closes at the end of this statement, before the load below reads
        // the file.
        std::ofstream(_assets.Path() / "Backs.json")
            << nlohmann::json{{"name", "Backs"}, {"objects", {window}}}.dump();
        _scene = _engine->Scenes().LoadSceneFile("Backs.json");
        // Lets the components go through their creation before a test selects anything.
        _engine.Step();
    }
    UpgradeBackPanels& Back(int k) {
        return ComponentNamed<UpgradeBackPanels>(_scene, "Back " + std::to_string(k));
    }
    std::string Sprite(int k) {
        return ComponentNamed<engine::Image>(_scene, "Back " + std::to_string(k)).Sprite();
    }

    // Has to stay ahead of _engine, which takes this path when it is constructed.
    TempFolder _assets;
    TestEngine _engine{{{}, 1, _assets.Path()}};
    engine::Scene* _scene = nullptr;
};

TEST_F(UpgradeBackPanelsTest, OneBackgroundIsLitAtATimeAndNoneAfterTheWindowCloses) {
    Back(1).Select();
    EXPECT_EQ(Sprite(1), "lit");
    // The test does not deselect the first background; the second selection has to do that through
    // the shared controller.
    Back(2).Select();
    EXPECT_EQ(Sprite(1), "plain");
    EXPECT_EQ(Sprite(2), "lit");
    // The sprite is read after the window is open again, which shows that the selection does not
    // return with it.
    ObjectNamed(_scene, "Window").SetActive(false);
    ObjectNamed(_scene, "Window").SetActive(true);
    EXPECT_EQ(Sprite(2), "plain");
}

} // namespace
