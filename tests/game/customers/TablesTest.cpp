/*
 * Plays rounds at two four-seat tables: customers are spawned and seated, a table draws an order
 * for its seats, a carrier or waiter brings goods, the table shares them out, and the diners pay
 * and leave. LoadCafe builds the scene from JSON and keeps the pointers the tests share. Arrive
 * and Seated put diners where they were sent, and EnterTable calls a table's trigger handler
 * directly. Time passes only through Step, so the frame constants have to agree with the durations
 * in the scene.
 */
#include "CustomerPrefab.h"
#include "ServingFakes.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/customers/ConsumerGenerator.h"
#include "game/customers/ConsumersQueue.h"
#include "game/customers/DistributeSystem.h"
#include "game/customers/IndependentTableOrderLoader.h"
#include "game/customers/OrderGenerator.h"
#include "game/customers/TableConsumer.h"
#include "game/customers/TableOrderLoader.h"
#include "game/goods/GoodsFixture.h"
#include "game/goods/gatherers/AssistantGatherer.h"
#include "game/goods/gatherers/ConsumerGatherer.h"
#include "game/goods/movement/NPCMover.h"
#include "game/staff/Waiter.h"

#include <utility>
#include <vector>

namespace {

using namespace customer_prefab;
constexpr ConsumableType CORN = ConsumableType::Corn;
constexpr ConsumableType MILK = ConsumableType::Milk;
// The table and the checkout hand over a good every 6 frames.
constexpr int TICK_FRAMES = 6;
// The walker checks its arrival every 6 frames; then the diner turns.
constexpr int ARRIVE_FRAMES = 6 + 1;
constexpr int READY_FRAMES = ARRIVE_FRAMES + TURN_FRAMES + 2;
// Half a second at 60 frames a second.
constexpr int RELEASE_FRAMES = 30;
constexpr int STAND_UP_FRAMES = 6;
constexpr int SEATS = 4;
// The spawner makes a customer every 0.1 s.
constexpr int SPAWN_FRAMES = 6;
constexpr int CORN_COST = 3;
constexpr int MILK_COST = 4;
constexpr int COIN = 5;
// A bill is paid in whole coins, at least one.
constexpr int PaidFor(int bill) {
    // Integer division drops what is left over: two corn cost 6, and 6 / 5 * 5 = 5. One corn costs
    // 3, less than a coin, and still pays 5.
    return bill < COIN ? COIN : bill / COIN * COIN;
}

// An order generator that hands out the lines the test sets, or nothing.
class FixedOrderGenerator final : public OrderGenerator {
  public:
    // Called through the injection set up in Describe; Generate needs the factory and does not
    // check for null.
    void Use(engine::PooledFactory<Order>& factory) { _lines = &factory; }
    // Awake and Start are emptied so that the base class's set-up does not run and `wanted` alone
    // decides what is ordered.
    void Awake() override {}
    void Start() override {}
    // Takes a fresh line from the pool for each entry on each call, so whoever asks has to give
    // the lines back; LinesOut shows those still missing. With `wanted` empty it returns no lines,
    // which the table treats as nothing to order.
    Lines Generate() override {
        Lines lines;
        for (auto [good, count] : wanted) {
            Order& line = _lines->Create();
            line.SetConsumableType(good);
            line.SetCount(count);
            // A pooled line may have been used before, so its progress is set back to zero.
            line.SetCurrentCount(0);
            lines.push_back(&line);
        }
        return lines;
    }
    // The counts are for one seat: {CORN, 2} at a table of four becomes one table line of 8.
    std::vector<std::pair<ConsumableType, int>> wanted{{CORN, 2}};

    template <class B> static void Describe(B& t) { t.Inject(&FixedOrderGenerator::Use); }

  private:
    engine::PooledFactory<Order>* _lines = nullptr;
};

// A four-seat table at (5, 0, 0) fed by a dispatcher whose spawner makes a customer every 0.1 s up
// to its cap, a checkout at (15, 0, 0) paired with the diners' money storage, and two waiter
// carriers of 8 places. Spawned customers do not walk: the test puts them where they were sent.
class TablesTest : public GoodsFixture {
  protected:
    // The scene names these types in its JSON, so they have to be registered before LoadCafe loads
    // it.
    TablesTest() {
        _engine->Types().Register<CountingMoneyStorage>("CountingMoneyStorage");
        _engine->Types().Register<FakeTrader>("FakeTrader");
        _engine->Types().Register<FixedOrderGenerator>("FixedOrderGenerator");
    }

    // `customers` is the spawner's cap. `firstOrder` is 1 when the game's first table order has
    // already been made, and 0 when the next order should ask for one item a seat. The preference
    // and the diner prefab are written before Load, so the scene starts with both in place.
    void LoadCafe(int customers, const std::string& diner = "TableConsumer", int firstOrder = 1,
                  bool withWaiter = false) {
        _engine->Prefs().SetInt(TableOrderLoader::FIRST_TABLE_ORDER_KEY, firstOrder);
        std::filesystem::path prefab = _folder.Path() / "Diner.json";
        std::ofstream(prefab) << CustomerPrefab(diner, "TableConsumerGatherer").dump();
        // Assigned, not appended, so a test that loads the café twice does not pile up installers.
        // The entry at index 1 is then pointed at the spawner (411) and the order generator (421)
        // that Objects creates.
        _extraInstallers = ShopInstallers(prefab.string(), customers, 16);
        _extraInstallers[1]["fields"]["_consumerGenerator"] = {{"ref", 411}};
        _extraInstallers[1]["fields"]["_orderGenerator"] = {{"ref", 421}};
        nlohmann::json objects = Objects(customers);
        for (std::size_t i = 0; withWaiter && i < WaiterObjects.size(); ++i) {
            objects.push_back(WaiterObjects[i]);
            if (objects.back()["name"] == "Waiter") {
                // Index 2 is the WaiterGatherer in the waiter's component list, so the order there
                // matters. The change is made to the copy in `objects`; the shared WaiterObjects
                // stays as it is for the next load.
                objects.back()["components"][2]["fields"]["_jumpTime"] = _waiterJumpTime;
            }
        }
        Load(1, 1, false, objects);
        _table = &Get<TableOrderLoader>("Table");
        _table2 = &Get<TableOrderLoader>("Table2");
        _checkout = &Get<IndependentTableOrderLoader>("Checkout");
        _money = &Get<CountingMoneyStorage>("Money");
        // Pairs the money storage with the checkout's line, which the scene JSON does not do.
        _money->SetQueue(&_checkout->Queue());
        _generator = &Get<FixedOrderGenerator>("Generator");
        // Counts completions of the first table only; nothing counts those of the second.
        _table->CompletedQuestEvent.Subscribe([this] { ++_resets; });
        // The trader enters once, here, so the checkout is staffed from the start and the tests
        // only have to bring diners to it.
        _checkout->OnTriggerEnter(*Get<FakeTrader>("Trader").GetComponent<engine::Collider>());
        for (int i = 1; i <= 2; ++i) {
            _holders.push_back(&Carrier(i).Stack());
        }
        for (TableOrderLoader* table : {_table, _table2}) {
            for (const CarriedObjectsStack* stack : table->Storage().Stacks()) {
                _holders.push_back(stack);
            }
        }
    }
    void TearDown() override {
        // The coins go back before the scene is torn down. `_money` is null if the test never got
        // as far as loading.
        if (_money) {
            _money->ReturnAll();
        }
        GoodsFixture::TearDown();
    }

    // A four-seat table `name` around (5, 0, z): its top, its seats and its bubble, ids from `id`.
    static std::vector<nlohmann::json> TableObjects(const std::string& name, int id, float z) {
        // Ids count from `id`: seats at +0 to +3, the top at +5 with its storage at +6, the table
        // at +10 with its loader at +11, and the bubble's view at +101. Base 440 thus gives loader
        // 451 and storage 446, the numbers the dispatcher and the waiter refer to. Seats alternate
        // between x = 4 and x = 6, the first two at z - 1 and the other two at z + 1.
        nlohmann::json seats = nlohmann::json::array();
        nlohmann::json seatObjects = nlohmann::json::array();
        for (int i = 0; i < SEATS; ++i) {
            seats.push_back({{"ref", id + i}});
            seatObjects.push_back({{"name", name + " Seat" + std::to_string(i)},
                                   {"id", id + i},
                                   {"position", {4 + i % 2 * 2, 0, z + (i < 2 ? -1 : 1)}}});
        }
        return {OrderBubble("TableOrdersView", name + " Bubble", id + 100, 2),
                {{"name", name + " Top"},
                 {"id", id + 5},
                 {"position", {5, 1, z}},
                 {"children", seatObjects},
                 {"components",
                  {{{"type", "TableStorage"},
                    {"id", id + 6},
                    {"fields",
                     {{"_usagePositions", seats},
                      {"_visualLimit", 100},
                      {"_stacks", {{{"_maxSize", 20}, {"_startPoint", {{"ref", id + 5}}}}}}}}}}}},
                {{"name", name},
                 {"id", id + 10},
                 {"position", {5, 0, z}},
                 {"components",
                  {{{"type", "BoxCollider"}, {"fields", {{"_isTrigger", true}}}},
                   {{"type", "TableOrderLoader"},
                    {"id", id + 11},
                    {"fields",
                     {{"_durationBetweenTrade", TICK_FRAMES * FRAME},
                      {"_orderGenerator", {{"ref", 421}}},
                      {"_moneyStorage", {{"ref", 461}}},
                      {"_storage", {{"ref", id + 6}}},
                      {"_view", {{"ref", id + 101}}}}}}}}}};
    }

    // A waiter carrying 10 that serves both tables with corn fetched along a loop, its points named
    // after their use.
    inline static const std::vector<nlohmann::json> WaiterObjects = [] {
        auto point = [](const char* name, int id, float x, float z) {
            return nlohmann::json{{"name", name}, {"id", id}, {"position", {x, 0, z}}};
        };
        // Ties a table's storage to the point where the waiter hands over. Both entries share the
        // same two way points, so they differ only in where the corn ends up.
        auto entry = [](int top, int load) {
            return nlohmann::json{{"_consumableType", static_cast<int>(CORN)},
                                  {"_storage", {{"ref", top}}},
                                  {"_wayPoints", {{{"ref", 800}}, {{"ref", 807}}}},
                                  {"_loadPoint", {{"ref", load}}}};
        };
        // The load points lie 2 in front of their tables: z = 2 for the table at 0 and z = -8 for
        // the one at -10. The order of `_storagesWithPath` and `_tables` matters, as the tests
        // expect the first listed table to be served first.
        return std::vector<nlohmann::json>{
            point("Fetch", 800, -10, 1),
            point("Fetch2", 807, -10, 3),
            point("Load1", 801, 5, 2),
            point("Load2", 802, 5, -8),
            point("WaitPoint", 803, 0, -5),
            point("ThrowPoint", 804, -5, -5),
            {{"name", "Waiter"},
             {"id", 810},
             {"children", {{{"name", "WaiterHands"}, {"id", 811}, {"position", {0, 1, 0}}}}},
             {"components",
              {{{"type", "SphereCollider"}, {"fields", {{"_radius", 0.1}}}},
               {{"type", "NPCMover"}, {"id", 812}},
               {{"type", "WaiterGatherer"},
                {"id", 813},
                {"fields",
                 {{"_stack", {{"_maxSize", 10}, {"_startPoint", {{"ref", 811}}}}}, {"_jumpTime", 0.1}}}},
               {{"type", "Waiter"},
                {"fields",
                 {{"_mover", {{"ref", 812}}},
                  {"_gatherer", {{"ref", 813}}},
                  {"_waitPoint", {{"ref", 803}}},
                  {"_trashcanThrowPoint", {{"ref", 804}}},
                  {"_withGathering", true},
                  {"_orderLoader", {{"ref", 451}}},
                  {"_storagesWithPath", {entry(446, 801), entry(746, 802)}},
                  {"_tables", {{{"ref", 451}}, {{"ref", 751}}}}}}}}}}};
    }();

    static nlohmann::json Objects(int customers) {
        auto carrier = [](int i) {
            // Gives ids 490 and 500 for the two carriers, each with its hands one higher. They
            // have no mover: they stand still, and a test brings them to a table through
            // EnterTable.
            int id = 480 + 10 * i;
            return nlohmann::json{
                {"name", "Waiter" + std::to_string(i)},
                {"id", id},
                {"position", {5, 0, 3}},
                {"children", {{{"name", "Hands"}, {"id", id + 1}}}},
                {"components",
                 {{{"type", "SphereCollider"}, {"fields", {{"_radius", 0.1}}}},
                  {{"type", "WaiterGatherer"},
                   {"fields", {{"_stack", {{"_maxSize", 8}, {"_startPoint", {{"ref", id + 1}}}}}}}}}}};
        };
        // The ids here are referred to from LoadCafe, TableObjects and WaiterObjects, so a changed
        // number has to be changed there too. The dispatcher lists table 451 before 751, and the
        // first table is expected to fill first.
        nlohmann::json objects = {
            {{"name", "Start"}, {"id", 400}, {"position", {0, 0, 10}}},
            {{"name", "Exit"}, {"id", 401}, {"position", {30, 0, 0}}},
            {{"name", "Spawner"},
             {"id", 410},
             {"components",
              {{{"type", "ConsumerGenerator"},
                {"id", 411},
                {"fields",
                 {{"_startPos", {{"ref", 400}}},
                  {"_endPoses", {{{"ref", 401}}}},
                  {"_probability", 1},
                  {"_spawnCooldown", 0.05},
                  {"_deltaTime", 0.05},
                  {"_defaultSpawnCount", customers},
                  {"_maxCount", customers}}}}}}},
            {{"name", "Generator"},
             {"id", 420},
             {"components", {{{"type", "FixedOrderGenerator"}, {"id", 421}}}}},
            {{"name", "Wait0"}, {"id", 430}, {"position", {0, 0, 8}}},
            {{"name", "Wait1"}, {"id", 431}, {"position", {0, 0, 9}}},
            {{"name", "Waiting"},
             {"id", 432},
             {"components",
              {{{"type", "ConsumersQueue"},
                {"id", 433},
                {"fields", {{"_queuePoses", {{{"ref", 430}}, {{"ref", 431}}}}}}}}}},
            {{"name", "Dispatcher"},
             {"id", 434},
             {"components",
              {{{"type", "DistributeSystem"},
                {"fields",
                 {{"_tables", {{{"ref", 451}}, {{"ref", 751}}}},
                  {"_queue", {{"ref", 433}}},
                  {"_distributeDelay", 0}}}}}}},
            {{"name", "Money"},
             {"id", 460},
             {"components", {{{"type", "CountingMoneyStorage"}, {"id", 461}}}}},
            {{"name", "PayPose"}, {"id", 470}, {"position", {15, 0, 0}}},
            {{"name", "PayWait0"}, {"id", 471}, {"position", {15, 0, 2}}},
            {{"name", "PayWait1"}, {"id", 472}, {"position", {15, 0, 4}}},
            {{"name", "PayWait2"}, {"id", 473}, {"position", {15, 0, 6}}},
            {{"name", "PayWait3"}, {"id", 477}, {"position", {15, 0, 8}}},
            {{"name", "PayLine"},
             {"id", 474},
             {"components",
              {{{"type", "ConsumersTradingQueue"},
                {"id", 475},
                {"fields",
                 {{"_tradingPoses", {{{"ref", 470}}}},
                  {"_queuePoses", {{{"ref", 471}}, {{"ref", 472}}, {{"ref", 473}}, {{"ref", 477}}}}}}}}}},
            {{"name", "Checkout"},
             {"id", 476},
             {"position", {15, 0, 0}},
             {"components",
              {{{"type", "BoxCollider"}, {"fields", {{"_isTrigger", true}}}},
               {{"type", "IndependentTableOrderLoader"},
                {"fields",
                 {{"_durationBetweenTrade", TICK_FRAMES * FRAME},
                  {"_moneyStorage", {{"ref", 461}}},
                  {"_queue", {{"ref", 475}}}}}}}}},
            {{"name", "Trader"},
             {"id", 478},
             {"components",
              {{{"type", "SphereCollider"}, {"fields", {{"_radius", 0.3}}}}, {{"type", "FakeTrader"}}}}},
            carrier(1),
            carrier(2)};
        // The bases 440 and 740 are what make the loaders 451 and 751 and the storages 446 and 746
        // that other objects refer to.
        for (const auto& table : {TableObjects("Table", 440, 0), TableObjects("Table2", 740, -10)}) {
            for (const nlohmann::json& object : table) {
                objects.push_back(object);
            }
        }
        return objects;
    }

    // Finds the WaiterGatherer of the carrier through its AssistantGatherer base.
    AssistantGatherer& Carrier(int i) { return Get<AssistantGatherer>("Waiter" + std::to_string(i)); }
    // Any good other than corn is made as milk. The stack needs room for `count`: 8 places for a
    // carrier, 10 for the waiter. A failed push ends this helper but not the test that called it.
    void Hold(AssistantGatherer& carrier, ConsumableType good, int count) {
        for (int i = 0; i < count; ++i) {
            BaseCarriedObject& item = good == CORN ? Factory<CarriedCorn>().Create() : Milk();
            ASSERT_TRUE(carrier.Stack().Push(&item));
        }
    }
    void EnterTable(const engine::Component& c) { EnterTable(c, *_table); }
    static void EnterTable(const engine::Component& c, TableOrderLoader& table) {
        table.OnTriggerEnter(*c.GetComponent<engine::Collider>());
    }
    // Every diner sent somewhere is put there and reaches it.
    void Arrive(const std::vector<Consumer*>& diners) {
        // Each diner needs a target. They are all moved before any frame passes, so they arrive
        // together.
        for (Consumer* diner : diners) {
            diner->GetTransform().SetPosition(diner->Mover().Target()->Position());
        }
        Step(ARRIVE_FRAMES);
    }
    // Customers spawned and sent to their seats, with the table's order drawn once they sit.
    std::vector<Consumer*> Seated(int count, TableOrderLoader* table = nullptr) {
        table = table ? table : _table;
        Step(SPAWN_FRAMES * (count + 1));
        // A copy, so the tests can still follow these diners after the table has emptied its own
        // list.
        std::vector<Consumer*> diners = table->Diners();
        EXPECT_EQ(static_cast<int>(diners.size()), count);
        Arrive(diners);
        Step(TURN_FRAMES + 2);
        return diners;
    }
    // Steps until `done` holds, for up to five seconds; false when it never did.
    template <class Done> bool StepUntil(Done done) {
        // The condition is tested before each step, so one that already holds costs no frames, and
        // once more after the last step.
        for (int frames = 0; frames < 300; ++frames) {
            if (done()) {
                return true;
            }
            Step();
        }
        return done();
    }
    // Counts the lines taken from the pool and not yet returned, whoever holds them: a table's own
    // lines and its diners' lines together.
    int LinesOut() { return Factory<Order>().GetPool().Size() - Factory<Order>().GetPool().FreeCount(); }
    // Adds up what the diner has received over its lines, whatever the good.
    static int Delivered(const Consumer& diner) {
        int delivered = 0;
        for (const Order* line : diner.Orders()) {
            delivered += line->CurrentCount();
        }
        return delivered;
    }

    TableOrderLoader* _table = nullptr;
    TableOrderLoader* _table2 = nullptr;
    IndependentTableOrderLoader* _checkout = nullptr;
    CountingMoneyStorage* _money = nullptr;
    FixedOrderGenerator* _generator = nullptr;
    int _resets = 0;
    float _waiterJumpTime = 0.1f;
};

// Follows a full round from seating to exit. Four seats times two corn make a table line of 8,
// which is exactly what one carrier can hold.
TEST_F(TablesTest, FourDinersShareEightGoodsInTurnAreReleasedHalfASecondLaterAndEachPaysAndLeaves) {
    LoadCafe(SEATS);
    std::vector<Consumer*> diners = Seated(SEATS);
    ASSERT_EQ(_table->FullOrders().size(), 1u);
    EXPECT_EQ(_table->FullOrders()[0]->Count(), 8) << "two each for four seats";
    EXPECT_EQ(_table->Storage().MaxCount(), 8);
    for (Consumer* diner : diners) {
        EXPECT_EQ(diner->Orders().size(), 1u);
        EXPECT_EQ(diner->Orders()[0]->Count(), 2);
    }
    std::vector<std::vector<int>> served;
    // Takes a snapshot of what each diner has at every good handed out, so the order of sharing
    // can be checked afterwards: after four goods each has one, after eight each has two.
    _table->AddConsumableEvent.Subscribe([this, &served, &diners] {
        std::vector<int> delivered;
        for (Consumer* diner : diners) {
            delivered.push_back(Delivered(*diner));
        }
        served.push_back(delivered);
        EXPECT_TRUE(_table->Storage().IsFull()) << "every good is on the table before sharing starts";
    });
    Hold(Carrier(1), CORN, 8);
    EnterTable(Carrier(1));
    int frames = 0;
    // Stops on the very frame the eighth good is handed out, so the next loop measures the delay
    // from that moment.
    for (; served.size() < 8 && frames < 1000; ++frames) {
        Step();
    }
    EXPECT_TRUE(Carrier(1).Stack().IsEmpty());
    ASSERT_EQ(served.size(), 8u);
    EXPECT_EQ(served[0], (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(served[3], (std::vector<int>{1, 1, 1, 1})) << "one good each in turn";
    EXPECT_EQ(served[7], (std::vector<int>{2, 2, 2, 2}));
    // The delay should be 30 frames, and up to 7 more are allowed: one tick of 6 and a frame.
    for (frames = 0; !_table->Diners().empty() && frames < 1000; ++frames) {
        Step();
    }
    EXPECT_GE(frames, RELEASE_FRAMES) << "released half a second after the last good";
    EXPECT_LE(frames, RELEASE_FRAMES + TICK_FRAMES + 1);
    EXPECT_TRUE(_table->Diners().empty());
    EXPECT_EQ(_resets, 1);
    EXPECT_TRUE(_table->IsAvailable());
    EXPECT_EQ(LinesOut(), 0) << "the table gave every line back, once";

    Step(STAND_UP_FRAMES + 1);
    ASSERT_EQ(_checkout->Queue().Consumers().size(), 4u) << "every diner lines up to pay";
    int done = 0;
    for (Consumer* diner : diners) {
        diner->CompletedQuestEvent.Subscribe([&done](Consumer&) { ++done; });
    }
    for (int round = 0; round < SEATS; ++round) {
        // The line is read anew each round, since the diners behind move up once the front one has
        // paid. Arrive then puts them at their new places, and the one in front enters the
        // checkout.
        std::vector<Consumer*> line = _checkout->Queue().Consumers();
        ASSERT_FALSE(line.empty());
        Arrive(line);
        _checkout->OnTriggerEnter(*line.front()->GetComponent<engine::Collider>());
        Step(READY_FRAMES + TICK_FRAMES);
        EXPECT_EQ(done, round + 1);
    }
    // Each bill is 2 * 3 = 6, which pays one coin of 5, so four diners leave 20.
    EXPECT_EQ(_money->Paid(), SEATS * PaidFor(2 * CORN_COST)) << "each paid its own bill";
    Arrive(diners);
    for (Consumer* diner : diners) {
        EXPECT_EQ(diner->Pool(), nullptr) << "it reached the exit and went back to its pool";
    }
}

// A checkout line with room for two turns the other two diners away as they stand up: they keep
// asking and line up as the line moves on, so every diner pays and leaves.
TEST_F(TablesTest, DinersTurnedAwayByAFullCheckoutLineLineUpWhenItMovesOn) {
    LoadCafe(SEATS);
    ConsumersQueue& line = _checkout->Queue();
    std::vector<engine::Transform*> poses = line.QueuePoses();
    // Keeps the first two places of the line, so that two of the four diners find it full.
    line.SetQueuePoses({poses[0], poses[1]});
    std::vector<Consumer*> diners = Seated(SEATS);
    Hold(Carrier(1), CORN, 8);
    EnterTable(Carrier(1));
    ASSERT_TRUE(StepUntil([this] { return _table->Diners().empty(); }));
    Step(STAND_UP_FRAMES + 1);
    ASSERT_EQ(line.Consumers().size(), 2u) << "the line is full";
    int done = 0;
    for (Consumer* diner : diners) {
        diner->CompletedQuestEvent.Subscribe([&done](Consumer&) { ++done; });
    }
    for (int round = 0; round < SEATS; ++round) {
        // A diner who was turned away joins when it asks again, so the line may be empty for a
        // while between rounds.
        ASSERT_TRUE(StepUntil([&line] { return !line.Consumers().empty(); })) << "round " << round;
        std::vector<Consumer*> waiting = line.Consumers();
        Arrive(waiting);
        _checkout->OnTriggerEnter(*waiting.front()->GetComponent<engine::Collider>());
        Step(READY_FRAMES + TICK_FRAMES);
        EXPECT_EQ(done, round + 1);
    }
    EXPECT_EQ(_money->Paid(), SEATS * PaidFor(2 * CORN_COST)) << "each paid its own bill";
}

// Diners who pay as they are served leave their table when they stand up; the next four find it
// free. The very first table order of a game asks for one item, later ones what the generator says.
TEST_F(TablesTest, TheFirstTableOrderAsksForOneItemAndDinersPayingAsServedFreeTheTableForTheNext) {
    // The 0 says that no table order has been made yet in this game, so the first draw is cut to
    // one item a seat whatever the generator says.
    LoadCafe(SEATS, "IndependanteTableConsumer", 0);
    std::vector<Consumer*> diners = Seated(SEATS);
    EXPECT_EQ(_engine->Prefs().GetInt(TableOrderLoader::FIRST_TABLE_ORDER_KEY), 1);
    ASSERT_EQ(_table->FullOrders().size(), 1u);
    EXPECT_EQ(_table->FullOrders()[0]->Count(), SEATS) << "one item for each seat";
    Hold(Carrier(1), CORN, 8);
    EnterTable(Carrier(1));
    // Eight ticks: four for the goods put on the table and four for handing them to the diners.
    Step(TICK_FRAMES * 8 + 2);
    EXPECT_EQ(Carrier(1).Stack().Count(), 4) << "the table took what it ordered";
    // Paying for each good by itself rounds each one up to a coin: 3 becomes 5, and four diners
    // pay 20.
    EXPECT_EQ(_money->Paid(), SEATS * PaidFor(CORN_COST)) << "paid good by good";
    EXPECT_TRUE(StepUntil([this] { return _resets == 1; })) << "standing up freed the seats";
    EXPECT_EQ(LinesOut(), 0);
    Arrive(diners);

    // The freed table went to the back of the dispatcher's list: the next four sit at the other one.
    std::vector<Consumer*> next = Seated(SEATS, _table2);
    ASSERT_EQ(_table2->FullOrders().size(), 1u);
    EXPECT_EQ(_table2->FullOrders()[0]->Count(), 2 * SEATS) << "the generator's two each";
    // This carrier still holds the 4 corn left over from the first table, half of the 8 ordered
    // here. The wait has to run its full five seconds to show that nobody is released; the second
    // carrier's 4 corn then complete the order.
    EnterTable(Carrier(1), *_table2);
    EXPECT_FALSE(StepUntil([this] { return _table2->Diners().empty(); })) << "four of eight: nobody is done";
    Hold(Carrier(2), CORN, 4);
    EnterTable(Carrier(2), *_table2);
    EXPECT_TRUE(StepUntil([this] { return _table2->Diners().empty(); }));
    Arrive(next);
}

// A table that finds nothing to order keeps its diners seated without lines and orders as soon as
// goods appear; the empty draw does not use up the game's first order.
TEST_F(TablesTest, AnEmptyDrawLeavesTheFirstOrderAndTheTableOrdersWhenGoodsAppear) {
    LoadCafe(SEATS, "TableConsumer", 0);
    // Emptied before the diners sit, so that their table's first draw finds nothing.
    _generator->wanted.clear();
    std::vector<Consumer*> diners = Seated(SEATS);
    EXPECT_TRUE(_table->FullOrders().empty());
    EXPECT_EQ(_engine->Prefs().GetInt(TableOrderLoader::FIRST_TABLE_ORDER_KEY), 0);
    _generator->wanted = {{CORN, 2}};
    // Raises the signal by hand, as if goods had become available. No frame is stepped before the
    // check, so the table has to draw its order within this call.
    _generator->FinishAddConsumableEvent();
    ASSERT_EQ(_table->FullOrders().size(), 1u);
    // Still one item a seat, 4 and not 8, because the empty draw left the preference at 0.
    EXPECT_EQ(_table->FullOrders()[0]->Count(), SEATS);
    for (Consumer* diner : diners) {
        ASSERT_EQ(diner->Orders().size(), 1u);
        EXPECT_EQ(diner->Orders()[0]->Count(), 1);
    }
    _generator->FinishAddConsumableEvent();
    // Four diners with one line each plus the table's own line make 5; a second draw would raise
    // the number.
    EXPECT_EQ(LinesOut(), SEATS + 1) << "a later signal draws nothing more";
}

// A carrier holding only more of a line already stocked ends its turn instead of passing for ever;
// the milk brought next completes the meal.
TEST_F(TablesTest, ACarrierWithOnlySurplusEndsItsTurnAndTheMealGoesOnWithTheNext) {
    LoadCafe(SEATS);
    // For four seats this gives two table lines, 4 corn and 4 milk. The carrier's 6 corn cover the
    // first and leave 2 in its hands.
    _generator->wanted = {{CORN, 1}, {MILK, 1}};
    std::vector<Consumer*> diners = Seated(SEATS);
    Hold(Carrier(1), CORN, 6);
    EnterTable(Carrier(1));
    Step(TICK_FRAMES * 10);
    EXPECT_FALSE(_table->TradeCoroutine().IsAlive());
    EXPECT_EQ(Carrier(1).Stack().Count(), 2);
    EXPECT_EQ(_table->FullOrders()[0]->CurrentCount(), SEATS);
    EXPECT_EQ(_table->FullOrders()[1]->CurrentCount(), 0);
    // The corn line is full and the milk line needs none of what it holds, so walking in again
    // must not start a trade.
    EnterTable(Carrier(1));
    EXPECT_FALSE(_table->TradeCoroutine().IsAlive()) << "nothing it holds is wanted any more";
    Hold(Carrier(2), MILK, 4);
    EnterTable(Carrier(2));
    EXPECT_TRUE(StepUntil([this] { return _resets == 1; }));
    for (Consumer* diner : diners) {
        EXPECT_EQ(diner->Cost(), CORN_COST + MILK_COST) << "one corn and one milk each";
    }
}

// Two diners order for the four seats of their table; a carrier walking in then is kept but cannot
// serve yet. Once the last seats are taken it is served where it stands, without walking in again.
TEST_F(TablesTest, ACarrierWaitingAtAPartlySeatedTableIsServedOnceTheLastDinerSits) {
    // The spawner's cap of 2 leaves half of the table's seats empty until the cap is raised
    // further down.
    LoadCafe(2);
    std::vector<Consumer*> first = Seated(2);
    ASSERT_EQ(_table->FullOrders().size(), 1u);
    Hold(Carrier(1), CORN, 2 * SEATS);
    EnterTable(Carrier(1));
    // Four ticks, in which a table that was ready to trade would have taken goods. The carrier
    // keeps all 8 but stays on the table's list.
    Step(TICK_FRAMES * 4);
    EXPECT_EQ(Carrier(1).Stack().Count(), 2 * SEATS) << "two seats are still empty";
    ASSERT_EQ(_table->Carriers().size(), 1u);

    // Raising the cap from 2 to 4 lets two more customers in, and the three spawn intervals that
    // follow leave one to spare.
    Get<ConsumerGenerator>("Spawner").SetMaxCount(SEATS);
    Step(SPAWN_FRAMES * 3);
    ASSERT_EQ(_table->Diners().size(), static_cast<std::size_t>(SEATS));
    // The two diners already seated are put on their own targets again along with the new ones.
    Arrive(_table->Diners());
    Step(TURN_FRAMES + 2);
    EXPECT_TRUE(StepUntil([this] { return Carrier(1).Stack().IsEmpty(); })) << "served where it stood";
    EXPECT_TRUE(StepUntil([this] { return _resets == 1; })) << "every diner was served and released";
}

TEST_F(TablesTest, ANinthCustomerWaitsForASeatInTheDispatchersLine) {
    // Nine customers for eight seats: four at each table and one left over in the dispatcher's
    // line.
    LoadCafe(2 * SEATS + 1);
    Step(SPAWN_FRAMES * (2 * SEATS + 3));
    EXPECT_EQ(_table->Diners().size(), static_cast<std::size_t>(SEATS)) << "the first table fills first";
    EXPECT_EQ(_table2->Diners().size(), static_cast<std::size_t>(SEATS));
    EXPECT_FALSE(_table->IsAvailable());
    EXPECT_EQ(Get<DistributeSystem>("Dispatcher").Queue().Consumers().size(), 1u);
    Arrive(_table->Diners());
    ASSERT_EQ(_table->FullOrders().size(), 1u);
    // Two corn for each of four seats make 8; the customers at the other table and in the line do
    // not count.
    EXPECT_EQ(_table->FullOrders()[0]->Count(), 2 * SEATS) << "the order is for the seats taken";
}

// Adds a waiter that picks its own table and destination. The scene is loaded in SeatBoth and not
// on construction, so that a test can set the jump time first.
class WaiterTablesTest : public TablesTest {
  protected:
    // Both tables seated with their orders drawn, the waiter woken by them.
    void SeatBoth() {
        // Set when a test seats both tables a second time: the coins of the earlier scene go back
        // before a new one is loaded.
        if (_money) {
            _money->ReturnAll();
        }
        LoadCafe(2 * SEATS, "TableConsumer", 1, true);
        _waiter = &Get<Waiter>("Waiter");
        _holders.push_back(&_waiter->Gatherer().Stack());
        // Eight customers at 6 frames each, with two more intervals to spare, 60 frames in all.
        Step(SPAWN_FRAMES * (2 * SEATS + 2));
        std::vector<Consumer*> diners = _table->Diners();
        diners.insert(diners.end(), _table2->Diners().begin(), _table2->Diners().end());
        Arrive(diners);
    }
    // The waiter comes back from the machine with `count` corn and walks into the table it serves.
    void Deliver(int count) {
        Hold(_waiter->Gatherer(), CORN, count);
        // Tells the waiter that fetching is over, which sends it from the fetch point to the
        // table. Its target therefore has to be read after this call; before it, the waiter would
        // be put down at the fetch point.
        _waiter->Gatherer().GatherLastItemEvent();
        _waiter->GetTransform().SetPosition(_waiter->Mover().Target()->Position());
        EnterTable(_waiter->Gatherer());
    }
    // The name of the point the waiter is heading for, such as "Fetch" or "WaitPoint", so that a
    // failed check can be read easily.
    std::string Target() const { return _waiter->Mover().Target()->GetGameObject().Name(); }

    Waiter* _waiter = nullptr;
};

// Both tables want corn: the first listed is served first; emptied there, the waiter picks the
// second table's line yet heads for its wait point first.
TEST_F(WaiterTablesTest, TheFirstListedTableIsServedFirstAndTheNextJobWaitsAtTheWaitPoint) {
    SeatBoth();
    ASSERT_EQ(_table2->FullOrders().size(), 1u);
    EXPECT_EQ(_waiter->CurrentTable(), _table);
    EXPECT_TRUE(_waiter->IsBusy());
    EXPECT_EQ(Target(), "Fetch");
    // Exactly the 8 corn the first table ordered, so the waiter's hands end up empty and it looks
    // for its next job.
    Deliver(2 * SEATS);
    EXPECT_TRUE(StepUntil([this] { return _waiter->Gatherer().Stack().IsEmpty(); }));
    EXPECT_TRUE(_table->Storage().IsFull());
    EXPECT_EQ(_waiter->CurrentTable(), _table2);
    EXPECT_EQ(Target(), "WaitPoint");
    // It has already chosen the second table but does not count as busy while it is on its way to
    // the wait point.
    EXPECT_FALSE(_waiter->IsBusy());
}

// Corn beyond what any table still needs goes to the trash can once the table has its share.
TEST_F(WaiterTablesTest, WhatNoTableNeedsAfterAHandOverGoesToTheTrashCan) {
    SeatBoth();
    // Marks the second table's line as fully delivered, 8 of 8, so the surplus has nowhere else to
    // go.
    _table2->FullOrders()[0]->SetCurrentCount(2 * SEATS);
    // Ten corn fill the waiter's stack to its limit; the first table takes 8 and the 2 left over
    // go to the trash can.
    Deliver(2 * SEATS + 2);
    EXPECT_TRUE(StepUntil([this] { return _table->Storage().IsFull(); }));
    EXPECT_TRUE(StepUntil([this] { return Target() == "ThrowPoint"; }));
    EXPECT_TRUE(_waiter->GoingToTrashcan);
    EXPECT_EQ(_waiter->Gatherer().Stack().Count(), 2);
}

// A waiter walking into a table that needs nothing it carries is sent on to the table that does.
TEST_F(WaiterTablesTest, ATableThatNeedsNothingItCarriesSendsTheWaiterOn) {
    SeatBoth();
    Deliver(2 * SEATS);
    EXPECT_TRUE(StepUntil([this] { return _table->Storage().IsFull(); }));
    // The first table is full by now, so these 2 corn are of use only to the second one. The
    // waiter changes its table within the EnterTable call, and the walk to that table's load point
    // may follow some frames later.
    Hold(_waiter->Gatherer(), CORN, 2);
    EnterTable(_waiter->Gatherer());
    EXPECT_EQ(_waiter->CurrentTable(), _table2);
    EXPECT_TRUE(StepUntil([this] { return Target() == "Load2"; }));
}

// However short the waiter's jump, even none: each hand-over that leaves goods in its hands sends it
// back to the same table a frame or more later, until its hands are empty and the next line waits.
TEST_F(WaiterTablesTest, AWaiterOfAnyJumpTimeEmptiesItsHandsAtTheTableAndMovesOn) {
    // Each pass loads a whole new scene. The jump time is set before SeatBoth because LoadCafe
    // writes it into the waiter's JSON. 0.3 s is 18 frames, longer than the table's 6-frame tick,
    // and 0 is no jump at all.
    for (float jumpTime : {0.3f, 0.0f}) {
        _waiterJumpTime = jumpTime;
        SeatBoth();
        Deliver(2 * SEATS);
        EXPECT_TRUE(StepUntil([this] { return _waiter->Gatherer().Stack().IsEmpty(); })) << jumpTime;
        EXPECT_TRUE(_table->Storage().IsFull()) << jumpTime;
        EXPECT_EQ(_waiter->CurrentTable(), _table2) << jumpTime;
        EXPECT_EQ(Target(), "WaitPoint") << jumpTime;
    }
}

} // namespace
