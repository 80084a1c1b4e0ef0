/*
 * Follows self-service customers through a small shop: an order is drawn, shelves are visited for
 * its unfinished lines, and a checkout line is joined once they are complete. When there is no
 * order, no shelf with room or no checkout with room, the customer keeps a retry timer running and
 * tries again. The tests script this from outside by queueing orders, choosing how many poses each
 * line has and calling the shelves' trigger handlers directly. Orders have to be queued before the
 * customer is spawned, because spawning is what draws them.
 */
#include "game/customers/IndependentConsumer.h"
#include "CustomerPrefab.h"
#include "engine/assets/LoadContext.h"
#include "engine/physics/Collider.h"
#include "game/GameSceneChecks.h"
#include "game/goods/CustomerFakes.h"
#include "game/goods/GoodsFixture.h"
#include "game/goods/ShelfScene.h"
#include "game/goods/gatherers/AssistantGatherer.h"
#include "game/goods/gatherers/ConsumerGatherer.h"
#include "game/goods/movement/NPCMover.h"
#include "game/goods/storages/ShelfStorage.h"

#include <gmock/gmock.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace customer_prefab;

constexpr ConsumableType CORN = ConsumableType::Corn;
constexpr ConsumableType BREAD = ConsumableType::Bread;
constexpr ConsumableType MILK = ConsumableType::Milk;
// Goes into the prefab as the customer's retry interval. At 60 frames a second it is 30 frames,
// and RETRY_FRAMES adds one so that the timer has surely fired.
constexpr float RETRY_SECONDS = 0.5f;
constexpr int RETRY_FRAMES = 31;
// A shelf's hand-over tick.
constexpr int TICK_FRAMES = 6;

// Hands out the orders a test queued, one per ask; an empty order once they run out.
class ScriptedOrderGenerator final : public OrderGenerator {
  public:
    // An ask is counted even when nothing is queued, so `asked` also shows the draws that came
    // back empty.
    Lines Generate() override {
        ++asked;
        if (draws.empty()) {
            return {};
        }
        Lines next = std::move(draws.front());
        draws.pop_front();
        return next;
    }
    std::deque<Lines> draws;
    int asked = 0;

    // Makes the base class known to the type registry; the shop installer's `_orderGenerator`
    // field refers to this component.
    template <class B> static void Describe(B& t) { t.template Base<OrderGenerator>(); }
};

// One wanted order line. With `received` equal to `needed` the line is complete from the start,
// which sends a customer to the checkout without visiting a shelf.
struct Line {
    ConsumableType good;
    int needed;
    int received = 0;
};

// A shop of a corn shelf and a bread shelf, each in a group with its own line, a worker, an order
// generator the test scripts and a pool of two self-service customers retrying every 0.5 s. The
// checkouts are lines the test builds and registers.
class IndependentConsumerTest : public GoodsFixture {
  protected:
    IndependentConsumerTest() {
        // Has to come before the first load, as the scene names this type in its JSON.
        _engine->Types().Register<ScriptedOrderGenerator>("ScriptedOrderGenerator");
        nlohmann::json prefab = CustomerPrefab("IndependentConsumer", "IndependentConsumerGatherer",
                                               {{"_waitFreePlaceOnShelf", RETRY_SECONDS}});
        // Position 0 is the collider in CustomerPrefab's component list and back() is the customer
        // itself; reordering that list would make these edits hit the wrong component.
        prefab["object"]["components"][0]["fields"]["_radius"] = 0.5;
        std::filesystem::path file = _folder.Path() / "Customer.json";
        std::ofstream(file) << prefab.dump();
        // Three prefab files are written from one JSON value that is changed in between.
        // "Impatient" differs by a retry time of 0. That time is put back before "Standing" is
        // written, so the latter differs from the first file by `_stayOnQueue` alone.
        prefab["object"]["components"].back()["fields"]["_waitFreePlaceOnShelf"] = 0;
        std::ofstream(_folder.Path() / "Impatient.json") << prefab.dump();
        prefab["object"]["components"].back()["fields"]["_waitFreePlaceOnShelf"] = RETRY_SECONDS;
        prefab["object"]["components"].back()["fields"]["_stayOnQueue"] = false;
        std::ofstream(_folder.Path() / "Standing.json") << prefab.dump();
        // Written out here and not taken from ShopInstallers, because the shop needs the extra
        // reference to 601, the id LoadShop gives the scripted generator.
        _extraInstallers = {{{"type", "NPCPoolsInstaller"},
                             {"fields",
                              {{"_consumer", file.string()},
                               {"_consumerPoolInitialSize", 2},
                               {"_transformGroupName", "Customers"}}}},
                            {{"type", "ShopInstaller"},
                             {"fields",
                              {{"_order", "prefabs/Order.json"},
                               {"_orderPoolInitialSize", 4},
                               {"_transformGroupName", "Orders"},
                               {"_orderGenerator", {{"ref", 601}}}}}}};
    }
    // Loads the scene anew and refreshes the pointers into it, so a test can call it once per
    // case. The pose counts set how many customers fit in each shelf's line; 0 makes a shelf that
    // is full from the start.
    void LoadShop(int cornPoses, int breadPoses, const nlohmann::json& extra = nullptr) {
        nlohmann::json objects = {ShelfGroup(300, "Corn Shelf", 0, CORN_SHELF, cornPoses),
                                  ShelfGroup(400, "Bread Shelf", 0, BREAD_SHELF, breadPoses),
                                  Carrier("AssistantGatherer", "Worker", 500),
                                  {{"name", "Generator"},
                                   {"id", 600},
                                   {"components", {{{"type", "ScriptedOrderGenerator"}, {"id", 601}}}}}};
        // The default nullptr becomes a JSON null, which means that nothing is added.
        if (!extra.is_null()) {
            objects.push_back(extra);
        }
        Load(1, 1, false, objects);
        _generator = &Get<ScriptedOrderGenerator>("Generator");
        // Numbering starts at 0 again for each load, so an index into _checkouts matches the order
        // in which the current case registered them.
        _checkouts.clear();
        _corn = &Get<BaseShelfStorage>("Corn Shelf");
        _bread = &Get<BaseShelfStorage>("Bread Shelf");
        for (BaseShelfStorage* shelf : {_corn, _bread}) {
            for (CarriedObjectsStack* stack : shelf->Stacks()) {
                _holders.push_back(stack);
            }
        }
    }
    // Queues the order for the next ask: lines from the pool, some already partly received.
    void NextOrder(const std::vector<Line>& wanted) {
        OrderGenerator::Lines lines;
        for (const Line& w : wanted) {
            Order& line = Factory<Order>().Create();
            line.SetConsumableType(w.good);
            line.SetCount(w.needed);
            line.SetCurrentCount(w.received);
            lines.push_back(&line);
        }
        _generator->draws.push_back(std::move(lines));
    }
    // A customer from the pool; a first life draws its order at the next frame, which is stepped.
    IndependentConsumer& Spawn() {
        // The factory deals in the base class. Casting to a reference throws if the prefab holds
        // another kind of customer, so a wrong setup cannot go unnoticed.
        auto& customer = dynamic_cast<IndependentConsumer&>(Factory<Consumer>().Create());
        _holders.push_back(&customer.Gatherer().Stack());
        // Needed for a first life. A later life has drawn its order inside Create already, so
        // tests that check this call the factory directly.
        Step();
        return customer;
    }
    // A checkout line of `poses` poses already holding `waiting` customers, registered after the others.
    FakeCheckout& Checkout(int poses, int waiting) {
        engine::GameObject& object = _engine->CreateObject("Checkout " + std::to_string(_checkouts.size()));
        auto* line = object.AddComponent<ConsumersQueue>();
        std::vector<engine::Transform*> at;
        for (int i = 0; i < poses; ++i) {
            at.push_back(&_engine->CreateObject("Checkout pose").GetTransform());
        }
        // The poses have to be set before customers are added, as a line without a free pose
        // refuses them. `waiting` must therefore not exceed `poses`.
        line->SetQueuePoses(at);
        for (int i = 0; i < waiting; ++i) {
            engine::GameObject& other = _engine->CreateObject("Waiting customer");
            other.AddComponent<NPCMover>();
            line->Add(*other.AddComponent<LineConsumer>());
        }
        // Held through a pointer, so the checkout stays at its address when the vector grows;
        // callers and the list of loaders keep using it by reference.
        _checkouts.push_back(std::make_unique<FakeCheckout>(*line));
        _container->Resolve<AvailableOrderLoaders>().Add(*_checkouts.back());
        return *_checkouts.back();
    }
    // Anything but corn is stocked as bread. The tick is stepped once, after all goods are on the
    // shelf, so a customer standing in the trigger may already have taken some when this returns.
    void Stock(BaseShelfStorage& shelf, ConsumableType good, int count) {
        for (int i = 0; i < count; ++i) {
            BaseCarriedObject& item = good == CORN
                                          ? static_cast<BaseCarriedObject&>(Factory<CarriedCorn>().Create())
                                          : Factory<CarriedBread>().Create();
            ASSERT_TRUE(shelf.PushObject(item, 1, 0.05f));
        }
        Step(TICK_FRAMES);
    }
    // Calls the shelf's trigger handler directly, so the customer is served without having to walk
    // there. Leave undoes it; standing in the trigger and standing in the shelf's line are
    // separate things.
    void Enter(BaseShelfStorage& shelf, Consumer& customer) {
        shelf.OnTriggerEnter(*customer.GetComponent<engine::Collider>());
    }
    void Leave(BaseShelfStorage& shelf, Consumer& customer) {
        shelf.OnTriggerExit(*customer.GetComponent<engine::Collider>());
    }
    static bool InLine(const BaseStorage& shelf, const Consumer& customer) {
        const auto& line = shelf.Queue()->Consumers();
        return std::find(line.begin(), line.end(), &customer) != line.end();
    }
    static bool InLine(const FakeCheckout& checkout, const Consumer& customer) {
        const auto& line = checkout.Queue().Consumers();
        return std::find(line.begin(), line.end(), &customer) != line.end();
    }
    // Both the bubble and its first panel have to be active, since either one being off hides the
    // order.
    static bool BubbleShown(const Consumer& customer) {
        return customer.Gatherer().View()->GetGameObject().ActiveSelf() &&
               customer.Gatherer().View()->Panels()[0]->GetGameObject().ActiveSelf();
    }
    static bool CashShown(const Consumer& customer) {
        return customer.Gatherer().View()->CashPanel()->ActiveSelf();
    }

    ScriptedOrderGenerator* _generator = nullptr;
    BaseShelfStorage* _corn = nullptr;
    BaseShelfStorage* _bread = nullptr;
    std::vector<std::unique_ptr<FakeCheckout>> _checkouts;
};

// Up to two draws are made per attempt. With one empty draw the second ask succeeds in the same
// frame. With two the customer gives up at 2 asks and the timer makes the third. With three the
// retry draws empty once and then gets the order, 4 asks in total. In each case that is the empty
// draws plus one.
TEST_F(IndependentConsumerTest, AnEmptyDrawIsAskedForOnceMoreThenTheRetryTimerDrawsAgain) {
    struct Case {
        int emptyDraws;
        int askedAtFirstFrame;
        bool shopsAtOnce;
    };
    const Case cases[] = {{0, 1, true}, {1, 2, true}, {2, 2, false}, {3, 2, false}};
    for (const Case& c : cases) {
        LoadShop(2, 2);
        for (int i = 0; i < c.emptyDraws; ++i) {
            // The empty draws are queued ahead of the real order, so it is reached after exactly
            // that many fruitless asks.
            _generator->draws.emplace_back();
        }
        NextOrder({{CORN, 1}});
        IndependentConsumer& customer = Spawn();
        EXPECT_EQ(_generator->asked, c.askedAtFirstFrame) << c.emptyDraws << " empty draws";
        EXPECT_EQ(customer.Shelf() == _corn, c.shopsAtOnce) << c.emptyDraws << " empty draws";
        EXPECT_EQ(customer.IsRetrying(), !c.shopsAtOnce) << c.emptyDraws << " empty draws";
        Step(RETRY_FRAMES);
        EXPECT_EQ(customer.Shelf(), _corn) << "an order was drawn by the retry: " << c.emptyDraws;
        EXPECT_EQ(_generator->asked, c.emptyDraws + 1);
        EXPECT_FALSE(customer.IsRetrying());
        EXPECT_TRUE(InLine(*_corn, customer));
        EXPECT_TRUE(BubbleShown(customer));
    }
}

// Queueing the second order before Create matters: with no frame stepped in between, the draw has
// to happen while the pool activates the customer.
TEST_F(IndependentConsumerTest, ALaterLifeDrawsItsOrderAsThePoolActivatesIt) {
    LoadShop(2, 2);
    NextOrder({{CORN, 1}});
    IndependentConsumer& first = Spawn();
    ASSERT_EQ(first.Shelf(), _corn);
    first.Despawn();
    EXPECT_FALSE(InLine(*_corn, first)) << "a customer taken back leaves the shelf's line";
    EXPECT_EQ(first.Shelf(), nullptr);

    NextOrder({{BREAD, 1}});
    auto& again = dynamic_cast<IndependentConsumer&>(Factory<Consumer>().Create());
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.Shelf(), _bread) << "no frame stepped";
    EXPECT_EQ(_generator->asked, 2);
    // The same object has now lived twice. A search hooked again without unhooking the first would
    // make this 2 and start two searches for one completed line.
    EXPECT_EQ(again.Gatherer().CompletingOrderEvent.TakeSnapshot()->size(), 1u)
        << "one shelf search per completed line, however many lives";
}

// Lines are tried in order, and one is passed over when it is complete, when no shelf sells its
// good or when that shelf's line is full. The checkout is chosen just when all lines are complete;
// an unfinished line without a reachable shelf means waiting, as with milk, which has no shelf
// here.
TEST_F(IndependentConsumerTest, TheFirstUnfinishedLineWithRoomAtItsShelfChoosesWhereToGo) {
    enum class Goes { Corn, Bread, Checkout, Retry };
    struct Case {
        const char* name;
        int cornPoses;
        int breadPoses;
        std::vector<Line> lines;
        Goes goes;
    };
    const Case cases[] = {
        {"first line's shelf", 1, 1, {{CORN, 2}, {BREAD, 1}}, Goes::Corn},
        {"first shelf full, second has room", 0, 1, {{CORN, 2}, {BREAD, 1}}, Goes::Bread},
        {"complete line skipped", 1, 1, {{CORN, 1, 1}, {BREAD, 1}}, Goes::Bread},
        {"good without a shelf skipped", 1, 1, {{MILK, 1}, {CORN, 1}}, Goes::Corn},
        {"every line complete", 1, 1, {{CORN, 1, 1}, {BREAD, 2, 2}}, Goes::Checkout},
        {"every shelf full", 0, 0, {{CORN, 1}, {BREAD, 1}}, Goes::Retry},
        {"no shelf of any line", 1, 1, {{MILK, 1}}, Goes::Retry},
    };
    for (const Case& c : cases) {
        LoadShop(c.cornPoses, c.breadPoses);
        FakeCheckout& checkout = Checkout(3, 0);
        NextOrder(c.lines);
        IndependentConsumer& customer = Spawn();
        // Comparing two truth values checks both directions: the customer is at the expected place
        // and at none of the others.
        EXPECT_EQ(customer.Shelf() == _corn, c.goes == Goes::Corn) << c.name;
        EXPECT_EQ(InLine(*_corn, customer), c.goes == Goes::Corn) << c.name;
        EXPECT_EQ(customer.Shelf() == _bread, c.goes == Goes::Bread) << c.name;
        EXPECT_EQ(InLine(*_bread, customer), c.goes == Goes::Bread) << c.name;
        EXPECT_EQ(InLine(checkout, customer), c.goes == Goes::Checkout) << c.name;
        EXPECT_EQ(CashShown(customer), c.goes == Goes::Checkout) << c.name;
        EXPECT_EQ(customer.IsRetrying(), c.goes == Goes::Retry) << c.name;
    }
}

// Room is weighed before length. With lines of {1 pose, 1 waiting} and {4 poses, 2 waiting} the
// first is shorter but full, so the second is taken. With {3, 1} twice the lengths tie and index 1
// wins.
TEST_F(IndependentConsumerTest, ACustomerPaysAtTheShortestCheckoutLineWithRoomTheLaterOneOnATie) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> checkouts; // poses, waiting
        int chosen;                                 // -1: none, the customer retries
    };
    const Case cases[] = {
        {"equal lines: the later one", {{3, 1}, {3, 1}}, 1},
        {"the shorter one", {{3, 0}, {3, 1}}, 0},
        {"the shortest line is full", {{1, 1}, {4, 2}}, 1},
        {"every line full", {{1, 1}, {2, 2}}, -1},
        {"no checkout", {}, -1},
    };
    for (const Case& c : cases) {
        LoadShop(1, 1);
        for (auto [poses, waiting] : c.checkouts) {
            Checkout(poses, waiting);
        }
        // The line is complete when drawn, so the customer heads straight for a checkout and the
        // shelves play no part.
        NextOrder({{CORN, 1, 1}});
        IndependentConsumer& customer = Spawn();
        for (std::size_t i = 0; i < _checkouts.size(); ++i) {
            EXPECT_EQ(InLine(*_checkouts[i], customer), static_cast<int>(i) == c.chosen) << c.name;
            EXPECT_LE(_checkouts[i]->Queue().Consumers().size(), _checkouts[i]->Queue().QueuePoses().size())
                << c.name << ": nobody stands past the last pose";
        }
        EXPECT_EQ(customer.IsRetrying(), c.chosen < 0) << c.name;
        EXPECT_EQ(CashShown(customer), c.chosen >= 0) << c.name;
        EXPECT_EQ(customer.Cost(), 0) << c.name;
    }
}

// The checkout is registered after the first attempt has failed, so joining it proves that a retry
// looks at the current list and does not reuse what it found before.
TEST_F(IndependentConsumerTest, ACustomerWaitingForACheckoutJoinsTheOneRegisteredWhileItWaits) {
    LoadShop(1, 1);
    NextOrder({{CORN, 1, 1}});
    IndependentConsumer& customer = Spawn();
    ASSERT_TRUE(customer.IsRetrying());
    FakeCheckout& checkout = Checkout(2, 0);
    Step(RETRY_FRAMES);
    EXPECT_TRUE(InLine(checkout, customer));
    EXPECT_EQ(checkout.added, 1);
    EXPECT_FALSE(customer.IsRetrying());
}

// One pose and two corn orders: the second customer has to wait until the first despawns. Once it
// has the place, its timer must be off, or it would leave and rejoin.
TEST_F(IndependentConsumerTest, ACustomerRetryingAtAFullShelfJoinsWhenAPlaceFreesAndThenStaysPut) {
    LoadShop(1, 1);
    NextOrder({{CORN, 1}});
    NextOrder({{CORN, 1}});
    IndependentConsumer& first = Spawn();
    IndependentConsumer& second = Spawn();
    ASSERT_TRUE(InLine(*_corn, first));
    EXPECT_EQ(second.Shelf(), nullptr);
    EXPECT_TRUE(second.IsRetrying());
    first.Despawn();
    Step(RETRY_FRAMES);
    EXPECT_TRUE(InLine(*_corn, second));
    EXPECT_FALSE(second.IsRetrying());
    NextOrder({{CORN, 1}});
    // This takes the despawned first customer out again as a rival. The only corn place is taken,
    // so it keeps retrying while the 93 frames below pass.
    Factory<Consumer>().Create();
    Step(3 * RETRY_FRAMES);
    EXPECT_EQ(_corn->Queue()->Consumers(), (std::vector<Consumer*>{&second})) << "nobody left or rejoined";
    // One draw for each of the three lives: waiting for a place at a shelf does not draw a new
    // order.
    EXPECT_EQ(_generator->asked, 3);
}

// The shelf serves everybody inside its trigger, so the second in its line may finish first.
TEST_F(IndependentConsumerTest, ACustomerServedBehindTheHeadLeavesTheShelfsLineAndTheHeadStays) {
    LoadShop(2, 1);
    Checkout(3, 0);
    NextOrder({{CORN, 3}});
    NextOrder({{CORN, 1}});
    IndependentConsumer& head = Spawn();
    IndependentConsumer& second = Spawn();
    ASSERT_EQ(_corn->Queue()->Consumers(), (std::vector<Consumer*>{&head, &second}));
    Enter(*_corn, head);
    Enter(*_corn, second);
    // One corn goes to each customer. That completes the second one's line of 1, while the head
    // still lacks two of its 3 and so keeps its place.
    Stock(*_corn, CORN, 2);
    EXPECT_EQ(head.Gatherer().Stack().Count(), 1);
    EXPECT_EQ(second.Gatherer().Stack().Count(), 1);
    EXPECT_EQ(_corn->Queue()->Consumers(), (std::vector<Consumer*>{&head}));
    EXPECT_EQ(head.Shelf(), _corn);
    EXPECT_TRUE(InLine(*_checkouts[0], second));
    EXPECT_EQ(second.Shelf(), nullptr);
}

TEST_F(IndependentConsumerTest, ACustomerGoesFromShelfToShelfThenToTheCheckoutKeepingItsLines) {
    LoadShop(1, 1);
    FakeCheckout& checkout = Checkout(3, 0);
    NextOrder({{CORN, 2}, {BREAD, 1}});
    IndependentConsumer& customer = Spawn();
    // A copy, so the lines can be compared again after the checkout's StartQuest.
    const std::vector<Order*> lines = customer.Orders();
    ASSERT_EQ(customer.Shelf(), _corn);
    Enter(*_corn, customer);
    Stock(*_corn, CORN, 1);
    EXPECT_EQ(customer.Shelf(), _corn) << "one of two corn";
    Stock(*_corn, CORN, 1);
    EXPECT_EQ(customer.Shelf(), _bread);
    EXPECT_TRUE(_corn->Queue()->IsEmpty());
    EXPECT_TRUE(InLine(*_bread, customer));
    EXPECT_TRUE(BubbleShown(customer));
    // The customer has moved on to the bread shelf's line but still counts as inside this trigger
    // until it is taken out here.
    Leave(*_corn, customer);

    Enter(*_bread, customer);
    // Two breads for a line that needs one: the second has to stay on the shelf, which gives three
    // goods in hand, two corn and one bread.
    Stock(*_bread, BREAD, 2);
    EXPECT_EQ(customer.Gatherer().Stack().Count(), 3);
    EXPECT_EQ(_bread->Count(), 1) << "a complete line takes no more";
    EXPECT_TRUE(_bread->Queue()->IsEmpty());
    EXPECT_TRUE(InLine(checkout, customer));
    EXPECT_TRUE(CashShown(customer));
    EXPECT_FALSE(customer.IsRetrying());

    FakeMoneyStorage money;
    // Called with an empty list, as this customer brings its own lines. They must survive the
    // call, while the money storage is taken over from it.
    customer.StartQuest({}, money);
    EXPECT_EQ(customer.Orders(), lines) << "the checkout's call keeps the shopped lines";
    EXPECT_EQ(customer.MoneyStorage(), &money);
    EXPECT_TRUE(customer.Mover().GoalAchievingEvent.Contains<Consumer>(&customer, &Consumer::RotateToTrade));
    EXPECT_EQ(customer.Gatherer().CompletingOrderEvent.HasHandlers(), false)
        << "no shelf search once the customer heads for the checkout";
    Leave(*_bread, customer);
}

// Such a customer has a shelf but no place in its line, so it is served by standing in the trigger
// and goes on to the checkout like the others.
TEST_F(IndependentConsumerTest, ACustomerThatDoesNotQueueWalksToAStandingPointAfterASecond) {
    // Entry 0 is the installer of the customer pool. The path has to be changed before LoadShop,
    // which builds the pool from it.
    _extraInstallers[0]["fields"]["_consumer"] = (_folder.Path() / "Standing.json").string();
    LoadShop(1, 1);
    FakeCheckout& checkout = Checkout(3, 0);
    NextOrder({{CORN, 1}});
    IndependentConsumer& customer = Spawn();
    EXPECT_EQ(customer.Shelf(), _corn);
    EXPECT_FALSE(InLine(*_corn, customer));
    EXPECT_EQ(customer.Mover().Target(), nullptr) << "it waits a second first";
    // One second is 60 frames; two more leave room for the frames on which the wait starts and
    // ends.
    Step(62);
    EXPECT_EQ(customer.Mover().Target(), &Object("Stand").GetTransform());
    Enter(*_corn, customer);
    Stock(*_corn, CORN, 1);
    EXPECT_EQ(customer.Shelf(), nullptr);
    EXPECT_TRUE(InLine(checkout, customer));
    Leave(*_corn, customer);
}

// The shelf serves customers before stockers in its tick: the item it held leaves and a new one comes.
TEST_F(IndependentConsumerTest, AShelfStockedAndEmptiedInOneTickKeepsItsCountAndSavedCount) {
    LoadShop(1, 1);
    Checkout(3, 0);
    Stock(*_corn, CORN, 1);
    NextOrder({{CORN, 2}});
    IndependentConsumer& customer = Spawn();
    auto& worker = Get<AssistantGatherer>("Worker");
    worker.SetConsumableType(CORN);
    worker.SetNeededCount(8);
    worker.AddStorage(*_corn);
    _holders.push_back(&worker.Stack());
    ASSERT_TRUE(worker.Gather(Factory<CarriedCorn>().Create()));
    Step(30);
    // Read before either of them enters the trigger, so it is the value from before the exchange.
    const int savedBefore = _corn->SavedCount();
    Enter(*_corn, customer);
    _corn->OnTriggerEnter(Get<engine::Collider>("Worker"));
    Step(TICK_FRAMES);
    EXPECT_EQ(customer.Gatherer().Stack().Count(), 1) << "the customer took the one on the shelf";
    EXPECT_TRUE(worker.Stack().IsEmpty()) << "the worker put its one";
    EXPECT_EQ(_corn->Count(), 1);
    EXPECT_EQ(_corn->SavedCount(), savedBefore);
    // The second tick hands over the worker's corn, which completes the line of 2, empties the
    // shelf and sends the customer to the checkout.
    Step(TICK_FRAMES);
    EXPECT_EQ(customer.Gatherer().Stack().Count(), 2);
    EXPECT_TRUE(_corn->IsEmpty());
    EXPECT_TRUE(InLine(*_checkouts[0], customer));
}

// With a retry time of 0 a customer that finds no place would wait for good, so the scene check
// has to reject the prefab. It is placed directly in the scene as an extra object, because the
// pool keeps using the ordinary prefab.
TEST_F(IndependentConsumerTest, ACustomerThatWouldNeverRetryFailsTheLoad) {
    // Installed before the load, since the check has to run as part of it.
    InstallGameSceneCheck(_engine.Get());
    try {
        LoadShop(1, 1, {{"prefab", (_folder.Path() / "Impatient.json").string()}, {"id", 700}});
        FAIL() << "the scene loaded";
    } catch (const engine::SceneFileError& e) {
        // The message has to name the field, so that whoever edits the scene can find the bad
        // value.
        EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr("_waitFreePlaceOnShelf"));
    }
}

} // namespace
