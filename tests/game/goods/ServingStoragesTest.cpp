/*
 * Builds small scenes from JSON and checks the storages that serve customers: a cash table that
 * spreads goods over one part per good, a dining table that follows the orders of a meal, and a
 * cart where a bulky good takes several units at once. Goods come from pooled factories, are
 * pushed into a storage and taken out again, and the tests compare the storage's own counts with
 * what its stacks hold. Whoever ends up with an object, after taking it or after a refused push,
 * has to return it to its pool, as the pool ledger counts it as out until then.
 */
#include "StorageFixture.h"
#include "game/GameSceneChecks.h"
#include "game/customers/Order.h"
#include "game/goods/storages/CartStorage.h"
#include "game/goods/storages/CashTableStorage.h"
#include "game/goods/storages/PartCashTableStorage.h"
#include "game/goods/storages/TableStorage.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

// A cash table with a bread part of two stacks and a milk part of one, and the storages that serve
// diners and self-service customers.
class ServingStoragesTest : public StorageFixture {
  protected:
    // The storage component gets the id of its object plus 50, so part 220 has component 270.
    // CashTable builds its references by the same rule, and the two have to change together.
    static nlohmann::json Part(const std::string& name, int id, ConsumableType good,
                               std::vector<int> stacks) {
        nlohmann::json part = StorageObject("PartCashTableStorage", name, id, std::move(stacks));
        part["components"][0]["id"] = id + 50;
        part["components"][0]["fields"]["_consumableType"] = static_cast<int>(good);
        return part;
    }
    static nlohmann::json CashTable(std::vector<int> partIds) {
        nlohmann::json parts = nlohmann::json::array();
        for (int id : partIds) {
            parts.push_back({{"ref", id + 50}});
        }
        // The table gets no stacks of its own; its goods lie on the stacks of its parts.
        return StorageObject("CashTableStorage", "Table", 200, {}, {{"_partsStorage", parts}});
    }
    // Each number is the room on one stack, so the default bread part holds 5 + 5 = 10.
    void LoadCashTable(std::vector<int> breadStacks = {5, 5}) {
        LoadWith({Part("Bread Part", 220, ConsumableType::Bread, std::move(breadStacks)),
                  Part("Milk Part", 240, ConsumableType::Milk, {5}), CashTable({220, 240}),
                  CarrierObject("Carrier", 300, 0)});
    }
    BaseCarriedObject& Bread() { return Factory<CarriedBread>().Create(); }
    CashTableStorage& Table() { return Get<CashTableStorage>("Table"); }
    PartCashTableStorage& BreadPart() { return Get<PartCashTableStorage>("Bread Part"); }
    // ASSERT_TRUE leaves just this helper when a push is refused; the calling test is marked as
    // failed but runs on.
    void PutBread(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(BreadPart().PushObject(Bread(), 1, 0.1f));
        }
    }
    std::vector<int> BreadStackCounts() {
        std::vector<int> counts;
        for (CarriedObjectsStack* stack : BreadPart().Stacks()) {
            counts.push_back(stack->Count());
        }
        return counts;
    }
};

TEST_F(ServingStoragesTest, BreadLiesEvenlyOnItsStacksAndTheCashierTakesItFromTheLastOne) {
    LoadCashTable();
    PutBread(3);
    // Pushes go to the stacks in turn: the first and third loaf lie on stack 0, the second on
    // stack 1.
    EXPECT_EQ(BreadStackCounts(), (std::vector<int>{2, 1}));
    EXPECT_EQ(Table().GetCountOf(ConsumableType::Bread), 3);
    EXPECT_EQ(Table().Count(), 3);
    EXPECT_FALSE(Table().HasItemOf(ConsumableType::Milk));
    // The last stack is the shorter one here, so taking from it shows that position decides and
    // not height: {2, 1} becomes {2, 0}.
    CarriedObjectsStack* last = BreadPart().Stacks()[1];
    BaseCarriedObject* top = last->ConsumableObjects().back();
    BaseCarriedObject* taken = Table().GetObjectOf(ConsumableType::Bread);
    EXPECT_EQ(taken, top);
    EXPECT_EQ(Table().GetCountOf(ConsumableType::Bread), 2);
    EXPECT_EQ(BreadStackCounts(), (std::vector<int>{2, 0}));
    taken->ReturnToPool();
    // The table has a milk part, but it is empty, which gives null rather than an object of
    // another good.
    EXPECT_EQ(Table().GetObjectOf(ConsumableType::Milk), nullptr);
    EXPECT_FALSE(Table().IsEmpty());
}

TEST_F(ServingStoragesTest, ACarrierFillsAPartThroughItsTriggerAndTheTableTellsItsCashier) {
    LoadCashTable();
    int pushes = 0;
    Table().TablePushEvent.Subscribe([&pushes] { ++pushes; });
    for (int i = 0; i < 2; ++i) {
        Get<BaseGatherer>("Carrier").Stack().Push(&Bread());
    }
    Enter(BreadPart(), "Carrier");
    // The frames give the carrier time to hand over both loaves one after the other; each arrival
    // raises the table's event once.
    Step(60);
    EXPECT_EQ(Carried("Carrier"), 0);
    EXPECT_EQ(BreadStackCounts(), (std::vector<int>{1, 1}));
    EXPECT_EQ(pushes, 2);
}

TEST_F(ServingStoragesTest, AFullPartOrAGoodWithoutAPartIsRefusedAndStaysWithItsGiver) {
    // One place on each of two stacks makes the part full after two loaves.
    LoadCashTable({1, 1});
    PutBread(2);
    BaseCarriedObject& extra = Bread();
    EXPECT_FALSE(BreadPart().PushObject(extra, 1, 0.1f));
    EXPECT_EQ(BreadPart().Count(), 2);
    BaseCarriedObject& wheat = Wheat();
    // The table has parts for bread and milk, so wheat is refused although the milk part still has
    // room.
    EXPECT_FALSE(Table().PushObject(wheat, 1, 0.1f));
    EXPECT_EQ(Table().Count(), 2);
    extra.ReturnToPool();
    wheat.ReturnToPool();
}

TEST_F(ServingStoragesTest, ObjectsOnACashTableNeverFoldIntoEachOther) {
    // The stacks have room for 80, so all 70 loaves fit and lie 35 to a stack. Had any been
    // merged, the table would run out before the 70th fetch or hand out an object worth more than
    // 1.
    LoadCashTable({40, 40});
    PutBread(70);
    EXPECT_EQ(BreadStackCounts(), (std::vector<int>{35, 35}));
    for (int i = 0; i < 70; ++i) {
        BaseCarriedObject* taken = Table().GetObjectOf(ConsumableType::Bread);
        ASSERT_NE(taken, nullptr) << "the table counted an object it does not show";
        EXPECT_EQ(taken->CountPerUnit(), 1);
        taken->ReturnToPool();
    }
    EXPECT_FALSE(Table().HasItemOf(ConsumableType::Bread));
    EXPECT_TRUE(Table().IsEmpty());
}

TEST_F(ServingStoragesTest, EveryUpgradeSetsThePartsAndAddsTheirSumToTheTable) {
    LoadCashTable();
    const int start = Table().MaxCount();
    Table().UpgradeCapacity(10);
    Table().UpgradeCapacity(10);
    EXPECT_EQ(BreadPart().MaxCount(), 10);
    EXPECT_EQ(Get<PartCashTableStorage>("Milk Part").MaxCount(), 10);
    // Each upgrade sets both parts to 10 and adds 10 + 10 to the table's maximum. Two upgrades
    // thus add 40, while the parts stay at 10.
    EXPECT_EQ(Table().MaxCount(), start + 40);
}

TEST_F(ServingStoragesTest, TwoPartsOfOneGoodOnACashTableFailTheLoad) {
    // The check has to be installed before the load, because it is the load that must fail.
    InstallGameSceneCheck(_engine.Get());
    try {
        LoadWith({Part("Bread Part", 220, ConsumableType::Bread, {5}),
                  Part("More Bread", 240, ConsumableType::Bread, {5}), CashTable({220, 240})});
        FAIL() << "the scene loaded";
    } catch (const engine::SceneFileError& e) {
        EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr("_partsStorage"));
    }
}

// How many of the three ordered goods have come, and whether the table asks for another one
// without and with the loading flag.
struct NeedCase {
    int delivered;
    bool needed;
    bool neededWhileLoading;
};

TEST_F(ServingStoragesTest, ADiningTableNeedsAGoodWhileItsLineIsShortAndLeavesTheLastToTheLoader) {
    LoadWith({StorageObject("TableStorage", "Dining", 200, {10})});
    auto& table = Get<TableStorage>("Dining");
    // Without orders set, the table needs nothing.
    EXPECT_FALSE(table.NeedConsumable(ConsumableType::Coffee, false)) << "no meal yet";
    engine::GameObject& holder = Object("Dining");
    Order& line = *holder.AddComponent<Order>();
    line.SetConsumableType(ConsumableType::Coffee);
    line.SetCount(3);
    std::vector<Order*> lines{&line};
    table.SetOrders(&lines);
    // With 3 ordered and 1 delivered, two are missing and both answers are yes. With 2 delivered,
    // the single missing one counts as covered while loading, so the flag turns the answer to no.
    // With 3 delivered nothing is missing.
    const NeedCase cases[] = {{1, true, true}, {2, true, false}, {3, false, false}};
    for (const NeedCase& c : cases) {
        line.SetCurrentCount(c.delivered);
        EXPECT_EQ(table.NeedConsumable(ConsumableType::Coffee, false), c.needed) << c.delivered;
        EXPECT_EQ(table.NeedConsumable(ConsumableType::Coffee, true), c.neededWhileLoading) << c.delivered;
    }
    // Bread stands on no line of the order, so it is not needed whatever the coffee line says.
    EXPECT_FALSE(table.NeedConsumable(ConsumableType::Bread, false));
}

TEST_F(ServingStoragesTest, ADiningTableCountsDeliveriesOfTheMealNotWhatLiesOnIt) {
    LoadWith({StorageObject("TableStorage", "Dining", 200, {10})});
    auto& table = Get<TableStorage>("Dining");
    table.StartMeal(2);
    ASSERT_TRUE(table.PushObject(Wheat(), 1, 0.1f));
    ASSERT_TRUE(table.PushObject(Wheat(), 1, 0.1f));
    EXPECT_TRUE(table.IsFull());
    for (int i = 0; i < 2; ++i) {
        BaseCarriedObject* taken = table.GetObject();
        ASSERT_NE(taken, nullptr);
        taken->ReturnToPool();
    }
    // Both objects are gone from the table, yet the count stays at 2, because it tells what was
    // delivered in this meal.
    EXPECT_EQ(table.Count(), 2);
    EXPECT_TRUE(table.IsFull()) << "everything ordered came";
    // Ending the meal drops the maximum to 0, and the next start begins counting at 0 again, so 4
    // ordered goods find the table not full.
    table.EndMeal();
    EXPECT_EQ(table.MaxCount(), 0);
    table.StartMeal(4);
    EXPECT_EQ(table.Count(), 0);
    EXPECT_FALSE(table.IsFull());
}

class CartTest : public ServingStoragesTest {
  protected:
    // The cart has two ordinary stacks of two and one big stack with a single place, and milk is
    // listed as a good for the big one.
    void LoadCart() {
        nlohmann::json cart =
            StorageObject("CartStorage", "Cart", 200, {2, 2},
                          {{"_bigStacks", {{{"_maxSize", 1}, {"_startPoint", {{"ref", 210}}}}}},
                           {"_bigConsuambles", {static_cast<int>(ConsumableType::Milk)}}});
        // The big stack's start point refers to id 210, so an object with that id has to be in the
        // scene.
        cart["children"].push_back({{"name", "Big Place"}, {"id", 210}});
        LoadWith({cart});
        // The cart only shows objects that its customer's pile holds: the cart is no holder.
        _holders = {};
    }
    CartStorage& Cart() { return Get<CartStorage>("Cart"); }
    // Counts objects and not units: a milk adds 1 here although it raises the cart's count by 3.
    void Push(BaseCarriedObject& carried) {
        ASSERT_TRUE(Cart().PushObject(carried, 1, 0.1f));
        ++_shown;
    }
    // Once landed, each object comes out once, whatever places it took.
    void TakeAll() {
        // The frames let objects still in flight land before they are taken. If a milk came out
        // once for each of its places, _shown would end below 0.
        Step(10);
        while (BaseCarriedObject* taken = Cart().GetObject()) {
            taken->ReturnToPool();
            --_shown;
        }
        EXPECT_EQ(_shown, 0);
        EXPECT_EQ(_ledger.Out(), 0);
    }
    int _shown = 0;
};

TEST_F(CartTest, ABulkyGoodTakesTwoPlacesAndABigOneAndComesOutWhole) {
    LoadCart();
    EXPECT_EQ(Cart().MaxCount(), CartStorage::CAPACITY);
    BaseCarriedObject& milk = Milk();
    Push(milk);
    // The milk uses two units on the ordinary stacks and one on the big stack; the wheat pushed
    // later adds a single unit, which makes 4.
    EXPECT_EQ(Cart().Count(), 3);
    int places = 0;
    for (CarriedObjectsStack* stack : Cart().Stacks()) {
        // Summing over the ordinary stacks accepts the two entries on one stack or on both.
        places += static_cast<int>(
            std::count(stack->ConsumableObjects().begin(), stack->ConsumableObjects().end(), &milk));
    }
    EXPECT_EQ(places, 2);
    EXPECT_EQ(Cart().BigStacks()[0]->ConsumableObjects(), (std::vector<BaseCarriedObject*>{&milk}));
    Push(Wheat());
    EXPECT_EQ(Cart().Count(), 4);
    TakeAll();
    // A count of 0 shows that taking the milk once freed all three of its units.
    EXPECT_EQ(Cart().Count(), 0);
    EXPECT_TRUE(Cart().BigStacks()[0]->IsEmpty());
}

TEST_F(CartTest, ABulkyGoodWithoutThreeFreeUnitsIsRefusedWhole) {
    LoadCart();
    // Wheat takes one unit each, which leaves two free units where a milk needs three.
    for (int i = 0; i < CartStorage::CAPACITY - 2; ++i) {
        Push(Wheat());
    }
    BaseCarriedObject& milk = Milk();
    EXPECT_FALSE(Cart().PushObject(milk, 1, 0.1f));
    EXPECT_EQ(Cart().Count(), CartStorage::CAPACITY - 2);
    for (CarriedObjectsStack* stack : Cart().Stacks()) {
        // A refusal must not leave the milk on some of the places it tried, so each ordinary stack
        // is searched besides the count.
        EXPECT_EQ(std::count(stack->ConsumableObjects().begin(), stack->ConsumableObjects().end(), &milk), 0);
    }
    // The milk was pushed without the Push helper and is not part of _shown. It goes back before
    // TakeAll, which expects nothing to be out of the pools at its end.
    milk.ReturnToPool();
    TakeAll();
}

} // namespace
