#include "engine/assets/BuildList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/inject/Composition.h"
#include "engine/nav/NavWorld.h"
#include "engine/ui/Button.h"
#include "game/GameTypes.h"
#include "game/customers/Consumer.h"
#include "game/customers/Order.h"
#include "game/customers/TableOrderLoader.h"
#include "game/goods/gatherers/AssistantGatherer.h"
#include "game/goods/gatherers/PlayerGatherer.h"
#include "game/goods/movement/Player.h"
#include "game/goods/objects/CarriedGoods.h"
#include "game/goods/storages/Storage.h"
#include "game/goods/storages/TableStorage.h"
#include "game/progression/experience/Experience.h"
#include "game/progression/levels/Level.h"
#include "game/progression/places/BuildPlace.h"
#include "game/staff/Waiter.h"
#include "support/LevelScene.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The cafe, the second level of the game's build, from an empty save, set up as the game sets up its
// engine; 60 frames a second.
class Level2Test : public LevelSceneTest {
  protected:
    static constexpr int BUILD_INDEX = 2;
    static constexpr int START_MONEY = 30;
    static constexpr int OPENING_REWARD = 100;

    Level2Test() : LevelSceneTest(BUILD_INDEX) {}

    int Money() const { return static_cast<int>(Get<PlayerGatherer>("Player").Money()); }
};

// The first visit greets with the opening reward; its button pays it, hides the window and brings
// the menu back. Paid once: a restart shows no window and the wallet keeps what it had.
TEST_F(Level2Test, TheOpeningRewardIsPaidOnceAcrossARestart) {
    ASSERT_EQ(_scene->Name(), "Level2");
    EXPECT_TRUE(Object("Opening Reward").ActiveSelf());
    EXPECT_FALSE(Object("Levels Entry").ActiveSelf()) << "the menu waits behind the window";
    EXPECT_EQ(Money(), START_MONEY);
    Get<engine::Button>("Opening Reward Collect").Click();
    EXPECT_FALSE(Object("Opening Reward").ActiveSelf());
    EXPECT_TRUE(Object("Levels Entry").ActiveSelf());
    _engine.Step(5 * 60);
    EXPECT_EQ(Money(), START_MONEY + OPENING_REWARD);
    Restart();
    EXPECT_FALSE(Object("Opening Reward").ActiveSelf());
    _engine.Step(5 * 60);
    EXPECT_EQ(Money(), START_MONEY + OPENING_REWARD);
    ExpectACleanLog();
}

// Beans brought to the machine's loader come out as coffee once the machine is built, and the
// build grants experience on the level's own table.
TEST_F(Level2Test, TheCoffeeMachineTurnsBeansIntoCoffee) {
    Get<engine::Button>("Opening Reward Collect").Click();
    _engine.Step(5 * 60);
    auto& place = Get<BuildPlace>("Coffee Machine Place");
    ASSERT_LE(static_cast<int>(place.Cost()), Money()) << "the opening reward pays for the machine";
    EXPECT_FALSE(Object("Coffee Machine").ActiveSelf());
    StandAt("Coffee Machine Place", 12);
    EXPECT_TRUE(Object("Coffee Machine").ActiveSelf());
    EXPECT_TRUE(Object("Beans Loader").ActiveSelf());
    const Exp::Experience* experience = place.Experience();
    ASSERT_NE(experience, nullptr);
    EXPECT_EQ(experience->CurrentValue(), place.ExpOnBuild());
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(Get<PlayerGatherer>("Player").Gather(Factory<CarriedCoffeeBeans>().Create()));
    }
    StandAt("Beans Loader", 3);
    StandAt("Spawn Point", 15);
    EXPECT_GT(Get<Storage>("Coffee Storage").GetCount(), 0);
    ExpectACleanLog();
}

// The cafe with its dining room open: the pizza chain's places and the first table's bought in
// turn, paid from a full wallet.
class DiningTest : public Level2Test {
  protected:
    static constexpr int PIZZA_COST = 25;

    DiningTest() {
        Get<engine::Button>("Opening Reward Collect").Click();
        Get<PlayerGatherer>("Player").Pay(BigIdleInt(-5000));
        for (const char* place : {"Ketchup Machine Place", "Flour Mill Place", "Dairy Place",
                                  "Cheese Press Place", "Pizza Oven Place", "Table 1 Place"}) {
            StandAt(place, 12);
        }
    }
    void Buy(const std::string& place) { StandAt(place, 12); }
    // Every seat of the table taken by a diner holding the table's order.
    static bool Ordered(const TableOrderLoader& table) {
        const std::vector<Consumer*>& diners = table.Diners();
        return diners.size() == table.Storage().UsagePositions().size() &&
               std::all_of(diners.begin(), diners.end(),
                           [](const Consumer* d) { return !d->Orders().empty(); });
    }
    static int Wanted(const TableOrderLoader& table) {
        int wanted = 0;
        for (const Order* line : table.FullOrders()) {
            wanted += line->Count();
        }
        return wanted;
    }
    static int Bills(const std::vector<Consumer*>& diners) {
        int bills = 0;
        for (const Consumer* diner : diners) {
            bills += diner->Cost();
        }
        return bills;
    }
    void Hold(int pizzas) {
        for (int i = 0; i < pizzas; ++i) {
            ASSERT_TRUE(Get<PlayerGatherer>("Player").Gather(Factory<CarriedPizza>().Create()));
        }
    }
    BaseCarriedObject& Make(ConsumableType good) {
        switch (good) {
        case ConsumableType::Tomato:
            return Factory<CarriedTomato>().Create();
        case ConsumableType::Wheat:
            return Factory<CarriedWheat>().Create();
        case ConsumableType::Milk:
            return Factory<CarriedMilk>().Create();
        case ConsumableType::Ketchup:
            return Factory<CarriedKetchup>().Create();
        case ConsumableType::Flour:
            return Factory<CarriedFlour>().Create();
        default:
            return Factory<CarriedCheese>().Create();
        }
    }
    int PizzasOut() {
        return Factory<CarriedPizza>().GetPool().Size() - Factory<CarriedPizza>().GetPool().FreeCount();
    }
};

// Every machine of the pizza chain turns what its loaders are given into its product.
TEST_F(DiningTest, EachMachineOfThePizzaChainMakesItsProduct) {
    struct Machine {
        std::string name;
        std::vector<ConsumableType> inputs;
    };
    const std::vector<Machine> chain = {
        {"Ketchup Machine", {ConsumableType::Tomato}},
        {"Flour Mill", {ConsumableType::Wheat}},
        {"Dairy", {ConsumableType::Wheat}},
        {"Cheese Press", {ConsumableType::Milk}},
        {"Pizza Oven", {ConsumableType::Ketchup, ConsumableType::Flour, ConsumableType::Cheese}},
    };
    for (const Machine& machine : chain) {
        for (ConsumableType good : machine.inputs) {
            for (int i = 0; i < 2; ++i) {
                ASSERT_TRUE(Get<PlayerGatherer>("Player").Gather(Make(good)));
            }
            StandAt(machine.name + " " + ConsumableTypeName(good) + " Loader", 3);
        }
        StandAt("Spawn Point", 12);
        EXPECT_GT(Get<Storage>(machine.name + " Output").GetCount(), 0) << machine.name;
    }
    ExpectACleanLog();
}

// Two diners take the first table, order pizza, eat what the player brings, stand up, pay their bills
// at the table checkout's standing cashier into its pile and leave; the pile's coins are what they
// ate, and every pizza is back in its pool.
TEST_F(DiningTest, DinersAtTheFirstTableEatPayAtTheTableCheckoutAndLeave) {
    ASSERT_TRUE(Object("Dining Room").ActiveInHierarchy());
    auto& table = Get<TableOrderLoader>("Table 1");
    ASSERT_TRUE(StepUntil([&] { return Ordered(table); })) << "two diners sit down and order";
    std::vector<Consumer*> diners = table.Diners();
    ASSERT_EQ(table.FullOrders().size(), 1u);
    EXPECT_EQ(table.FullOrders()[0]->GetConsumableType(), ConsumableType::Pizza);
    int pizzas = Wanted(table);
    EXPECT_EQ(pizzas % 2, 0) << "both diners want the same";
    Hold(pizzas);
    StandAt("Table 1", 0);
    ASSERT_TRUE(StepUntil([&] { return table.Diners().empty(); }, 20)) << "fed, they leave the table";
    StandAt("Spawn Point", 0);
    EXPECT_EQ(Bills(diners), pizzas * PIZZA_COST);
    int before = Money();
    ASSERT_TRUE(StepUntil([&] { return Bills(diners) == 0; }, 60)) << "both paid at the table checkout";
    EXPECT_EQ(PizzasOut(), 0) << "eaten pizza goes back to its pool";
    StandAt("Table Money Pile", 6);
    EXPECT_EQ(Money() - before, pizzas * PIZZA_COST) << "the pile held what they ate";
    std::set<const Consumer*> left;
    ASSERT_TRUE(StepUntil([&] {
        for (const Consumer* diner : diners) {
            if (!diner->GetGameObject().ActiveInHierarchy()) {
                left.insert(diner);
            }
        }
        return left.size() == diners.size();
    })) << "they walked out and went back to their pool";
    ExpectACleanLog();
}

// Diners sent to the VIP table take its look and pay double.
TEST_F(DiningTest, TheVipTableDoublesItsDinersBills) {
    Buy("VIP Table Place");
    auto& vip = Get<TableOrderLoader>("VIP Table");
    ASSERT_TRUE(vip.IsVip());
    ASSERT_TRUE(StepUntil([&] { return Ordered(vip); })) << "four diners sit down and order";
    std::vector<Consumer*> diners = vip.Diners();
    for (const Consumer* diner : diners) {
        EXPECT_EQ(diner->MoneyBost(), 2.0f);
    }
    int pizzas = Wanted(vip);
    Hold(pizzas);
    StandAt("VIP Table", 0);
    ASSERT_TRUE(StepUntil([&] { return vip.Diners().empty(); }, 20));
    EXPECT_EQ(Bills(diners), 2 * pizzas * PIZZA_COST);
    ExpectACleanLog();
}

// Hired, the waiter carries pizza from the oven's output to a table that ordered, while the player
// stays away.
TEST_F(DiningTest, TheWaiterServesATableFromTheOvensOutput) {
    Buy("Waiter Place");
    ASSERT_TRUE(Object("Waiter").ActiveInHierarchy());
    auto& table = Get<TableOrderLoader>("Table 1");
    ASSERT_TRUE(StepUntil([&] { return Ordered(table); }));
    auto& output = Get<Storage>("Pizza Oven Output");
    // Standing by the oven, the waiter sets out once its hands are full.
    for (int i = 0; i < Get<Waiter>("Waiter").Gatherer().Stack().MaxSize(); ++i) {
        ASSERT_TRUE(output.PushObject(Factory<CarriedPizza>().Create()));
    }
    ASSERT_TRUE(StepUntil([&] { return table.Diners().empty(); }, 60)) << "the waiter fed them";
    EXPECT_EQ(Get<PlayerGatherer>("Player").Stack().GetCountOf(ConsumableType::Pizza), 0);
    ExpectACleanLog();
}

// The way out of the cafe shows with its last places and costs more than any of them. Bought, its
// zone takes the player through the boot scene into the workplace.
TEST_F(DiningTest, TheExitLeadsIntoTheWorkplace) {
    EXPECT_TRUE(Object("Exit Place").ActiveInHierarchy()) << "it opens with the dining room";
    for (const char* place : {"Table 2 Place", "Table 3 Place", "VIP Table Place", "Waiter Place"}) {
        EXPECT_LT(Get<BaseBuyPlace>(place).Cost(), Get<BaseBuyPlace>("Exit Place").Cost()) << place;
        Buy(place);
    }
    EXPECT_FALSE(Object("Exit Zone").ActiveSelf());
    Buy("Exit Place");
    ASSERT_TRUE(Object("Exit Zone").ActiveSelf());
    ASSERT_TRUE(WalkOutToTheNextLevel());
    EXPECT_EQ(_engine->Scenes().ActiveScene()->Name(), "Workplace");
    ExpectACleanLog();
}

// Adding a level to the build adds its plate to every level's list.
TEST(LevelContent, EveryLevelListHoldsOnePlatePerLevelOfTheBuild) {
    const std::vector<std::string> scenes = engine::ReadBuildList(TYCOON_ASSET_DIR);
    TestEngine engine{{scenes, 1, TYCOON_ASSET_DIR}};
    RegisterGameTypes(engine->Types());
    engine->Module<engine::Composition>();
    engine->Module<engine::NavWorld>();
    int lists = 0;
    for (int index = 1; index < static_cast<int>(scenes.size()); ++index) {
        engine::Scene* scene = engine->Scenes().LoadSceneNow(index);
        engine.Step();
        for (const auto& object : scene->Objects()) {
            if (const Level* list = object->GetComponent<Level>()) {
                EXPECT_EQ(list->LevelsModels().size(), scenes.size() - 1) << scene->Name();
                ++lists;
            }
        }
    }
    EXPECT_GE(lists, 1);
}

} // namespace
