#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/customers/OrderGenerator.h"
#include "game/goods/fabrics/BaseFabric.h"
#include "game/goods/gatherers/PlayerGatherer.h"
#include "game/goods/objects/CarriedGoods.h"
#include "game/goods/storages/ShelfStorage.h"
#include "game/goods/storages/Storage.h"
#include "support/LevelScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The pizza kitchen from an empty save, set up as the game sets up its engine; 60 frames a second.
class PizzaKitchenTest : public LevelSceneTest {
  protected:
    static constexpr int BUILD_INDEX = 7;

    PizzaKitchenTest() : LevelSceneTest(BUILD_INDEX) {}
    template <class T> BaseCarriedObject& Make() { return Factory<T>().Create(); }
    BaseCarriedObject& Make(ConsumableType good) {
        switch (good) {
        case ConsumableType::Tomato:
            return Make<CarriedTomato>();
        case ConsumableType::Ketchup:
            return Make<CarriedKetchup>();
        case ConsumableType::Mushroom:
            return Make<CarriedMushroom>();
        case ConsumableType::Cheese:
            return Make<CarriedCheese>();
        default:
            return Make<CarriedFlour>();
        }
    }
};

// A fresh kitchen opens with its mushroom pizza oven and the flour truck at work, the rest of its
// machines waiting for their places to be bought.
TEST_F(PizzaKitchenTest, AFreshKitchenOpensWithTheMushroomOvenAndTheFlourTruck) {
    ASSERT_EQ(_scene->Name(), "PizzaKitchen");
    for (const char* open : {"Mushroom Field", "Mushroom Loader", "Mushroom Pizza Oven", "Flour Truck"}) {
        EXPECT_TRUE(Object(open).ActiveInHierarchy()) << open;
    }
    for (const char* closed : {"Ketchup Machine", "Tomato Pizza Oven", "PizzaKitchen Cheese Kitchen"}) {
        EXPECT_FALSE(Object(closed).ActiveInHierarchy()) << closed;
    }
    _engine.Step(10 * 60);
    ExpectACleanLog();
}

// Every machine of the kitchen, its places bought, turns what its loaders are given into its
// product.
TEST_F(PizzaKitchenTest, EachMachineMakesItsProductFromItsInputs) {
    for (const char* built : {"Ketchup Machine", "Tomato Loader", "Ketchup Loader", "Tomato Pizza Oven",
                              "PizzaKitchen Cheese Kitchen"}) {
        Object(built).SetActive(true);
    }
    struct Machine {
        std::vector<std::pair<std::string, ConsumableType>> loaders;
        std::string output;
    };
    const std::vector<Machine> machines = {
        {{{"Tomato Loader", ConsumableType::Tomato}}, "Ketchup Storage"},
        {{{"Ketchup Loader", ConsumableType::Ketchup},
          {"Tomato Pizza Oven Flour Loader", ConsumableType::Flour}},
         "Tomato Pizza Storage"},
        {{{"Mushroom Loader", ConsumableType::Mushroom},
          {"Mushroom Pizza Oven Flour Loader", ConsumableType::Flour}},
         "Mushroom Pizza Storage"},
        {{{"Cheese Loader", ConsumableType::Cheese},
          {"Cheese Pizza Oven Flour Loader", ConsumableType::Flour}},
         "Cheese Pizza Storage"},
    };
    for (const Machine& machine : machines) {
        for (const auto& [loader, good] : machine.loaders) {
            for (int i = 0; i < 2; ++i) {
                ASSERT_TRUE(Get<PlayerGatherer>("Player").Gather(Make(good))) << loader;
            }
            StandAt(loader, 3);
        }
        StandAt("Spawn Point", 12);
        EXPECT_GT(Get<Storage>(machine.output).GetCount(), 0) << machine.output;
    }
    ExpectACleanLog();
}

// The supplier trucks need no loader: each fills its storage, and what the player takes from it is
// made again.
TEST_F(PizzaKitchenTest, TheSupplierTrucksFillTheirStoragesAndMakeUpWhatIsTaken) {
    Object("PizzaKitchen Cheese Kitchen").SetActive(true);
    for (const char* name : {"Flour Storage", "Cheese Storage"}) {
        auto& storage = Get<Storage>(name);
        ASSERT_TRUE(StepUntil([&] { return storage.IsFull(); }, 120)) << name;
        StandAt(name, 2);
        StandAt("Spawn Point", 0);
        EXPECT_FALSE(storage.IsFull()) << "the player took some of " << name;
        EXPECT_TRUE(StepUntil([&] { return storage.IsFull(); }, 120)) << name << " made up again";
        Get<PlayerGatherer>("Player").Clear();
    }
    ExpectACleanLog();
}

// Customers, the delivery car and the shelves ask only for goods some machine of the kitchen makes,
// and every pizza of the kitchen is asked for.
TEST_F(PizzaKitchenTest, OrdersAndShelvesDrawOnlyOnGoodsTheKitchenMakes) {
    std::set<ConsumableType> made;
    for (const auto& object : _scene->Objects()) {
        if (const auto* machine = object->GetComponent<BaseFabric>()) {
            ASSERT_NE(machine->OutputStorage(), nullptr) << object->Name();
            made.insert(machine->OutputStorage()->GetConsumableType());
        }
    }
    std::set<ConsumableType> ordered;
    int generators = 0;
    for (const auto& object : _scene->Objects()) {
        if (const auto* generator = object->GetComponent<OrderGenerator>()) {
            ++generators;
            for (const ResourceProbability& line : generator->ResourceProbabilities()) {
                EXPECT_TRUE(made.count(line.GetConsumableType())) << object->Name();
                ordered.insert(line.GetConsumableType());
            }
        }
        if (const auto* shelf = object->GetComponent<BaseShelfStorage>()) {
            EXPECT_TRUE(made.count(shelf->GetConsumableType())) << object->Name();
        }
    }
    EXPECT_EQ(generators, 2) << "the customers' and the delivery car's";
    EXPECT_EQ(ordered, (std::set<ConsumableType>{ConsumableType::TomatoPizza, ConsumableType::CheesePizza,
                                                 ConsumableType::MushroomPizza}));
}

// Bought, the way out takes the player through the boot scene into the level of the next index.
TEST_F(PizzaKitchenTest, TheExitLeadsToTheNextLevel) {
    Get<PlayerGatherer>("Player").Pay(BigIdleInt(-5000));
    StandAt("PizzaKitchen Exit Place", 12);
    ASSERT_TRUE(Object("Exit Zone").ActiveSelf());
    ASSERT_TRUE(WalkOutToTheNextLevel());
    ExpectACleanLog();
}

} // namespace
