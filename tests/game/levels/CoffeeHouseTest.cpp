#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/customers/Order.h"
#include "game/customers/OrderGenerator.h"
#include "game/customers/TableOrderLoader.h"
#include "game/goods/fabrics/BaseFabric.h"
#include "game/goods/gatherers/PlayerGatherer.h"
#include "game/goods/objects/BaseConsumableObject.h"
#include "game/goods/objects/CarriedGoods.h"
#include "game/goods/storages/Storage.h"
#include "game/progression/places/BaseBuyPlace.h"
#include "support/LevelScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The coffee house, from an empty save, with every place of its chains and its first table bought
// from a full wallet; 60 frames a second.
class CoffeeHouseTest : public LevelSceneTest {
  protected:
    static constexpr int BUILD_INDEX = 5;

    CoffeeHouseTest() : LevelSceneTest(BUILD_INDEX) {
        Get<engine::Button>("Opening Reward Collect").Click();
        Get<PlayerGatherer>("Player").Pay(BigIdleInt(-5000));
        for (const char* place : {"CoffeeHouse Coffee Machine Place", "CoffeeHouse Coffee Shelf Place",
                                  "CoffeeHouse Honey Press Place", "CoffeeHouse Flour Supplier Place",
                                  "CoffeeHouse Tea Machine Place", "CoffeeHouse Muffin Oven Place",
                                  "CoffeeHouse Cake Oven Place", "CoffeeHouse Table 1 Place"}) {
            StandAt(place, 12);
        }
    }
    BaseCarriedObject& Make(ConsumableType good) {
        switch (good) {
        case ConsumableType::Flower:
            return Factory<CarriedFlower>().Create();
        case ConsumableType::Honeycomb:
            return Factory<CarriedHoneycomb>().Create();
        case ConsumableType::Flour:
            return Factory<CarriedFlour>().Create();
        default:
            return Factory<CarriedCoffeeBeans>().Create();
        }
    }
    // What the level's sources give and its machines make.
    std::set<ConsumableType> GoodsOfTheLevel() const {
        std::set<ConsumableType> goods;
        for (const BaseConsumableObject* source : All<BaseConsumableObject>()) {
            goods.insert(source->GetConsumableType());
        }
        for (const BaseFabric* fabric : All<BaseFabric>()) {
            goods.insert(fabric->OutputStorage()->GetConsumableType());
        }
        return goods;
    }
};

// Each machine turns what its loaders are given into its product; the flour supplier needs nothing
// brought: its van's flour comes out on its own, and once some is taken from the full output it
// makes more.
TEST_F(CoffeeHouseTest, EachMachineOfTheChainsMakesItsProduct) {
    ASSERT_EQ(_scene->Name(), "CoffeeHouse");
    struct Loader {
        std::string name;
        ConsumableType good;
    };
    struct Machine {
        std::string name;
        std::string output;
        std::vector<Loader> loaders;
        ConsumableType product;
    };
    const std::vector<Machine> chains = {
        {"Coffee Machine",
         "Coffee Storage",
         {{"Beans Loader", ConsumableType::CoffeeBeans}},
         ConsumableType::Coffee},
        {"Honey Press",
         "Honey Press Output",
         {{"Honey Press Flower Loader", ConsumableType::Flower}},
         ConsumableType::Honeycomb},
        {"Tea Machine",
         "Tea Machine Output",
         {{"Tea Machine Flower Loader", ConsumableType::Flower}},
         ConsumableType::TeaCup},
        {"Muffin Oven",
         "Muffin Oven Output",
         {{"Muffin Oven Flour Loader", ConsumableType::Flour}},
         ConsumableType::Muffin},
        {"Cake Oven",
         "Cake Oven Output",
         {{"Cake Oven Honeycomb Loader", ConsumableType::Honeycomb},
          {"Cake Oven Flour Loader", ConsumableType::Flour}},
         ConsumableType::CakePiece},
    };
    for (const Machine& machine : chains) {
        for (const Loader& loader : machine.loaders) {
            for (int i = 0; i < 2; ++i) {
                ASSERT_TRUE(Get<PlayerGatherer>("Player").Gather(Make(loader.good)));
            }
            StandAt(loader.name, 3);
        }
        StandAt("Spawn Point", 12);
        auto& output = Get<Storage>(machine.output);
        EXPECT_EQ(output.GetConsumableType(), machine.product) << machine.name;
        EXPECT_GT(output.GetCount(), 0) << machine.name;
    }
    auto& flour = Get<Storage>("Flour Supplier Output");
    ASSERT_TRUE(StepUntil([&] { return flour.IsFull(); })) << "the van's flour fills the output";
    StandAt("Flour Supplier Output", 3);
    ASSERT_FALSE(flour.IsFull()) << "the player took some";
    StandAt("Spawn Point", 0);
    EXPECT_TRUE(StepUntil([&] { return flour.IsFull(); })) << "and the van brings more";
    ExpectACleanLog();
}

// Every good a customer or a diner can ask for is one the level's sources or machines give, and the
// first diners order from the dining room's goods.
TEST_F(CoffeeHouseTest, OrdersAskOnlyForGoodsTheLevelMakes) {
    const std::set<ConsumableType> goods = GoodsOfTheLevel();
    std::vector<OrderGenerator*> generators = All<OrderGenerator>();
    ASSERT_EQ(generators.size(), 2u) << "the checkout's and the dining room's";
    for (const OrderGenerator* generator : generators) {
        for (const ResourceProbability& line : generator->ResourceProbabilities()) {
            EXPECT_EQ(goods.count(line.GetConsumableType()), 1u)
                << ConsumableTypeName(line.GetConsumableType());
        }
    }
    auto& table = Get<TableOrderLoader>("Table 1");
    ASSERT_TRUE(StepUntil([&] { return !table.FullOrders().empty(); })) << "diners sit down and order";
    const std::set<ConsumableType> dining = {ConsumableType::CakePiece, ConsumableType::Muffin,
                                             ConsumableType::TeaCup};
    for (const Order* line : table.FullOrders()) {
        EXPECT_EQ(dining.count(line->GetConsumableType()), 1u)
            << ConsumableTypeName(line->GetConsumableType());
    }
    ExpectACleanLog();
}

// The way out shows with the dining room and costs more than any place left; bought, its zone
// takes the player through the boot scene into the next level of the build.
TEST_F(CoffeeHouseTest, TheExitLeadsToTheNextLevel) {
    const std::string exit = "CoffeeHouse Exit Place";
    EXPECT_TRUE(Object(exit).ActiveInHierarchy());
    for (const char* place : {"CoffeeHouse Table 2 Place", "CoffeeHouse Table 3 Place",
                              "CoffeeHouse VIP Table Place", "CoffeeHouse Waiter Place"}) {
        EXPECT_LT(Get<BaseBuyPlace>(place).Cost(), Get<BaseBuyPlace>(exit).Cost()) << place;
        StandAt(place, 12);
    }
    EXPECT_FALSE(Object("Exit Zone").ActiveSelf());
    StandAt(exit, 12);
    ASSERT_TRUE(Object("Exit Zone").ActiveSelf());
    ASSERT_TRUE(WalkOutToTheNextLevel());
    ExpectACleanLog();
}

} // namespace
