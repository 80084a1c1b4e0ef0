/*
 * Builds a scene of carriers, sources, a cart and a car from JSON and checks how goods pass
 * between them. A carrier gains objects from a source or a direct hand-over, keeps them on its
 * stack and gives them up through its put calls, while events report gathers, landings and the
 * last item. Customers also match received goods to order lines and pay with coins, and a shopper
 * mirrors its load in a cart. Every test calls LoadCarriers before looking anything up, and some
 * ask a ledger whether objects out of their pools are accounted for.
 */
#include "GoodsFixture.h"

#include "CustomerFakes.h"
#include "TestStorage.h"
#include "game/goods/gatherers/AssistantGatherer.h"
#include "game/goods/gatherers/CarGatherer.h"
#include "game/goods/gatherers/ConsumerGatherer.h"
#include "game/goods/objects/ConsumableSources.h"
#include "game/goods/registries/AvailableConsumables.h"
#include "game/goods/storages/CarLoader.h"
#include "game/goods/storages/ResourceLoader.h"
#include "game/interface/ConsumerGathererView.h"
#include "support/OrderBubbles.h"

#include <vector>

namespace {

constexpr int CARRIED_MAX = 5;
// At 60 frames a second this is 0.5 s, twice the 0.25 s jump time set in Carrier, so goods handed
// to a carrier have landed after one such step.
constexpr int JUMP_FRAMES = 30;

// One carrier takes three ids: id for the object, id + 1 for the hands its stack starts from and
// id + 2 for its animator. Callers must leave that room, as with Shopper at 150 to 152 and Walker
// at 155, or the refs would meet the wrong object.
nlohmann::json Carrier(const char* type, const char* name, int id,
                       nlohmann::json fields = nlohmann::json::object()) {
    fields.update({{"_stack", {{"_maxSize", CARRIED_MAX}, {"_startPoint", {{"ref", id + 1}}}}},
                   {"_jumpPower", 1},
                   {"_jumpTime", 0.25},
                   {"_gatheringAnimationLayerIndex", 1},
                   {"_animator", {{"ref", id + 2}}}});
    return {{"name", name},
            {"id", id},
            {"children", {{{"name", std::string(name) + "Hands"}, {"id", id + 1}, {"position", {0, 1, 0}}}}},
            {"components", {{{"type", "Animator"}, {"id", id + 2}}, {{"type", type}, {"fields", fields}}}}};
}

// A car at a storage, with its cargo space.
nlohmann::json Car(int id) {
    return {{"name", "Car"},
            {"id", id},
            {"components",
             {{{"type", "CarLoader"}, {"id", id + 1}},
              {{"type", "CarGatherer"},
               {"fields", {{"_storage", {{"ref", id + 1}}}, {"_stack", {{"_maxSize", CARRIED_MAX}}}}}}}}};
}

// A cart with one place.
nlohmann::json Cart(int id) {
    // The storage component has id + 2, and a shopper's _storage must name that id, so Cart(160)
    // is reached as 162.
    return {
        {"name", "Cart"},
        {"id", id},
        {"children", {{{"name", "CartBed"}, {"id", id + 1}}}},
        {"components",
         {{{"type", "CartStorage"},
           {"id", id + 2},
           {"fields", {{"_stacks", {{{"_maxSize", CARRIED_MAX}, {"_startPoint", {{"ref", id + 1}}}}}}}}}}}};
}

// The good is passed as its number in ConsumableType; by the checks below 1 is Money, 2 is Wheat
// and 3 is Corn. All sources share one place, and the trigger collider is what a carrier is handed
// when it touches one.
nlohmann::json Source(const char* type, const char* name, int id, int good) {
    return {{"name", name},
            {"id", id},
            {"position", {3, 0, 3}},
            {"components",
             {{{"type", "SphereCollider"}, {"fields", {{"_isTrigger", true}, {"_radius", 0.5}}}},
              {{"type", type}, {"fields", {{"_consumableType", good}, {"_handSpace", 0.7}}}}}}};
}

class CarrierTest : public GoodsFixture {
  protected:
    void LoadCarriers() {
        Load(1, 1, false,
             {Carrier("HumanGatherer", "Human", 100), Carrier("AssistantGatherer", "Worker", 110),
              Carrier("WaiterGatherer", "Waiter", 120), Source("Wheat", "WheatField", 130, 2),
              Source("Corn", "CornField", 131, 3), Source("Money", "CoinSpot", 132, 1),
              OrderBubble("ConsumerGathererView", "Bubble", 190, 1),
              Carrier("ConsumerGatherer", "Customer", 140, {{"_view", {{"ref", 191}}}}),
              Carrier("IndependentConsumerGatherer", "Shopper", 150, {{"_storage", {{"ref", 162}}}}),
              Carrier("IndependentConsumerGatherer", "Walker", 155), Cart(160),
              Carrier("TableConsumerGatherer", "Guest", 170), Car(180)});
        for (const char* name : {"Human", "Worker", "Waiter", "Customer", "Shopper", "Walker", "Guest"}) {
            _holders.push_back(&Get<BaseGatherer>(name).Stack());
        }
        Get<AssistantGatherer>("Worker").SetConsumableType(ConsumableType::Wheat);
    }
    // Hands over wheat one at a time, so the carrier must take wheat and have room for count more.
    // A failed assert ends only this helper: the calling test goes on with fewer objects.
    void Fill(BaseGatherer& carrier, int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(carrier.Gather(Wheat()));
        }
    }
};

TEST_F(CarrierTest, ASourceGivesAnObjectOfItsGoodAtItsPlace) {
    LoadCarriers();
    struct Case {
        const char* source;
        ConsumableType good;
    };
    for (Case c : {Case{"WheatField", ConsumableType::Wheat}, Case{"CornField", ConsumableType::Corn},
                   Case{"CoinSpot", ConsumableType::Money}}) {
        BaseCarriedObject& taken = Get<BaseConsumableObject>(c.source).Take();
        EXPECT_EQ(taken.GetConsumableType(), c.good) << c.source;
        EXPECT_NE(taken.Pool(), nullptr) << c.source;
        engine::Vector3 at = taken.GetTransform().Position();
        EXPECT_EQ(at.x, 3.0f);
        EXPECT_EQ(at.z, 3.0f);
        taken.ReturnToPool();
    }
}

TEST_F(CarrierTest, ASourceAnnouncesItsGoodToTheScenesRegistryOnce) {
    LoadCarriers();
    auto& registry = _container->Resolve<AvailableConsumables>();
    EXPECT_TRUE(registry.HasItemOf(ConsumableType::Corn)) << "announced at the source's first frame";
    int announced = 0;
    // Subscribed after loading, so the source's own first announcement is not counted and only the
    // repeated Build could raise the number.
    registry.SuccessAddConsumableEvent.Subscribe([&](ConsumableType) { ++announced; });
    Get<BaseConsumableObject>("CornField").Build();
    EXPECT_EQ(announced, 0) << "a known good changes nothing";
}

TEST_F(CarrierTest, WalkingIntoASourceTakesOneObjectWhileThereIsRoom) {
    LoadCarriers();
    auto& human = Get<HumanGatherer>("Human");
    std::vector<ConsumableType> gathered;
    human.GatherEvent.Subscribe([&](ConsumableType t) { gathered.push_back(t); });
    auto& field = *Get<BaseConsumableObject>("WheatField").GetComponent<engine::Collider>();
    // The trigger callback is called directly with the source's collider, so no physics step
    // decides whether the touch happens.
    human.OnTriggerEnter(field);
    EXPECT_FLOAT_EQ(human.Animator()->GetFloat(HumanGatherer::HAND_SPACE), 0.7f)
        << "the source's, on an empty pile";
    // One object is already held, so these five touches add four and the last one finds the pile
    // full: 6 attempts, 5 objects. Landings add no event for this carrier.
    for (int i = 0; i < CARRIED_MAX; ++i) {
        human.OnTriggerEnter(field);
    }
    Step(JUMP_FRAMES);
    EXPECT_EQ(human.Stack().Count(), CARRIED_MAX);
    EXPECT_EQ(gathered.size(), static_cast<std::size_t>(CARRIED_MAX + 1))
        << "touching a source with a full pile still counts as an attempt";
    EXPECT_FLOAT_EQ(human.GatheringLayerWeight(), 1.0f);
    EXPECT_FLOAT_EQ(human.Animator()->GetFloat(HumanGatherer::HAND_SPACE), 1.0f) << "the bottom object's";
    human.Clear();
    Step(JUMP_FRAMES);
    EXPECT_FLOAT_EQ(human.GatheringLayerWeight(), 0.0f);
}

TEST_F(CarrierTest, AWorkerTakesOnlyItsGoodAndReportsAFullLoad) {
    LoadCarriers();
    auto& worker = Get<AssistantGatherer>("Worker");
    int gathered = 0;
    int lastItem = 0;
    worker.GatherEvent.Subscribe([&](ConsumableType) { ++gathered; });
    worker.GatherLastItemEvent.Subscribe([&] { ++lastItem; });
    worker.Gather(Get<BaseConsumableObject>("CornField"));
    EXPECT_EQ(gathered, 0);
    EXPECT_TRUE(worker.Stack().IsEmpty());
    // The load is complete at 2 although the stack has room for 5, so the event follows the needed
    // count and not the stack's limit.
    worker.SetNeededCount(2);
    worker.Gather(Wheat());
    EXPECT_EQ(lastItem, 0);
    worker.Gather(Wheat());
    EXPECT_EQ(lastItem, 1) << "the needed count is reached";
    EXPECT_EQ(gathered, 2);
    worker.Clear();
}

TEST_F(CarrierTest, AWorkerTellsWhetherItGaveItsLastItem) {
    LoadCarriers();
    auto& worker = Get<AssistantGatherer>("Worker");
    std::vector<const char*> events;
    worker.PutLastItemEvent.Subscribe([&] { events.push_back("last"); });
    worker.PutNotLastItemEvent.Subscribe([&] { events.push_back("not last"); });
    // Even this put on an empty pile is reported, as not last. The next leaves one wheat behind
    // and is not last either; the third takes that one and gives the only last event.
    EXPECT_EQ(worker.PutEndObject(), nullptr);
    Fill(worker, 2);
    BaseCarriedObject* first = worker.Put(ConsumableType::Wheat);
    BaseCarriedObject* second = worker.PutEndObject();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(events, (std::vector<const char*>{"not last", "not last", "last"}));
    first->ReturnToPool();
    second->ReturnToPool();
}

TEST_F(CarrierTest, AFullCarrierRefusesAHandedObjectAndSaysSo) {
    LoadCarriers();
    auto& waiter = Get<BaseGatherer>("Waiter");
    Fill(waiter, CARRIED_MAX);
    // Subscribed after Fill so that its five gathers do not count. A refused hand-over raises
    // nothing, whereas touching a source with a full pile does.
    int gathered = 0;
    waiter.GatherEvent.Subscribe([&](ConsumableType) { ++gathered; });
    BaseCarriedObject& extra = Milk();
    EXPECT_FALSE(waiter.Gather(extra));
    EXPECT_EQ(gathered, 0);
    extra.ReturnToPool();
    waiter.Clear();
}

struct OrderLine {
    ConsumableType good;
    bool complete;
};

// One row: who asks, how many wheats it holds, whether it would give (loading) or take, the
// storage's good, whether that storage was added to the worker and the waiter, and the expected
// answer.
struct AvailabilityCase {
    const char* carrier;
    int carried;
    bool loading;
    ConsumableType storageGood;
    bool listed;
    bool available;
    // A customer's order, one item a line.
    std::vector<OrderLine> orders = {};
};

TEST_F(CarrierTest, AvailabilityFollowsEachKindsRule) {
    LoadCarriers();
    const AvailabilityCase cases[] = {
        // Any carrier: room, or giving.
        {"Human", 0, false, ConsumableType::Milk, false, true},
        {"Human", CARRIED_MAX, false, ConsumableType::Milk, false, false},
        {"Human", CARRIED_MAX, true, ConsumableType::Milk, false, true},
        // A worker of wheat needing 3 with room for 5: its good, listed storages, below its load.
        {"Worker", 2, false, ConsumableType::Wheat, true, true},
        {"Worker", 3, false, ConsumableType::Wheat, true, false},
        {"Worker", 3, true, ConsumableType::Wheat, true, true},
        {"Worker", 0, false, ConsumableType::Milk, true, false},
        {"Worker", 0, true, ConsumableType::Wheat, false, false},
        // A waiter: any good of a listed storage while it has room.
        {"Waiter", 0, false, ConsumableType::Milk, true, true},
        {"Waiter", CARRIED_MAX, false, ConsumableType::Milk, true, false},
        {"Waiter", CARRIED_MAX, true, ConsumableType::Milk, true, true},
        {"Waiter", 0, false, ConsumableType::Milk, false, false},
        // A customer: only the first open line's good, never a good of a completed line, room unless giving.
        {"Customer", 0, false, ConsumableType::Milk, false, false},
        {"Customer", 0, false, ConsumableType::Milk, false, false, {{ConsumableType::Milk, true}}},
        {"Customer",
         0,
         false,
         ConsumableType::Milk,
         false,
         true,
         {{ConsumableType::Wheat, true}, {ConsumableType::Milk, false}}},
        {"Customer",
         0,
         false,
         ConsumableType::Wheat,
         false,
         false,
         {{ConsumableType::Wheat, true}, {ConsumableType::Milk, false}}},
        {"Customer",
         0,
         false,
         ConsumableType::Wheat,
         false,
         false,
         {{ConsumableType::Milk, false}, {ConsumableType::Wheat, false}}},
        {"Customer",
         0,
         false,
         ConsumableType::Wheat,
         false,
         false,
         {{ConsumableType::Wheat, true}, {ConsumableType::Wheat, false}}},
        {"Customer", CARRIED_MAX, false, ConsumableType::Milk, false, false, {{ConsumableType::Milk, false}}},
        {"Customer", CARRIED_MAX, true, ConsumableType::Milk, false, true, {{ConsumableType::Milk, false}}},
        {"Walker",
         0,
         false,
         ConsumableType::Milk,
         false,
         true,
         {{ConsumableType::Wheat, true}, {ConsumableType::Milk, false}}},
        {"Walker",
         0,
         false,
         ConsumableType::Wheat,
         false,
         false,
         {{ConsumableType::Wheat, true}, {ConsumableType::Milk, false}}},
        {"Guest", 0, false, ConsumableType::Milk, false, true, {{ConsumableType::Milk, false}}},
    };
    // 3 lies below the stack limit of 5, which sets the two limits apart: with 3 wheats the worker
    // still has room and yet refuses to take more.
    Get<AssistantGatherer>("Worker").SetNeededCount(3);
    // Storages by good and by whether the workers were given them.
    TestStorage storages[2][2] = {{TestStorage(ConsumableType::Wheat), TestStorage(ConsumableType::Wheat)},
                                  {TestStorage(ConsumableType::Milk), TestStorage(ConsumableType::Milk)}};
    for (const char* name : {"Worker", "Waiter"}) {
        for (auto& byGood : storages) {
            Get<AssistantGatherer>(name).AddStorage(byGood[1]);
        }
    }
    for (const AvailabilityCase& c : cases) {
        auto& carrier = Get<BaseGatherer>(c.carrier);
        // Filled before the orders are set, as received wheat would otherwise step a wheat line
        // and alter the row.
        Fill(carrier, c.carried);
        const TestStorage& storage =
            storages[c.storageGood == ConsumableType::Wheat ? 0 : 1][c.listed ? 1 : 0];
        std::deque<FakeOrder> lines;
        for (OrderLine line : c.orders) {
            lines.emplace_back(line.good, 1, line.complete ? 1 : 0);
        }
        if (auto* customer = dynamic_cast<ConsumerGatherer*>(&carrier)) {
            customer->SetOrders(OrderPointers(lines));
        }
        EXPECT_EQ(carrier.IsAvailable(storage, c.loading), c.available)
            << c.carrier << " carrying " << c.carried << (c.loading ? " giving" : " taking");
        carrier.Clear();
        if (auto* customer = dynamic_cast<ConsumerGatherer*>(&carrier)) {
            // The orders live in lines, which ends with this round, so the customer must let go of
            // its pointers first.
            customer->SetOrders({});
        }
    }
}

TEST_F(CarrierTest, ACustomerStepsTheFirstLineOfEachGoodItReceives) {
    LoadCarriers();
    auto& customer = Get<ConsumerGatherer>("Customer");
    auto& count = Get<engine::Text>("Bubble Slot0");
    std::deque<FakeOrder> lines =
        OrderLines({{ConsumableType::Milk, 2}, {ConsumableType::Wheat, 1}, {ConsumableType::Milk, 1}});
    customer.SetOrders(OrderPointers(lines));
    std::vector<ConsumableType> gathered;
    int completed = 0;
    customer.GatherEvent.Subscribe([&](ConsumableType t) { gathered.push_back(t); });
    customer.CompletingOrderEvent.Subscribe([&] { ++completed; });

    customer.Gather(Get<BaseConsumableObject>("WheatField"));
    EXPECT_TRUE(customer.Stack().IsEmpty()) << "customers pick nothing up from sources";
    EXPECT_TRUE(customer.Gather(Factory<CarriedCorn>().Create()));
    EXPECT_EQ(count.GetText(), "") << "a good the order does not list steps no line";
    EXPECT_TRUE(customer.Gather(Milk()));
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(count.GetText(), "1/2") << "the bubble follows the stepped line";
    EXPECT_TRUE(customer.Gather(Milk()));
    EXPECT_EQ(count.GetText(), "0/1") << "the complete line makes way for the next open one";
    EXPECT_TRUE(customer.Gather(Wheat()));
    EXPECT_EQ(lines[0].Received(), 2);
    EXPECT_EQ(lines[1].Received(), 1);
    EXPECT_EQ(lines[2].Received(), 0);
    EXPECT_EQ(completed, 2);
    // No frame has run since the first hand-over, so all four goods are reported first and the
    // four landings follow as Null.
    Step(JUMP_FRAMES);
    EXPECT_EQ(gathered,
              (std::vector<ConsumableType>{ConsumableType::Corn, ConsumableType::Milk, ConsumableType::Milk,
                                           ConsumableType::Wheat, ConsumableType::Null, ConsumableType::Null,
                                           ConsumableType::Null, ConsumableType::Null}))
        << "each push, then each landing";
    EXPECT_FLOAT_EQ(customer.GatheringLayerWeight(), 1.0f);

    // The fifth object fills the pile. It goes to the first milk line although that is complete,
    // raising it from 2 to 3, and not to the open third line. The sixth is refused and must leave
    // the 3 as it is.
    customer.Gather(Milk());
    BaseCarriedObject& refused = Milk();
    EXPECT_FALSE(customer.Gather(refused));
    EXPECT_EQ(lines[0].Received(), 3) << "a refused object is not counted as received";
    refused.ReturnToPool();
    customer.Clear();
    customer.SetOrders({});
}

TEST_F(CarrierTest, ACustomerPaysWithAtLeastOneCoinAndStaggersTheRest) {
    LoadCarriers();
    auto& customer = Get<ConsumerGatherer>("Customer");
    customer.GetTransform().SetPosition({2, 0, -1});
    struct Case {
        int cost;
        std::vector<float> times;
    };
    // Coins of 5; the customer jumps with power 1 for 0.25 s.
    const Case cases[] = {
        {25, {0.75f, 0.85f, 0.95f, 1.05f, 1.15f}},
        {12, {0.75f, 0.85f}},
        {3, {0.75f}},
        {0, {0.75f}},
        {-10, {0.75f}},
    };
    FakeMoneyStorage storage;
    // Whole coins only: 12 / 5 gives 2 and the rest is dropped, while 3, 0 and -10 give none and
    // are raised to one coin. The first flies 0.75 s and each further one 0.1 s longer, so the
    // fifth takes 0.75 + 4 * 0.1 = 1.15.
    for (const Case& c : cases) {
        customer.Pay(c.cost, storage);
        ASSERT_EQ(storage.received.size(), c.times.size()) << "cost " << c.cost;
        for (std::size_t k = 0; k < c.times.size(); ++k) {
            const FakeMoneyStorage::Coin& paid = storage.received[k];
            EXPECT_EQ(paid.coin->GetConsumableType(), ConsumableType::Money);
            EXPECT_FLOAT_EQ(paid.jumpPower, 3.0f);
            EXPECT_NEAR(paid.time, c.times[k], 1e-5f) << "cost " << c.cost << " coin " << k;
            EXPECT_EQ(paid.coin->GetTransform().Position(), (engine::Vector3{2, 0, -1}));
        }
        // The coins now at the fake storage lie on no registered stack, so their number is passed
        // along; a coin created but never handed over would make the result nonzero.
        EXPECT_EQ(_ledger.Unaccounted(_holders, static_cast<int>(storage.received.size())), 0);
        // Has to empty received as well, because the next row compares its size.
        storage.ReturnAll();
    }
    BaseCarriedObject& bought = Milk();
    bought.SetCost(10);
    // Paying for an object goes by its cost, 10 for two coins, but uses the customer's own jump
    // power 1 and time 0.25, without the stagger.
    customer.Pay(bought, storage);
    ASSERT_EQ(storage.received.size(), 2u);
    for (const FakeMoneyStorage::Coin& paid : storage.received) {
        EXPECT_FLOAT_EQ(paid.jumpPower, 1.0f);
        EXPECT_FLOAT_EQ(paid.time, 0.25f);
    }
    storage.ReturnAll();
    bought.ReturnToPool();
}

TEST_F(CarrierTest, AShopperPilesIntoItsCartButKeepsCountingTheItems) {
    LoadCarriers();
    auto& shopper = Get<IndependentConsumerGatherer>("Shopper");
    auto& cart = Get<CartStorage>("Cart");
    std::deque<FakeOrder> lines = OrderLines({{ConsumableType::Wheat, 2}});
    shopper.SetOrders(OrderPointers(lines));
    int landings = 0;
    // A push reports its good and a landing reports Null, so the comparison adds 1 for landings
    // only.
    shopper.GatherEvent.Subscribe([&](ConsumableType t) { landings += t == ConsumableType::Null; });
    shopper.StartQuest();
    EXPECT_TRUE(cart.GetGameObject().ActiveSelf());
    Fill(shopper, 2);
    Step(JUMP_FRAMES);
    // The same two items are counted on both the shopper's stack and the cart, so the counts must
    // not be added up.
    EXPECT_EQ(shopper.Stack().Count(), 2);
    EXPECT_EQ(cart.Count(), 2);
    EXPECT_EQ(landings, 4) << "each item lands twice: on the shopper's own pile and in the cart";
    EXPECT_EQ(lines[0].Received(), 2);
    EXPECT_FLOAT_EQ(shopper.GatheringLayerWeight(), 1.0f) << "hands on the cart";

    // Braced initialisers run from left to right, and each put takes one item off the stack and
    // the cart together; the second one empties both and ends the quest.
    std::vector<BaseCarriedObject*> given{shopper.PutEndObject(), shopper.PutEndObject()};
    EXPECT_EQ(cart.Count(), 0);
    EXPECT_TRUE(shopper.Stack().IsEmpty());
    EXPECT_FALSE(cart.GetGameObject().ActiveSelf()) << "the quest ends with the last item";
    EXPECT_EQ(shopper.PutEndObject(), nullptr);
    // The two given items are on no stack until they return below, hence the 2.
    EXPECT_EQ(_ledger.Unaccounted(_holders, 2), 0);
    for (BaseCarriedObject* carried : given) {
        ASSERT_NE(carried, nullptr);
        carried->ReturnToPool();
    }
    Step(JUMP_FRAMES);
    EXPECT_FLOAT_EQ(shopper.GatheringLayerWeight(), 0.0f);
    EXPECT_FLOAT_EQ(Get<IndependentConsumerGatherer>("Walker").GatheringLayerWeight(), 0.0f)
        << "no cart, no raised arms";
    shopper.SetOrders({});
}

TEST_F(CarrierTest, ASeatedCustomerConsumesWhatLands) {
    LoadCarriers();
    auto& guest = Get<TableConsumerGatherer>("Guest");
    Fill(guest, 2);
    // The goods stay on the stack until they land; then they go back to their pools without a put,
    // so this test must not return them itself.
    EXPECT_EQ(guest.Stack().Count(), 2);
    Step(JUMP_FRAMES);
    EXPECT_TRUE(guest.Stack().IsEmpty());
    EXPECT_EQ(_ledger.Out(), 0) << "back in their pools";
}

TEST_F(CarrierTest, ACarLeavesTheObjectWithTheGiverAndStartsNoLoopOfItsCargo) {
    LoadCarriers();
    auto& car = Get<CarGatherer>("Car");
    BaseCarriedObject& handed = Wheat();
    int asked = 0;
    // The handler counts how often it is asked and refuses each time: ++asked is at least 1 and so
    // never below 0.
    Get<CarLoader>("Car").CheckingEvent.Subscribe([&] { return ++asked < 0; });
    EXPECT_FALSE(car.Gather(handed));
    // Half a second of frames gives a loading loop the chance to ask, if the hand-over had started
    // one.
    Step(30);
    EXPECT_EQ(asked, 0) << "the cargo takes goods only from its bay";
    EXPECT_FALSE(Get<CarLoader>("Car").IsGathering());
    EXPECT_TRUE(car.Stack().IsEmpty());
    handed.ReturnToPool();
}

} // namespace
