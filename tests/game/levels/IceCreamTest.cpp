#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/customers/Consumer.h"
#include "game/customers/Order.h"
#include "game/customers/OrderGenerator.h"
#include "game/customers/TableOrderLoader.h"
#include "game/goods/fabrics/BaseFabric.h"
#include "game/goods/gatherers/PlayerGatherer.h"
#include "game/goods/objects/BaseConsumableObject.h"
#include "game/goods/objects/CarriedGoods.h"
#include "game/goods/storages/Storage.h"
#include "game/goods/storages/TableStorage.h"
#include "game/progression/places/BaseBuyPlace.h"
#include "support/LevelScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// The ice cream parlour from an empty save with a full wallet, as the game sets up its engine; 60
// frames a second.
class IceCreamTest : public LevelSceneTest {
  protected:
    static constexpr int BUILD_INDEX = 6;

    IceCreamTest() : LevelSceneTest(BUILD_INDEX) {
        Get<engine::Button>("Opening Reward Collect").Click();
        Get<PlayerGatherer>("Player").Pay(BigIdleInt(-5000));
    }
    // The machine places and the first table, bought in the order they show.
    void BuyTheChains() {
        for (const char* place :
             {"IceCream Front Dairy Place", "IceCream Milk Shelf Place", "IceCream Milk Shake Machine Place",
              "IceCream Ice Cream Machine Place", "IceCream Barn Dairy Place", "IceCream Table 1 Place"}) {
            ASSERT_TRUE(Object(place).ActiveInHierarchy()) << place << " shows once the one before is bought";
            StandAt(place, 12);
        }
    }
    BaseCarriedObject& Make(ConsumableType good) {
        switch (good) {
        case ConsumableType::Wheat:
            return Factory<CarriedWheat>().Create();
        case ConsumableType::Milk:
            return Factory<CarriedMilk>().Create();
        case ConsumableType::MilkShake:
            return Factory<CarriedMilkShake>().Create();
        case ConsumableType::IceCream:
            return Factory<CarriedIceCream>().Create();
        default:
            return Factory<CarriedStrawberry>().Create();
        }
    }
};

// Every machine turns what its loaders are given into its product: the dairies milk from wheat,
// the milk shake and ice cream machines their goods from strawberries and milk.
TEST_F(IceCreamTest, EachMachineMakesItsProductFromItsInputs) {
    ASSERT_EQ(_scene->Name(), "IceCream");
    BuyTheChains();
    struct Machine {
        std::string name;
        std::string output;
        ConsumableType product;
        std::vector<ConsumableType> inputs;
    };
    const std::vector<Machine> machines = {
        {"Front Dairy", "IceCream Front Dairy Milk Storage", ConsumableType::Milk, {ConsumableType::Wheat}},
        {"Milk Shake Machine",
         "IceCream Milk Shake Machine Output",
         ConsumableType::MilkShake,
         {ConsumableType::Strawberry, ConsumableType::Milk}},
        {"Ice Cream Machine",
         "IceCream Ice Cream Machine Output",
         ConsumableType::IceCream,
         {ConsumableType::Milk, ConsumableType::Strawberry}},
        {"Barn Dairy", "IceCream Barn Dairy Output", ConsumableType::Milk, {ConsumableType::Wheat}},
    };
    for (const Machine& machine : machines) {
        ASSERT_TRUE(Object(machine.name).ActiveInHierarchy()) << machine.name;
        for (ConsumableType good : machine.inputs) {
            for (int i = 0; i < 2; ++i) {
                ASSERT_TRUE(Get<PlayerGatherer>("Player").Gather(Make(good)));
            }
            StandAt("IceCream " + machine.name + " " + ConsumableTypeName(good) + " Loader", 3);
        }
        StandAt("Spawn Point", 12);
        auto& output = Get<Storage>(machine.output);
        EXPECT_EQ(output.GetConsumableType(), machine.product) << machine.name;
        EXPECT_GT(output.GetCount(), 0) << machine.name;
    }
    ExpectACleanLog();
}

// What customers and diners order is a good of the level: one its fields and bushes grow or one
// of its machines makes, and never the cows' wheat.
TEST_F(IceCreamTest, OrdersDrawOnlyFromGoodsTheLevelMakes) {
    std::set<ConsumableType> made;
    std::vector<const OrderGenerator*> generators;
    for (const auto& object : _scene->Objects()) {
        if (const auto* source = object->GetComponent<BaseConsumableObject>()) {
            made.insert(source->GetConsumableType());
        }
        if (const auto* fabric = object->GetComponent<BaseFabric>()) {
            ASSERT_NE(fabric->OutputStorage(), nullptr) << object->Name();
            made.insert(fabric->OutputStorage()->GetConsumableType());
        }
        if (const auto* generator = object->GetComponent<OrderGenerator>()) {
            generators.push_back(generator);
        }
    }
    EXPECT_EQ(made, (std::set<ConsumableType>{ConsumableType::Wheat, ConsumableType::Strawberry,
                                              ConsumableType::Milk, ConsumableType::MilkShake,
                                              ConsumableType::IceCream}));
    ASSERT_EQ(generators.size(), 2u) << "the shop's counter and the dining room";
    for (const OrderGenerator* generator : generators) {
        for (const ResourceProbability& entry : generator->ResourceProbabilities()) {
            ConsumableType good = entry.GetConsumableType();
            EXPECT_TRUE(made.contains(good))
                << generator->GetGameObject().Name() << " orders " << ConsumableTypeName(good);
            EXPECT_NE(good, ConsumableType::Wheat) << "wheat is cow feed, not for sale";
        }
    }
}

// Diners at the first table order milk shakes or ice creams, eat what the player brings and leave
// the table.
TEST_F(IceCreamTest, DinersEatWhatTheMachinesMake) {
    BuyTheChains();
    auto& table = Get<TableOrderLoader>("Table 1");
    ASSERT_TRUE(StepUntil(
        [&] {
            const std::vector<Consumer*>& diners = table.Diners();
            return diners.size() == table.Storage().UsagePositions().size() &&
                   std::all_of(diners.begin(), diners.end(),
                               [](const Consumer* d) { return !d->Orders().empty(); });
        },
        90))
        << "diners sit down and order";
    for (const Order* line : table.FullOrders()) {
        ConsumableType good = line->GetConsumableType();
        EXPECT_TRUE(good == ConsumableType::MilkShake || good == ConsumableType::IceCream)
            << ConsumableTypeName(good);
        for (int i = 0; i < line->Count(); ++i) {
            ASSERT_TRUE(Get<PlayerGatherer>("Player").Gather(Make(good)));
        }
    }
    StandAt("Table 1", 0);
    EXPECT_TRUE(StepUntil([&] { return table.Diners().empty(); }, 30)) << "fed, they leave the table";
    ExpectACleanLog();
}

// The way out shows with the dining room, costs more than any place before it, and takes the
// player on to the next level of the build.
TEST_F(IceCreamTest, TheExitLeadsToTheNextLevel) {
    BuyTheChains();
    auto& exit = Get<BaseBuyPlace>("IceCream Exit Place");
    EXPECT_TRUE(exit.GetGameObject().ActiveInHierarchy());
    for (const char* place : {"IceCream Table 2 Place", "IceCream Table 3 Place", "IceCream VIP Table Place",
                              "IceCream Waiter Place"}) {
        EXPECT_LT(Get<BaseBuyPlace>(place).Cost(), exit.Cost()) << place;
        StandAt(place, 12);
    }
    StandAt("IceCream Exit Place", 12);
    ASSERT_TRUE(Object("Exit Zone").ActiveSelf());
    ASSERT_TRUE(WalkOutToTheNextLevel());
    ExpectACleanLog();
}

} // namespace
