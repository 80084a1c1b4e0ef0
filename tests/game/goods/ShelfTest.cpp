/*
 * Runs a corn shelf in loaded scenes: a worker's goods go onto the shelf, a customer takes them
 * off, and the tests compare the shelf's count, its saved count and what is left in the hands.
 * LoadShelf builds the scene and sets the pointers that Carry and Enter use, so it comes first.
 * Enter calls the shelf's trigger handler directly, and the test then steps frames so that the
 * hand-over loop can work.
 */
#include "GoodsFixture.h"

#include "CustomerFakes.h"
#include "ShelfScene.h"
#include "engine/assets/LoadContext.h"
#include "engine/physics/Collider.h"
#include "game/GameSceneChecks.h"
#include "game/goods/gatherers/AssistantGatherer.h"
#include "game/goods/gatherers/ConsumerGatherer.h"
#include "game/goods/movement/NPCMover.h"
#include "game/goods/storages/ResourceLoader.h"
#include "game/goods/storages/ShelfStorage.h"
#include "game/goods/storages/Storage.h"

#include <gmock/gmock.h>

#include <string>

namespace {

using ::testing::HasSubstr;

// Frames the tests allow for one tick of the shelf's loop. The stocking test accepts no more than
// one new item in each such span.
constexpr int TICK_FRAMES = 6;

// Gives the shelf a capacity in its creation step, as an upgrade line applying a bought level does.
class EarlyUpgrader final : public engine::Component {
  public:
    // Without a shelf or with a capacity of 0 or less the shelf keeps the capacity of its stacks.
    void Awake() override {
        if (_shelf && _capacity > 0) {
            _shelf->UpgradeCapacity(_capacity);
        }
    }
    // The names must match the field keys that ShelfGroup writes into the scene.
    template <class B> static void Describe(B& t) {
        t.Field("_shelf", &EarlyUpgrader::_shelf).Field("_capacity", &EarlyUpgrader::_capacity);
    }

  private:
    BaseStorage* _shelf = nullptr;
    int _capacity = 0;
};

class ShelfTest : public GoodsFixture {
  protected:
    // The type has to be registered before a scene names it, so this happens ahead of any load.
    ShelfTest() {
        _engine->Types().Register<EarlyUpgrader>("EarlyUpgrader");
        InstallGameSceneCheck(_engine.Get());
    }
    // The shelf group takes ids from 300 to 340, which keeps it clear of the carriers at 400 and
    // 410. The worker's needed count of 8 equals the pile size Carrier gives it, so the order does
    // not limit it before its hands do.
    void LoadShelf(int earlyCapacity = 0) {
        Load(1, 1, false,
             {ShelfGroup(300, "Corn Shelf", earlyCapacity), Carrier("AssistantGatherer", "Worker", 400),
              Carrier("ConsumerGatherer", "Customer", 410)});
        _shelf = &Get<BaseShelfStorage>("Corn Shelf");
        _worker = &Get<AssistantGatherer>("Worker");
        _worker->SetConsumableType(ConsumableType::Corn);
        _worker->SetNeededCount(8);
        _worker->AddStorage(*_shelf);
        _customer = &Get<ConsumerGatherer>("Customer");
        _holders.push_back(&_worker->Stack());
        _holders.push_back(&_customer->Stack());
        for (CarriedObjectsStack* stack : _shelf->Stacks()) {
            _holders.push_back(stack);
        }
    }
    // A failed ASSERT leaves only this helper, not the calling test. The frames at the end give
    // the items time to land in the hands.
    void Carry(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(_worker->Gather(Factory<CarriedCorn>().Create()));
        }
        Step(30);
    }
    void Enter(const char* name) { _shelf->OnTriggerEnter(Get<engine::Collider>(name)); }

    BaseShelfStorage* _shelf = nullptr;
    AssistantGatherer* _worker = nullptr;
    ConsumerGatherer* _customer = nullptr;
};

// The scene gives the shelf component only its good and its stacks. It has to find the rest
// itself: the two lists and the stand among its children, the line as a sibling named after it.
TEST_F(ShelfTest, AShelfFindsItsListsPositionsAndTheLineBesideIt) {
    LoadShelf();
    EXPECT_EQ(_shelf->CustomersList(), &Get<Storage>("Customers"));
    EXPECT_EQ(_shelf->StockersList(), &Get<ResourceLoader>("Stockers"));
    EXPECT_EQ(_shelf->Queue(), &Get<ConsumersQueue>("Corn Shelf Line"));
    ASSERT_EQ(_shelf->UsagePositions().size(), 1u);
    EXPECT_EQ(_shelf->SavePath(), "Corn ShelfCarriedCornGoods");
    EXPECT_EQ(_shelf->MaxCount(), 4) << "one item per stack";
    EXPECT_EQ(_container->Resolve<AvailableShelfs>().Of(ConsumableType::Corn), _shelf);
}

TEST_F(ShelfTest, AWorkerStocksOneItemATickUpToTheCapacityAndTheCountIsSavedInUnits) {
    LoadShelf();
    Carry(6);
    Enter("Worker");
    for (int tick = 1; tick <= 4; ++tick) {
        Step(TICK_FRAMES);
        EXPECT_LE(_shelf->Count(), tick);
    }
    // Far more ticks than the four free places need: of the 6 carried items 4 fit and 2 stay in
    // the hands.
    Step(10 * TICK_FRAMES);
    EXPECT_EQ(_shelf->Count(), 4);
    EXPECT_EQ(_worker->Stack().Count(), 2);
    EXPECT_EQ(_shelf->SavedCount(), 4);
    EXPECT_TRUE(_shelf->IsGathering()) << "the loop keeps running with nothing to do";
}

// The stacks alone would give 4, so a 2 on the shelf and on its customers list shows that later
// setup did not overwrite the upgrade.
TEST_F(ShelfTest, ACapacityGivenBeforeTheFirstFrameStays) {
    LoadShelf(2);
    EXPECT_EQ(_shelf->MaxCount(), 2);
    EXPECT_EQ(_shelf->CustomersList()->MaxCount(), 2);
}

// The ledger at the end finds an item the shelf took from the hands and then could not lay down.
TEST_F(ShelfTest, AStockerKeepsWhatACapacityAboveTheStacksCannotPlace) {
    // Capacity 6 over four single-item stacks: 4 items can be laid down, so 6 - 4 = 2 must remain
    // with the worker.
    LoadShelf(6);
    Carry(6);
    Enter("Worker");
    Step(12 * TICK_FRAMES);
    EXPECT_EQ(_shelf->Count(), 4);
    EXPECT_EQ(_shelf->SavedCount(), 4);
    EXPECT_EQ(_worker->Stack().Count(), 2);
}

TEST_F(ShelfTest, ACustomerTakesWhatItsOrderWantsAndTheSavedCountFollows) {
    LoadShelf();
    Carry(2);
    Enter("Worker");
    Step(5 * TICK_FRAMES);
    ASSERT_EQ(_shelf->Count(), 2);
    std::deque<FakeOrder> lines = OrderLines({{ConsumableType::Corn, 1}});
    _customer->SetOrders(OrderPointers(lines));
    Enter("Customer");
    Step(5 * TICK_FRAMES);
    EXPECT_EQ(_shelf->Count(), 1) << "an order of one takes one";
    EXPECT_EQ(_shelf->SavedCount(), 1);
    EXPECT_EQ(lines[0].Received(), 1);
    // The order lines are local to this test while the customer belongs to the scene, so its
    // pointers to them are dropped before they go out of scope.
    _customer->Clear();
    _customer->SetOrders({});
}

TEST_F(ShelfTest, ARestartRestoresTheSavedGoodsWithoutChangingTheSavedCount) {
    LoadShelf();
    Carry(3);
    Enter("Worker");
    Step(6 * TICK_FRAMES);
    ASSERT_EQ(_shelf->SavedCount(), 3);
    // The second load stands for the restart. Putting the 3 goods back must not count as new
    // stock, or the saved count would move away from 3.
    LoadShelf();
    Step(30);
    EXPECT_EQ(_shelf->Count(), 3);
    EXPECT_EQ(_shelf->SavedCount(), 3);
}

TEST_F(ShelfTest, ACustomerLeavingTheShelfsLineLeavesItselfNotTheHead) {
    LoadShelf();
    std::vector<LineConsumer*> customers;
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& object = _engine->CreateObject("Waiting " + std::to_string(i));
        object.AddComponent<NPCMover>();
        customers.push_back(object.AddComponent<LineConsumer>());
    }
    ConsumersQueue& line = *_shelf->Queue();
    // The scene's line has a single pose, so the stand's transform serves as the second one and
    // both customers get a place.
    line.SetQueuePoses({line.QueuePoses()[0], &Object("Stand").GetTransform()});
    ASSERT_TRUE(_shelf->AddConsumer(*customers[0]));
    ASSERT_TRUE(_shelf->AddConsumer(*customers[1]));
    EXPECT_TRUE(_shelf->RemoveConsumer(*customers[1]));
    EXPECT_EQ(line.Consumers(), std::vector<Consumer*>{customers[0]});
    EXPECT_FALSE(_shelf->RemoveConsumer(*customers[1])) << "it is no longer in the line";
}

TEST_F(ShelfTest, TwoShelvesOfOneNameAndGoodFailTheLoad) {
    try {
        // The two groups use separate id ranges, so the shared name and good are what the load has
        // to reject.
        Load(1, 1, false, {ShelfGroup(300, "Corn Shelf"), ShelfGroup(500, "Corn Shelf")});
        FAIL() << "the scene loaded";
    } catch (const engine::SceneFileError& e) {
        EXPECT_THAT(std::string(e.what()), HasSubstr("same good"));
    }
}

} // namespace
