#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/customers/OrderGenerator.h"
#include "game/goods/fabrics/BaseCarFabric.h"
#include "game/goods/fabrics/BaseFabric.h"
#include "game/goods/gatherers/PlayerGatherer.h"
#include "game/goods/objects/CarriedGoods.h"
#include "game/goods/storages/ShelfStorage.h"
#include "game/goods/storages/Storage.h"
#include "game/progression/places/BuildPlace.h"
#include "support/LevelScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The burger bar, the fourth level of the build, from an empty save with a full wallet and every
// machine's place bought; 60 frames a second.
class BurgerTest : public LevelSceneTest {
  protected:
    static constexpr int BUILD_INDEX = 4;

    BurgerTest() : LevelSceneTest(BUILD_INDEX) {
        Get<engine::Button>("Opening Reward Collect").Click();
        Get<PlayerGatherer>("Player").Pay(BigIdleInt(-5000));
        for (const char* place :
             {"Burger Fries Machine Place", "Burger Table 1 Place", "Burger Chips Machine Place",
              "Burger Cola Machine Place", "Burger Cattle Pen Place", "Burger Grill Place"}) {
            StandAt(place, 12);
        }
    }
    BaseCarriedObject& Make(ConsumableType good) {
        switch (good) {
        case ConsumableType::Potato:
            return Factory<CarriedPotato>().Create();
        case ConsumableType::Beef:
            return Factory<CarriedBeef>().Create();
        default:
            return Factory<CarriedBread>().Create();
        }
    }
    // The goods the level's machines put into their outputs.
    std::set<ConsumableType> Made() const {
        std::set<ConsumableType> made;
        for (const BaseFabric* machine : All<BaseFabric>()) {
            made.insert(machine->OutputStorage()->GetConsumableType());
        }
        return made;
    }
};

// Every machine turns what its loaders are given into its product; the cola machine needs nothing.
TEST_F(BurgerTest, EachMachineMakesItsProductFromItsInputs) {
    ASSERT_EQ(_scene->Name(), "Burger");
    struct Machine {
        std::string loaders;
        std::string output;
        std::vector<ConsumableType> inputs;
    };
    const std::vector<Machine> chain = {
        {"Fries Machine", "Fries Storage", {ConsumableType::Potato}},
        {"Chips Machine", "Chips Machine Output", {ConsumableType::Potato}},
        {"Cola Machine", "Cola Machine Output", {}},
        {"Cattle Pen", "Cattle Pen Output", {ConsumableType::Potato}},
        {"Burger Grill", "Burger Grill Output", {ConsumableType::Beef, ConsumableType::Bread}},
    };
    for (const Machine& machine : chain) {
        for (ConsumableType good : machine.inputs) {
            for (int i = 0; i < 2; ++i) {
                ASSERT_TRUE(Get<PlayerGatherer>("Player").Gather(Make(good)));
            }
            StandAt(machine.loaders + " " + ConsumableTypeName(good) + " Loader", 3);
        }
        StandAt("Spawn Point", 12);
        EXPECT_GT(Get<Storage>(machine.output).GetCount(), 0) << machine.output;
    }
    ExpectACleanLog();
}

// The supplier's car brings buns to its storage on its own; once the storage is full it drives off
// for more and comes back, and what the player takes meanwhile it makes good, so buns never run out.
TEST_F(BurgerTest, TheBreadSupplierFillsItsStorageAndDrivesOffForMore) {
    auto& storage = Get<Storage>("Bread Storage");
    auto& car = Get<BaseCarFabric>("Bread Supplier");
    EXPECT_TRUE(Made().count(ConsumableType::Bread));
    StandAt("Bread Storage", 4);
    EXPECT_FALSE(storage.IsFull()) << "the player took buns";
    StandAt("Trash Can", 10);
    StandAt("Spawn Point", 0);
    StepUntil([&car] { return car.CarIsMoving(); }, 120);
    ASSERT_TRUE(car.CarIsMoving()) << "a full storage sends the car away";
    EXPECT_TRUE(storage.IsFull());
    StepUntil([&car] { return !car.CarIsMoving(); }, 60);
    EXPECT_FALSE(car.CarIsMoving()) << "the car comes back";
    StandAt("Bread Storage", 4);
    const int left = storage.GetCount();
    EXPECT_LT(left, storage.MaxCount());
    StandAt("Spawn Point", 30);
    EXPECT_GT(storage.GetCount(), left) << "back, the car unloads more";
    ExpectACleanLog();
}

// What customers and diners ask for, and what the shelves hold, is always something the level makes.
TEST_F(BurgerTest, OrdersAndShelvesDrawOnlyOnGoodsTheLevelMakes) {
    const std::set<ConsumableType> made = Made();
    int generators = 0;
    for (const auto& object : _scene->Objects()) {
        if (const auto* generator = object->GetComponent<OrderGenerator>()) {
            ++generators;
            for (const auto& line : generator->ResourceProbabilities()) {
                EXPECT_TRUE(made.count(line.GetConsumableType()))
                    << ConsumableTypeName(line.GetConsumableType());
            }
        }
        if (const auto* shelf = object->GetComponent<BaseShelfStorage>()) {
            EXPECT_TRUE(made.count(shelf->CarriedGood())) << object->Name();
        }
    }
    EXPECT_EQ(generators, 2) << "the shop's and the dining room's";
    ExpectACleanLog();
}

// The way out shows with the dining room and costs more than any place beside it. Bought, its zone
// takes the player through the boot scene into the next level of the build.
TEST_F(BurgerTest, TheExitLeadsToTheNextLevel) {
    EXPECT_TRUE(Object("Burger Exit Place").ActiveInHierarchy());
    for (const char* place :
         {"Burger Table 2 Place", "Burger Table 3 Place", "Burger VIP Table Place", "Burger Waiter Place"}) {
        EXPECT_LT(Get<BaseBuyPlace>(place).Cost(), Get<BaseBuyPlace>("Burger Exit Place").Cost()) << place;
        StandAt(place, 12);
    }
    EXPECT_FALSE(Object("Exit Zone").ActiveSelf());
    StandAt("Burger Exit Place", 12);
    ASSERT_TRUE(Object("Exit Zone").ActiveSelf());
    WalkOutToTheNextLevel();
    ASSERT_NE(_engine->Scenes().ActiveScene(), nullptr);
    EXPECT_EQ(_engine->Scenes().ActiveScene()->BuildIndex(), BUILD_INDEX + 1);
    ExpectACleanLog();
}

} // namespace
