/*
 * Tests the two ways a cashier works: standing at a pose and fetching a customer's order from the
 * cash table, or gathering goods to fill shelves. LoadCashier builds the cashier common to both,
 * and each derived fixture adds its table or shelves and a fake serving point. The standing tests
 * drive the order cycle of fetch, hand over and fetch the rest, with customer lines that count
 * what they receive. The gathering tests load the cashier inactive, set up stock and customer
 * lines, and only then activate it, because its first choice depends on them.
 */
#include "game/staff/Cashier.h"
#include "engine/assets/LoadContext.h"
#include "game/GameSceneChecks.h"
#include "game/customers/BaseConsumerGenerator.h"
#include "game/customers/ConsumersQueue.h"
#include "game/customers/OrderGenerator.h"
#include "game/customers/OrderLoader.h"
#include "game/goods/CustomerFakes.h"
#include "game/goods/GoodsFixture.h"
#include "game/goods/gatherers/AssistantGatherer.h"
#include "game/goods/gatherers/ConsumerGatherer.h"
#include "game/goods/gatherers/HumanGatherer.h"
#include "game/goods/movement/NPCMover.h"
#include "game/goods/objects/CarriedBox.h"
#include "game/goods/storages/CashTableStorage.h"
#include "game/goods/storages/MoneyStorage.h"
#include "game/goods/storages/PartCashTableStorage.h"
#include "game/goods/storages/Storage.h"

#include <gmock/gmock.h>

#include <deque>
#include <string>
#include <vector>

namespace {

// A cashier at the origin carrying up to 5 with a jump time of 0.1 s, whose pose, at (3, 0, 0),
// faces east; the test adds its fields and objects.
class CashierTest : public GoodsFixture {
  protected:
    // Extra fields are laid over the defaults and extra objects are added to the scene. Pass
    // active as false when shelves must be stocked or registered before the cashier makes its
    // first choice.
    void LoadCashier(const nlohmann::json& entries, const nlohmann::json& fields = nlohmann::json::object(),
                     const nlohmann::json& objects = nlohmann::json::array(), bool active = true) {
        nlohmann::json cashierFields = {{"_mover", {{"ref", 402}}},
                                        {"_gatherer", {{"ref", 403}}},
                                        {"_standingWaitPoint", {{"ref", 410}}},
                                        {"_storagesWithPath", entries}};
        // Replaces whole top-level keys, so a field given by the test wins over the default of the
        // same name and nested values are not merged.
        cashierFields.update(fields);
        nlohmann::json cashier = {
            {"name", "Cashier"},
            {"id", 400},
            {"active", active},
            {"children", {{{"name", "CashierHands"}, {"id", 401}, {"position", {0, 1, 0}}}}},
            {"components",
             {{{"type", "NPCMover"}, {"id", 402}},
              {{"type", "AssistantGatherer"},
               {"id", 403},
               {"fields",
                {{"_stack", {{"_maxSize", 5}, {"_startPoint", {{"ref", 401}}}}},
                 {"_jumpPower", 1},
                 {"_jumpTime", 0.1}}}},
              {{"type", "Cashier"}, {"fields", cashierFields}}}}};
        // A rotation of 90 degrees about y makes the pose differ from the cashier's own zero yaw,
        // so a turn can be measured. The counter lies on the opposite side of the origin.
        nlohmann::json all = {
            cashier,
            {{"name", "Pose"}, {"id", 410}, {"position", {3, 0, 0}}, {"rotation", {0, 90, 0}}},
            {{"name", "Counter"}, {"id", 411}, {"position", {-3, 0, 0}}}};
        for (const auto& object : objects) {
            all.push_back(object);
        }
        Load(1, 1, false, all);
        _cashier = &Get<Cashier>("Cashier");
        // The stacks that goods can lie in are added to the fixture's _holders: the cashier's
        // here, those of the table and the shelves in the fixtures that load them.
        _holders.push_back(&_cashier->Gatherer().Stack());
    }
    // The heading in degrees, 0 for the identity rotation and 90 when turned like the pose.
    float Yaw() const { return _cashier->GetTransform().Rotation().EulerAngles().y; }

    // Not owned; the scene holds it. It is set only once a load has succeeded.
    Cashier* _cashier = nullptr;
};

// The entry names just a type and a load point, no storage and no way points, and that is enough
// for a cashier that doesn't gather.
TEST_F(CashierTest, AStandingCashierWalksToItsPoseAndTurnsLikeItWithinATenthOnEveryArrival) {
    LoadCashier(
        {{{"_consumableType", static_cast<int>(ConsumableType::Corn)}, {"_loadPoint", {{"ref", 411}}}}});
    ASSERT_EQ(_cashier->Mover().Target(), &Object("Pose").GetTransform());
    EXPECT_EQ(_cashier->WaitPoint(), _cashier->StandingWaitPoint());
    ASSERT_NE(_cashier->CurrentStorage(), nullptr);
    EXPECT_EQ(_cashier->CurrentStorage()->LoadPoint(), &Object("Counter").GetTransform());
    // The second round shows that the turn belongs to each arrival and doesn't happen just once.
    for (int arrival = 0; arrival < 2; ++arrival) {
        _cashier->GetTransform().SetPosition({3, 0, 0});
        // The first 6 frames cover the interval at which the walker checks its arrival, the next 7
        // the turn: a tenth of a second is 6 frames, plus one to spare.
        Step(6);
        Step(7);
        EXPECT_NEAR(Yaw(), 90, 0.5f) << "arrival " << arrival;
        // Without this reset the yaw would still be 90 from the first arrival and the second check
        // would prove nothing.
        _cashier->GetTransform().SetRotation(engine::Quaternion::Identity());
        _cashier->GetTransform().SetPosition({0, 0, 0});
        _cashier->Mover().MoveToTarget();
    }
}

// An empty list loads, and CurrentStorage() is then null, so code that uses it has to allow for
// that.
TEST_F(CashierTest, AStandingCashierWithoutEntriesHoldsNone) {
    LoadCashier(nlohmann::json::array());
    EXPECT_EQ(_cashier->CurrentStorage(), nullptr);
}

// A serving point that is only its signals and its cash table.
class FakeDesk final : public OrderLoader {
  public:
    // Reports no fault, so a desk loads with just the fields its test sets; the gathering tests
    // give it none at all.
    std::optional<FieldFault> Validate() const override { return std::nullopt; }

    // Adds no fields of its own. The _cashTableStorage set in the scene is read through the
    // description of OrderLoader.
    template <class B> static void Describe(B& t) { t.template Base<OrderLoader>(); }
};

constexpr ConsumableType BREAD = ConsumableType::Bread;
constexpr ConsumableType MILK = ConsumableType::Milk;
constexpr ConsumableType CORN = ConsumableType::Corn;
// A jump time of 0.1 s.
constexpr int JUMP_FRAMES = 6;

// The cashier of a cash desk whose table, at (0, 0, 5), holds 2 bread and 5 milk.
class StandingCashierTest : public CashierTest {
  protected:
    // The type has to be known by this name before SetUp loads a scene that uses it.
    StandingCashierTest() { _engine->Types().Register<FakeDesk>("FakeDesk"); }
    // Takes three ids in a row: the object, its stack point and the component. From 430 the
    // component is 432, which is the id the table refers to.
    static nlohmann::json Part(const std::string& name, int id, ConsumableType type) {
        return {{"name", name},
                {"id", id},
                {"position", {0, 0, 5}},
                {"children", {{{"name", name + " Stack"}, {"id", id + 1}}}},
                {"components",
                 {{{"type", "PartCashTableStorage"},
                   {"id", id + 2},
                   {"fields",
                    {{"_consumableType", static_cast<int>(type)},
                     {"_stacks", {{{"_maxSize", 10}, {"_startPoint", {{"ref", id + 1}}}}}}}}}}}};
    }
    // Object 412 serves twice: its transform is the cashier's way point, and its component 413 is
    // the table the desk hands out. The entry itself names no storage, so the table is reached
    // through the desk.
    void SetUp() override {
        LoadCashier(
            {{{"_wayPoints", {{{"ref", 412}}}}, {"_loadPoint", {{"ref", 411}}}}},
            {{"_orderLoader", {{"ref", 421}}}},
            {Part("BreadPart", 430, BREAD),
             Part("MilkPart", 440, MILK),
             {{"name", "Table"},
              {"id", 412},
              {"position", {0, 0, 5}},
              {"components",
               {{{"type", "CashTableStorage"},
                 {"id", 413},
                 {"fields", {{"_partsStorage", {{{"ref", 432}}, {{"ref", 442}}}}}}}}}},
             {{"name", "Desk"},
              {"id", 420},
              {"components",
               {{{"type", "FakeDesk"}, {"id", 421}, {"fields", {{"_cashTableStorage", {{"ref", 413}}}}}}}}}});
        _table = &Get<CashTableStorage>("Table");
        for (CarriedObjectsStack* stack : _table->TableStacks()) {
            _holders.push_back(stack);
        }
        // Bread is scarcer than the 3 the first order asks for and milk more plentiful than its 2,
        // so one order meets both a shortage and a surplus.
        Stock(BREAD, 2);
        Stock(MILK, 5);
    }
    // Lays goods on the table through its part, as a carrier would.
    void Stock(ConsumableType type, int count) {
        // Made for bread and milk only; another type would be laid down as milk. A failed
        // assertion leaves just this helper, and the calling test goes on.
        auto& part = Get<PartCashTableStorage>(type == BREAD ? "BreadPart" : "MilkPart");
        for (int i = 0; i < count; ++i) {
            // The two goods are different classes, so the conditional needs one side cast to the
            // base to have a common type.
            BaseCarriedObject& item = type == BREAD
                                          ? static_cast<BaseCarriedObject&>(Factory<CarriedBread>().Create())
                                          : Factory<CarriedMilk>().Create();
            ASSERT_TRUE(part.PushObject(item, 1, 0.1f));
        }
    }
    const GathererObjectsStack& Carried() const { return _cashier->Gatherer().Stack(); }
    engine::Transform* Target() const { return _cashier->Mover().Target(); }
    // Walks to the table and gathers until it heads for the counter; the frames of each take.
    std::vector<int> FetchAtTheTable() {
        _cashier->GetTransform().SetPosition(Object("Table").GetTransform().Position());
        std::vector<int> takes;
        // The limit of 120 frames ends the loop if the cashier never leaves for the counter; the
        // number of takes then tells the test. Two goods arriving in the same frame would be
        // recorded as one take.
        for (int frame = 0; frame < 120 && Target() != &Object("Counter").GetTransform(); ++frame) {
            int before = Carried().Count();
            Step();
            if (Carried().Count() > before) {
                takes.push_back(frame);
            }
        }
        return takes;
    }
    // The counter hands everything to the customer, whose lines count what came.
    void HandOver(std::deque<FakeOrder>& lines) {
        // Empties the carried stack from its end until PutEndObject returns null.
        while (BaseCarriedObject* item = _cashier->Gatherer().PutEndObject()) {
            // Each good counts for the first unfinished line of its type and no other, hence the
            // break. A good that matches no open line is still taken off and returned.
            for (FakeOrder& line : lines) {
                if (line.GetConsumableType() == item->GetConsumableType() && !line.IsComplete()) {
                    line.Increment();
                    break;
                }
            }
            item->ReturnToPool();
        }
    }

    CashTableStorage* _table = nullptr;
};

TEST_F(StandingCashierTest, ItTakesWhatTheTableHoldsOnePerJumpTimeAndReturnsForTheRestWhenRestocked) {
    // The cashier keeps pointers to these lines and HandOver increments the same objects, so the
    // deque has to outlive the order.
    std::deque<FakeOrder> lines = OrderLines({{BREAD, 3}, {MILK, 2}});
    _cashier->MakeOrder(OrderPointers(lines));
    ASSERT_EQ(Target(), &Object("Table").GetTransform());
    std::vector<int> takes = FetchAtTheTable();
    // The order asks for 3 bread and 2 milk and the table holds 2 and 5, so the first trip brings
    // 2 + 2 = 4 goods.
    ASSERT_EQ(takes.size(), 4u);
    // Successive takes lie one jump time apart; the extra frame allows for the time step not
    // falling exactly on it.
    for (std::size_t i = 1; i < takes.size(); ++i) {
        EXPECT_GE(takes[i] - takes[i - 1], JUMP_FRAMES);
        EXPECT_LE(takes[i] - takes[i - 1], JUMP_FRAMES + 1);
    }
    EXPECT_EQ(Carried().GetCountOf(BREAD), 2);
    EXPECT_EQ(Carried().GetCountOf(MILK), 2);
    EXPECT_EQ(_table->GetCountOf(MILK), 3) << "the milk line was not short by more";

    // The cashier still carries the first order's goods, so this one is ignored and the line at
    // the front stays the old one.
    std::deque<FakeOrder> other = OrderLines({{MILK, 1}});
    _cashier->MakeOrder(OrderPointers(other));
    EXPECT_EQ(_cashier->Orders()->front(), &lines.front()) << "an order while carrying changes nothing";
    EXPECT_EQ(Target(), &Object("Counter").GetTransform());

    // The lines now stand at 2 of 3 bread and 2 of 2 milk, so one bread is all that is still owed.
    HandOver(lines);
    Step(6 * JUMP_FRAMES);
    EXPECT_EQ(Target(), &Object("Counter").GetTransform()) << "no bread on the table: it keeps polling";
    Stock(BREAD, 1);
    Step(6 * JUMP_FRAMES);
    EXPECT_EQ(Carried().GetCountOf(BREAD), 1) << "the third bread";
    // Milk still lies on the table, but its line is complete, so the second trip brings the bread
    // alone.
    EXPECT_EQ(Carried().Count(), 1);
    EXPECT_EQ(Target(), &Object("Counter").GetTransform());
}

TEST_F(StandingCashierTest, ACashierHiddenWhileGatheringGathersAgainOnceShown) {
    std::deque<FakeOrder> lines = OrderLines({{BREAD, 2}});
    _cashier->MakeOrder(OrderPointers(lines));
    _cashier->GetTransform().SetPosition(Object("Table").GetTransform().Position());
    // Stops at the first good, halfway through an order of two, so that the hiding interrupts a
    // gathering in progress. The limit of 20 frames keeps a failure from looping forever.
    for (int frame = 0; frame < 20 && Carried().IsEmpty(); ++frame) {
        Step();
    }
    ASSERT_EQ(Carried().Count(), 1);
    // Hiding must also clear the gathering state: if it still read as gathering after being shown,
    // there would be no telling an interrupted trip from a running one.
    _cashier->GetGameObject().SetActive(false);
    _cashier->GetGameObject().SetActive(true);
    EXPECT_FALSE(_cashier->IsGatheringOrder());
    // Brings the bread line to 1 of 2, so exactly one more is owed when gathering starts again.
    HandOver(lines);
    _cashier->WaitTryGather();
    Step(4 * JUMP_FRAMES);
    EXPECT_EQ(Carried().GetCountOf(BREAD), 1) << "the second bread";
}

// Three shelves with a loop each, as many goods in them as the case says; the serving point has
// no generator, so every good counts as orderable.
class GatheringCashierTest : public CashierTest {
  protected:
    GatheringCashierTest() { _engine->Types().Register<FakeDesk>("FakeDesk"); }

    // Index 0 is the shelf's only component; the type is written into its fields, next to the
    // stacks already there.
    static nlohmann::json Shelf(const std::string& name, int id, ConsumableType type) {
        nlohmann::json shelf = StorageFixtureShelf(name, id);
        shelf["components"][0]["fields"]["_consumableType"] = static_cast<int>(type);
        return shelf;
    }
    // Uses the given id and the next one. The component has no id, so entries refer to the shelf
    // by its object's id. The id also serves as z, which keeps the shelves apart.
    static nlohmann::json StorageFixtureShelf(const std::string& name, int id) {
        return {{"name", name},
                {"id", id},
                {"position", {-20, 0, static_cast<float>(id)}},
                {"children", {{{"name", name + " Stack"}, {"id", id + 1}}}},
                {"components",
                 {{{"type", "ResourceLoader"},
                   {"fields", {{"_stacks", {{{"_maxSize", 6}, {"_startPoint", {{"ref", id + 1}}}}}}}}}}}};
    }
    // Expects three points with ids in a row: from 700, way points 700 and 701 and load point 702.
    static nlohmann::json Entry(ConsumableType type, int shelf, int firstPoint) {
        return {{"_consumableType", static_cast<int>(type)},
                {"_storage", {{"ref", shelf}}},
                {"_wayPoints", {{{"ref", firstPoint}}, {{"ref", firstPoint + 1}}}},
                {"_loadPoint", {{"ref", firstPoint + 2}}}};
    }
    void LoadShelves(bool withQueue) {
        nlohmann::json objects = {
            Shelf("BreadShelf", 600, BREAD),
            Shelf("MilkShelf", 610, MILK),
            Shelf("CornShelf", 620, CORN),
            {{"name", "Desk"}, {"id", 630}, {"components", {{{"type", "FakeDesk"}, {"id", 631}}}}}};
        for (int id : {700, 710, 720}) {
            // Makes three points per shelf, for example 700, 701 and 702 at x = 70, 71 and 72 and
            // z = 3, 6 and 9. Their names carry the id, which is what the tests compare.
            for (int i = 0; i < 3; ++i) {
                objects.push_back({{"name", "Point " + std::to_string(id + i)},
                                   {"id", id + i},
                                   {"position", {id / 10, 0, 3 * i + 3}}});
            }
        }
        // Loaded inactive, so that shelves and lines can be prepared before Activate lets the
        // cashier choose.
        LoadCashier(
            {Entry(BREAD, 600, 700), Entry(MILK, 610, 710), Entry(CORN, 620, 720)},
            {{"_withGathering", true}, {"_orderLoader", {{"ref", 631}}}, {"_storagesWithQueue", withQueue}},
            objects, false);
        for (const char* shelf : {"BreadShelf", "MilkShelf", "CornShelf"}) {
            for (CarriedObjectsStack* stack : Get<BaseStorage>(shelf).Stacks()) {
                _holders.push_back(stack);
            }
        }
    }
    // Lays down bread whatever the shelf's type, as only the counts matter to the choice. A shelf
    // takes 6 at most, and one more would fail the assertion.
    void FillShelf(const char* name, int count) {
        auto& shelf = Get<BaseStorage>(name);
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(shelf.PushObjectInTime(Factory<CarriedBread>().Create()));
        }
    }
    // A line of `length` customers waiting at the shelf.
    void Line(const char* name, int length) {
        engine::GameObject& lineObject = _engine->CreateObject(std::string(name) + " Line");
        auto* line = lineObject.AddComponent<ConsumersQueue>();
        std::vector<engine::Transform*> poses;
        // Three places match the longest line the cases use; a longer one would need more poses.
        for (int i = 0; i < 3; ++i) {
            poses.push_back(&_engine->CreateObject("Pose").GetTransform());
        }
        line->SetQueuePoses(poses);
        for (int i = 0; i < length; ++i) {
            engine::GameObject& customer = _engine->CreateObject("Customer");
            customer.AddComponent<NPCMover>();
            line->Add(*customer.AddComponent<LineConsumer>());
        }
        // A length of 0 still attaches a line, just an empty one.
        Get<BaseStorage>(name).SetQueue(line);
    }
    // Call it after the shelves and lines are ready: the cashier makes its first choice within
    // these two frames.
    void Activate() {
        _cashier->GetGameObject().SetActive(true);
        Step(2);
    }
    // Needs a cashier that already has a target, since it is dereferenced unchecked.
    std::string Target() const { return _cashier->Mover().Target()->GetGameObject().Name(); }
};

// Milk and corn both hold 2 against 4 bread. Milk comes first among the entries, so its first way
// point, 710, is the target.
TEST_F(GatheringCashierTest, ItFillsTheEmptiestShelfAndTheEarlierOfTwoEqualOnes) {
    LoadShelves(false);
    FillShelf("BreadShelf", 4);
    FillShelf("MilkShelf", 2);
    FillShelf("CornShelf", 2);
    Activate();
    EXPECT_EQ(Target(), "Point 710");
    EXPECT_EQ(_cashier->Gatherer().GetConsumableType(), MILK);
    EXPECT_TRUE(_cashier->IsBusy());
}

// Line lengths are in the order bread, milk, corn; full names a shelf to fill up, or is null for
// none.
struct QueueCase {
    const char* name;
    std::vector<int> lines;
    const char* full;
    const char* target;
};

class GatheringQueueTest : public GatheringCashierTest, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(GatheringQueueTest, WithTheQueueRuleTheLongestLineOfANonFullShelfWins) {
    LoadShelves(true);
    const char* shelves[] = {"BreadShelf", "MilkShelf", "CornShelf"};
    for (std::size_t i = 0; i < 3; ++i) {
        Line(shelves[i], GetParam().lines[i]);
    }
    // Six goods are exactly the shelf's capacity. Where nothing is filled the shelves are equally
    // empty, so the emptiest-shelf rule alone would give bread; a target of 710 shows that the
    // line decided.
    if (GetParam().full) {
        FillShelf(GetParam().full, 6);
    }
    Activate();
    EXPECT_EQ(Target(), GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, GatheringQueueTest,
    ::testing::Values(QueueCase{"EqualLaterLineKeepsTheEarlier", {1, 3, 3}, nullptr, "Point 710"},
                      QueueCase{"FullShelfIsPassedOver", {1, 3, 3}, "MilkShelf", "Point 720"},
                      QueueCase{"NoLinesGivesTheFirst", {0, 0, 0}, nullptr, "Point 700"}),
    [](const auto& info) { return std::string(info.param.name); });

// Shelves found at start: milk has an output storage to stand at, corn has none and is dropped.
TEST_F(GatheringCashierTest, EntriesFoundAtStartWithoutAWayPointAreLoggedAndSkipped) {
    // The entries give just a type, so shelf, source and points have to be found among what is
    // registered when the cashier starts.
    nlohmann::json objects = {
        Shelf("MilkShelf", 610, MILK),
        Shelf("CornShelf", 620, CORN),
        Shelf("MilkOutput", 640, MILK),
        {{"name", "Desk"}, {"id", 630}, {"components", {{{"type", "FakeDesk"}, {"id", 631}}}}},
        {{"name", "MilkStand"}, {"id", 650}, {"position", {40, 0, 0}}},
        {{"name", "ShelfStand"}, {"id", 651}, {"position", {50, 0, 0}}}};
    // Turns the third shelf into an output storage by changing the JSON, which has to happen
    // before the load. Its standing place, 650, becomes the way point, while the milk shelf's,
    // 651, becomes the load point.
    objects[2]["components"][0]["type"] = "Storage";
    objects[2]["components"][0]["fields"]["_usagePositions"] = {{{"ref", 650}}};
    objects[0]["components"][0]["fields"]["_usagePositions"] = {{{"ref", 651}}};
    objects[1]["components"][0]["fields"]["_usagePositions"] = {{{"ref", 651}}};
    LoadCashier(
        {{{"_consumableType", static_cast<int>(MILK)}}, {{"_consumableType", static_cast<int>(CORN)}}},
        {{"_withGathering", true}, {"_orderLoader", {{"ref", 631}}}}, objects, false);
    // Shelves and output are registered by hand while the cashier is still inactive, because its
    // search takes place on activation.
    _container->Resolve<AvailableShelfs>().Add(Get<BaseStorage>("MilkShelf"));
    _container->Resolve<AvailableShelfs>().Add(Get<BaseStorage>("CornShelf"));
    _container->Resolve<AvailableStorages<Storage>>().Add(Get<Storage>("MilkOutput"));
    Get<Storage>("MilkOutput").PushObjectInTime(Factory<CarriedMilk>().Create());
    for (const char* storage : {"MilkShelf", "CornShelf", "MilkOutput"}) {
        for (CarriedObjectsStack* stack : Get<BaseStorage>(storage).Stacks()) {
            _holders.push_back(stack);
        }
    }
    Activate();
    // Corn has a shelf with a standing place but no output storage, so it gets no way point and
    // its entry is gone; of the two entries one remains.
    ASSERT_EQ(_cashier->StoragesWithPath().size(), 1u);
    const ConsumableWithPath& milk = _cashier->StoragesWithPath().front();
    EXPECT_EQ(milk.GetStorage(), &Get<BaseStorage>("MilkShelf"));
    EXPECT_EQ(milk.ResourceStorage(), &Get<Storage>("MilkOutput"));
    EXPECT_EQ(milk.LoadPoint(), &Object("ShelfStand").GetTransform());
    ASSERT_EQ(milk.WayPoints().size(), 1u);
    EXPECT_EQ(milk.WayPoints().front(), &Object("MilkStand").GetTransform());
    // Goes through the warnings for one that names the dropped type, so other warnings do no harm.
    bool logged = false;
    for (const auto& entry : _engine.LogOf(engine::LogKind::Warning)) {
        logged = logged || entry.message.find("Corn") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

TEST_F(GatheringCashierTest, AShelfItWouldFindWithoutAStandingPointFailsTheLoad) {
    // This fixture doesn't install the check for its other tests, so it is done here, and before
    // the load that it has to refuse.
    InstallGameSceneCheck(_engine.Get());
    // Apart from its type and stack the shelf sets nothing, and the absent _usagePositions is the
    // fault the message must name.
    nlohmann::json shelf = {{"name", "CornShelf"},
                            {"id", 620},
                            {"children", {{{"name", "CornShelf Spot"}, {"id", 621}}}},
                            {"components",
                             {{{"type", "CornShelfStorage"},
                               {"fields",
                                {{"_consumableType", static_cast<int>(CORN)},
                                 {"_stacks", {{{"_maxSize", 1}, {"_startPoint", {{"ref", 621}}}}}}}}}}}};
    nlohmann::json desk = {
        {"name", "Desk"}, {"id", 630}, {"components", {{{"type", "FakeDesk"}, {"id", 631}}}}};
    try {
        // The cashier is loaded inactive and the load must still fail, so the fault can't wait
        // until activation.
        LoadCashier({{{"_consumableType", static_cast<int>(CORN)}}},
                    {{"_withGathering", true}, {"_orderLoader", {{"ref", 631}}}}, {shelf, desk}, false);
        FAIL() << "the scene loaded";
    } catch (const engine::SceneFileError& e) {
        EXPECT_THAT(std::string(e.what()),
                    testing::AllOf(testing::HasSubstr("CornShelf"), testing::HasSubstr("_usagePositions")));
    }
}

} // namespace
