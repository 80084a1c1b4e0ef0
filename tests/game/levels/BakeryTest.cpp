#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/customers/OrderGenerator.h"
#include "game/foundation/Boot/Transition.h"
#include "game/goods/fabrics/BaseFabric.h"
#include "game/goods/gatherers/PlayerGatherer.h"
#include "game/goods/objects/BaseConsumableObject.h"
#include "game/goods/objects/CarriedGoods.h"
#include "game/goods/storages/BaseStorage.h"
#include "game/goods/storages/Storage.h"
#include "game/progression/places/BuyFarmPlace.h"
#include "support/LevelScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using ::testing::IsEmpty;

// The bakery, the last level of the game's build, from an empty save with a full wallet, set up as
// the game sets up its engine; 60 frames a second.
class BakeryTest : public LevelSceneTest {
  protected:
    static constexpr int BUILD_INDEX = 8;

    BakeryTest() : LevelSceneTest(BUILD_INDEX) { Get<PlayerGatherer>("Player").Pay(BigIdleInt(-5000)); }
    BaseCarriedObject& Make(ConsumableType good) {
        switch (good) {
        case ConsumableType::Wheat:
            return Factory<CarriedWheat>().Create();
        case ConsumableType::Corn:
            return Factory<CarriedCorn>().Create();
        case ConsumableType::Flour:
            return Factory<CarriedFlour>().Create();
        default:
            return Factory<CarriedEgg>().Create();
        }
    }
    // The player brings `count` of `good` to the named loader and walks away.
    void Load(ConsumableType good, int count, const std::string& loader) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(Get<PlayerGatherer>("Player").Gather(Make(good)));
        }
        StandAt(loader, 3);
        StandAt("Spawn Point", 0);
    }
    void ExpectACleanLog() const {
        EXPECT_THAT(_engine.LogOf(engine::LogKind::Warning), IsEmpty());
        LevelSceneTest::ExpectACleanLog();
    }
};

// Each machine stands once its place is paid and turns what its loaders are given into its product:
// wheat into flour, corn into eggs, and flour with eggs into bread.
TEST_F(BakeryTest, EachMachineOfTheChainMakesItsProductOnceBuilt) {
    ASSERT_EQ(_scene->Name(), "Bakery");
    struct Machine {
        std::string place, machine, output;
        std::vector<std::pair<ConsumableType, std::string>> inputs;
    };
    const std::vector<Machine> chain = {
        {"Mill Place", "Mill", "Flour Storage", {{ConsumableType::Wheat, "Wheat Loader"}}},
        {"Hen House Place", "Hen House", "Egg Storage", {{ConsumableType::Corn, "Corn Loader"}}},
        {"Bakery Place",
         "Bakery",
         "Bread Storage",
         {{ConsumableType::Flour, "Flour Loader"}, {ConsumableType::Egg, "Egg Loader"}}},
    };
    for (const Machine& step : chain) {
        SCOPED_TRACE(step.machine);
        EXPECT_FALSE(Object(step.machine).ActiveSelf()) << "nothing stands before its place is paid";
        StandAt(step.place, 12);
        ASSERT_TRUE(Object(step.machine).ActiveInHierarchy());
        for (const auto& input : step.inputs) {
            EXPECT_TRUE(Object(input.second).ActiveInHierarchy()) << input.second;
            Load(input.first, 2, input.second);
        }
        _engine.Step(15 * 60);
        EXPECT_GT(Get<Storage>(step.output).GetCount(), 0);
    }
    ExpectACleanLog();
}

// Flour alone bakes nothing: the oven waits for the hens' eggs.
TEST_F(BakeryTest, TheBakeryWaitsForEggsBesideItsFlour) {
    StandAt("Bakery Place", 12);
    Load(ConsumableType::Flour, 3, "Flour Loader");
    _engine.Step(20 * 60);
    EXPECT_EQ(Get<Storage>("Bread Storage").GetCount(), 0);
    Load(ConsumableType::Egg, 1, "Egg Loader");
    _engine.Step(20 * 60);
    EXPECT_EQ(Get<Storage>("Bread Storage").GetCount(), 1) << "one egg, one loaf";
    ExpectACleanLog();
}

// Whatever a customer or the delivery car may ask for grows in the level's fields or comes out of
// one of its machines; and, the last level of the build, it has no way out to buy.
TEST_F(BakeryTest, OrdersAskOnlyForGoodsTheLevelMakesAndThereIsNoExit) {
    std::set<ConsumableType> made;
    for (const BaseConsumableObject* source : All<BaseConsumableObject>()) {
        if (source->GetConsumableType() != ConsumableType::Money) {
            made.insert(source->GetConsumableType());
        }
    }
    for (const BaseFabric* machine : All<BaseFabric>()) {
        made.insert(machine->OutputStorage()->GetConsumableType());
    }
    EXPECT_EQ(made,
              (std::set<ConsumableType>{ConsumableType::Wheat, ConsumableType::Corn, ConsumableType::Egg,
                                        ConsumableType::Flour, ConsumableType::Bread}));
    int generators = 0;
    for (const OrderGenerator* generator : All<OrderGenerator>()) {
        ++generators;
        for (const ResourceProbability& line : generator->ResourceProbabilities()) {
            EXPECT_TRUE(made.count(line.GetConsumableType()))
                << generator->GetGameObject().Name() << " asks for "
                << ConsumableTypeName(line.GetConsumableType());
        }
    }
    EXPECT_GE(generators, 2) << "the shop's customers and the delivery car";
    EXPECT_THAT(All<BuyFarmPlace>(), IsEmpty());
    EXPECT_THAT(All<Transition::Transition>(), IsEmpty());
    ExpectACleanLog();
}

} // namespace
