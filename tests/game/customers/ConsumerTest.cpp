/*
 * Drives one pooled customer from spawn to despawn and checks its bill, its payment, its box and
 * what is left on it afterwards. A life starts by taking the customer from its pool, goes on with
 * order lines and a turn to the trading pose, and then has goods handed one by one from its pile
 * into its box. An empty pile arms the payment, the last landing pays, and the closed box ends the
 * quest. Since the pool holds a single customer, the next spawn returns the same object, so
 * anything a life leaves behind shows up in the following one.
 */
#include "game/customers/Consumer.h"
#include "CustomerPrefab.h"
#include "game/goods/CustomerFakes.h"
#include "game/goods/GoodsFixture.h"
#include "game/goods/gatherers/ConsumerGatherer.h"
#include "game/goods/movement/NPCMover.h"
#include "game/goods/objects/CarriedBox.h"

#include <vector>

namespace {

constexpr ConsumableType CORN = ConsumableType::Corn;
constexpr ConsumableType MILK = ConsumableType::Milk;
using namespace customer_prefab;

// Tallies raised by the handlers that the test hooks on the customer. Spawn sets them back to
// zero, so a value of 1 means once in the current life.
struct Counts {
    int goingPay = 0;
    int completed = 0;
    int ready = 0;
};

// A shop with a pool of one customer and a pool of order lines; the customer is served at a pose it
// already stands on, turned by 90 degrees.
class ConsumerTest : public GoodsFixture {
  protected:
    // The prefab has to be on disk and the installers set before Load, which builds the scene from
    // them. The numbers 1 and 2 size the pools of customers and order lines, so a test that keeps
    // lines out starves the next life.
    ConsumerTest() {
        std::filesystem::path prefab = _folder.Path() / "Customer.json";
        std::ofstream(prefab) << CustomerPrefab().dump();
        _extraInstallers = ShopInstallers(prefab.string(), 1, 2);
        Load(1, 1, false, nlohmann::json::array({Marker("TradePose", 400, 90)}));
        _pose = &Object("TradePose").GetTransform();
    }
    static nlohmann::json Marker(const char* name, int id, float yaw) {
        return {{"name", name}, {"id", id}, {"rotation", {0, yaw, 0}}};
    }

    // A customer from the pool, watched by the test from its first life on; the counts are per life.
    Consumer& Spawn() {
        Consumer& customer = Factory<Consumer>().Create();
        _counts = {};
        // The same customer comes back at each spawn and these handlers outlive its despawn.
        // Without this guard a second life would hook them again and count every event twice. They
        // write to the member, so resetting _counts above is enough.
        if (!customer.PrepareForTradeEvent.HasHandlers()) {
            customer.GoingPayEvent.Subscribe([this](Consumer&) { ++_counts.goingPay; });
            customer.CompletedQuestEvent.Subscribe([this](Consumer&) { ++_counts.completed; });
            customer.PrepareForTradeEvent.Subscribe([this] { ++_counts.ready; });
        }
        // The list is replaced and not extended, so respawning the same customer does not enter
        // its pile twice.
        _holders = {&StoragePile(), &CarriedPile(), &customer.Gatherer().Stack()};
        return customer;
    }
    // Takes lines out of the order pool, one per wanted good. A paid life sends them back by
    // itself; after an unpaid one the test has to call ReturnLines.
    std::vector<Order*> Lines(std::initializer_list<std::pair<ConsumableType, int>> wanted) {
        std::vector<Order*> lines;
        for (auto [good, count] : wanted) {
            Order& line = Factory<Order>().Create();
            line.SetConsumableType(good);
            line.SetCount(count);
            lines.push_back(&line);
        }
        return lines;
    }
    // Corn gives a corn, whatever else gives a milk. The cast gives both branches of the
    // conditional one common type.
    BaseCarriedObject& Good(ConsumableType good) {
        return good == CORN ? static_cast<BaseCarriedObject&>(Factory<CarriedCorn>().Create()) : Milk();
    }
    // A customer that leaves unpaid only lets go of its lines: their owner gives them back.
    static void ReturnLines(const std::vector<Order*>& lines) {
        for (Order* line : lines) {
            line->ReturnToPool();
        }
    }
    // The search has to reach inactive objects too, because the box is hidden until the first good
    // goes in and again once the customer is back in the pool.
    static CarriedBox& BoxOf(Consumer& customer) {
        return *customer.GetGameObject().GetComponentInChildren<CarriedBox>(true);
    }
    static Trashcan& CanOf(Consumer& customer) { return *BoxOf(customer).GetTrashcan(); }
    static engine::GameObject& Look(Consumer& customer, const char* name) {
        for (engine::Transform* child : customer.GetTransform().Children()) {
            if (child->GetGameObject().Name() == name) {
                return child->GetGameObject();
            }
        }
        // A misspelt look fails the test here instead of being read as a look that is not shown.
        throw std::runtime_error(std::string("no look ") + name);
    }
    // Walks to the trading pose (it stands there already) and waits until it has turned.
    void Arrive(Consumer& customer) {
        customer.Mover().MoveToTarget(_pose);
        // One frame more than the turn lasts: 12 + 1 = 13.
        Step(TURN_FRAMES + 1);
    }
    // The checkout's hand-over: each good goes from the customer's own pile into its box, one every
    // `gap` frames.
    void Serve(Consumer& customer, int goods, int gap) {
        // The whole pile is filled before the first hand-over, because an empty pile is what arms
        // the payment. Pushing and handing in a single loop would make the customer go to pay
        // after the first good. The pile takes 5, which limits `goods`.
        for (int i = 0; i < goods; ++i) {
            ASSERT_TRUE(customer.Gatherer().Stack().Push(&Good(CORN)));
        }
        for (int i = 0; i < goods; ++i) {
            customer.AddConsumable(*customer.Gatherer().PutEndObject());
            // A gap of ARRIVE_FRAMES + 1 lets a good land before the next one leaves; a gap of 0
            // keeps them all in flight.
            Step(gap);
        }
    }
    // Nothing of a life stays hooked on the customer's parts but the box's own closing.
    void ExpectNoHandlerLeft(Consumer& customer) {
        EXPECT_FALSE(customer.Mover().GoalAchievingEvent.HasHandlers()) << "mover";
        EXPECT_FALSE(customer.Gatherer().GatherEvent.HasHandlers()) << "carrier";
        EXPECT_FALSE(CanOf(customer).PutedItemEvent.HasHandlers()) << "trash can";
        const engine::Event<>& closed = BoxOf(customer).GetBoxAnimation()->ClosedEvent;
        EXPECT_TRUE(closed.Contains(&customer, &Consumer::GatherBox)) << "box";
        // Together with the check above, a size of 1 proves that GatherBox is hooked exactly once,
        // so lives do not pile up copies of it.
        EXPECT_EQ(closed.TakeSnapshot()->size(), 1u) << "box";
    }
    // Call it after the order lines have gone back, since it expects the order pool to be full
    // again. A null Pool() is read here as "lies in its pool".
    void ExpectBackInThePoolClean(Consumer& customer) {
        EXPECT_EQ(customer.Pool(), nullptr);
        EXPECT_FALSE(customer.GetGameObject().ActiveSelf());
        EXPECT_EQ(customer.Cost(), 0);
        EXPECT_FALSE(customer.IsReady());
        EXPECT_TRUE(customer.Orders().empty());
        EXPECT_TRUE(customer.Gatherer().Stack().IsEmpty());
        EXPECT_FALSE(BoxOf(customer).GetGameObject().ActiveSelf()) << "the box is hidden";
        EXPECT_EQ(BoxOf(customer).GetTransform().Parent(), &customer.GetTransform());
        // The box's place in the prefab: after a life in which it jumped into the hands it must
        // hang on the customer again, at its first offset.
        EXPECT_EQ(BoxOf(customer).GetTransform().LocalPosition(), (engine::Vector3{0, 0.8f, 0.4f}));
        EXPECT_EQ(Factory<Order>().GetPool().FreeCount(), Factory<Order>().GetPool().Size())
            << "every line went back";
        ExpectNoHandlerLeft(customer);
    }

    engine::Transform* _pose = nullptr;
    FakeMoneyStorage _money;
    Counts _counts;
};

// Cost times boost is cut to a whole number for each good, not for the sum: 3 * 1.5 = 4.5 gives 4,
// so two goods bill 8 and not 9. With a boost of 0.2 the 0.6 becomes 0 and the goods are free.
// Milk matches no line, so it advances none, yet it is billed and boxed like corn.
TEST_F(ConsumerTest, TheBillTakesEachGoodsCostTimesTheBoostTruncatedAndBoxesGoodsOfNoLine) {
    struct Case {
        float boost;
        ConsumableType good;
        int cost;
        int bill;
        int cornDelivered;
    };
    const Case cases[] = {
        {1.5f, CORN, 3, 4, 1},
        {1.0f, CORN, 3, 3, 1},
        {1.5f, MILK, 3, 4, 0},
        {0.2f, CORN, 3, 0, 1},
    };
    for (const Case& c : cases) {
        Consumer& customer = Spawn();
        std::vector<Order*> lines = Lines({{CORN, 2}});
        customer.StartQuest(lines);
        customer.SetMoneyBost(c.boost);
        // This held good keeps the payment from being armed, so the bill can be read while the
        // goods are still flying.
        ASSERT_TRUE(customer.Gatherer().Stack().Push(&Good(CORN))) << "one good still to hand over";
        for (int i = 0; i < 2; ++i) {
            BaseCarriedObject& item = Good(c.good);
            item.SetCost(c.cost);
            customer.AddConsumable(item);
        }
        EXPECT_EQ(customer.Cost(), 2 * c.bill) << "boost " << c.boost;
        EXPECT_EQ(lines[0]->CurrentCount(), 2 * c.cornDelivered);
        EXPECT_TRUE(BoxOf(customer).GetGameObject().ActiveSelf());
        EXPECT_EQ(CanOf(customer).InFlight().size(), 2u) << "both went into the box";
        EXPECT_EQ(_counts.goingPay, 0) << "the customer still holds a good";
        customer.Despawn();
        ReturnLines(lines);
        ExpectBackInThePoolClean(customer);
    }
}

// Coins are the bill divided by 5, rounded down but at least one. Two goods at boost 1.5 bill 4 +
// 4 = 8 and pay one coin; four at boost 1 bill 12 and pay two.
TEST_F(ConsumerTest, OneLifePaysOnceWhenTheLastGoodLandsAndIsDoneOnceWithTheBoxInHand) {
    struct Case {
        int goods;
        float boost;
        int coins;
    };
    // Corn costs 3, a coin is worth 5: a bill of 3 is still one coin.
    const Case cases[] = {{1, 1, 1}, {2, 1.5f, 1}, {4, 1, 2}};
    for (const Case& c : cases) {
        Consumer& customer = Spawn();
        engine::GameObject& smile = *customer.Gatherer().View()->SmilePanel();
        // Hidden beforehand, so that finding it shown later can be put down to the payment.
        smile.SetActive(false);
        std::vector<Order*> lines = Lines({{CORN, c.goods}});
        customer.StartQuest(lines, _money);
        customer.SetMoneyBost(c.boost);
        Arrive(customer);
        EXPECT_TRUE(customer.IsReady());
        EXPECT_EQ(_counts.ready, 1);
        EXPECT_NEAR(customer.GetTransform().Rotation().y, _pose->Rotation().y, 1e-4f) << "turned to the pose";

        Serve(customer, c.goods, ARRIVE_FRAMES + 1);
        EXPECT_EQ(_counts.goingPay, 1);
        ASSERT_EQ(_money.received.size(), static_cast<std::size_t>(c.coins)) << c.goods << " goods";
        EXPECT_EQ(lines[0]->Pool(), nullptr) << "the line went back to its pool";
        EXPECT_TRUE(customer.Orders().empty());
        EXPECT_TRUE(customer.IsComplete());
        EXPECT_TRUE(smile.ActiveSelf()) << "the bubble smiles";

        // The box is already closing at this point; a late good must not reopen the bill.
        customer.AddConsumable(Good(CORN));
        EXPECT_EQ(_money.received.size(), static_cast<std::size_t>(c.coins))
            << "a good handed after payment is neither billed nor paid again";

        EXPECT_EQ(_counts.completed, 0) << "the box is still closing";
        Step(CLOSE_FRAMES);
        EXPECT_EQ(_counts.completed, 1);
        EXPECT_FALSE(customer.IsReady());
        // The box goes into the same pile that held the goods, which is why the count is 1 and not
        // 0.
        EXPECT_EQ(customer.Gatherer().Stack().Count(), 1) << "the box is in the hands";
        // Waits out the 15-frame jump, since its landing could raise the carrier's gather event
        // and complete the quest again.
        Step(JUMP_FRAMES + 1);
        EXPECT_EQ(_counts.completed, 1) << "the box landing in the hands is no second gather";
        EXPECT_EQ(_money.received.size(), static_cast<std::size_t>(c.coins));

        // The next case compares the number of received coins exactly, so this life's coins must
        // be gone by then.
        _money.ReturnAll();
        customer.Despawn();
        ExpectBackInThePoolClean(customer);
    }
}

// Cuts the first life off at its most loaded moment, with two goods in flight, payment armed, a
// boost of 2 and an exit hooked on the mover, and then checks that the same object starts anew.
TEST_F(ConsumerTest, ASecondLifeOfThePooledCustomerRunsNothingLeftFromTheFirst) {
    Consumer& first = Spawn();
    std::vector<Order*> firstLines = Lines({{CORN, 2}});
    first.StartQuest(firstLines, _money);
    first.SetMoneyBost(2);
    Arrive(first);
    Serve(first, 2, 0);
    ASSERT_EQ(_counts.goingPay, 1) << "payment is armed, the last good still flying";
    first.Mover().GoalAchievingEvent.Subscribe(&first, &Consumer::Despawn);
    // The customer stands on the pose already, so the goal is reached within this call and Despawn
    // runs without a frame being stepped.
    first.Mover().MoveToTarget(_pose);
    ASSERT_EQ(first.Pool(), nullptr) << "sent away and back in the pool before it paid";
    ReturnLines(firstLines);

    Consumer& second = Spawn();
    ASSERT_EQ(&second, &first) << "the pool holds one customer";
    EXPECT_EQ(second.MoneyBost(), 1);
    EXPECT_EQ(second.Cost(), 0);
    EXPECT_FALSE(BoxOf(second).GetGameObject().ActiveSelf());
    // The pool returns the customer with no handler on its mover, so the mover's own stop has to
    // be hooked anew for each life.
    EXPECT_TRUE(second.Mover().GoalAchievingEvent.Contains<BaseMover>(&second.Mover(), &BaseMover::StopMove));
    // Long enough for the first life's goods to land, which is when its payment would have come.
    Step(ARRIVE_FRAMES + 1);
    EXPECT_TRUE(_money.received.empty()) << "the first life's payment died with it";
    EXPECT_EQ(second.GetGameObject().ActiveSelf(), true) << "the first life's exit did not despawn it";

    second.StartQuest(Lines({{CORN, 2}}), _money);
    Arrive(second);
    // With this good and the one Serve pushes the customer holds two. Serve hands over one, and
    // the other blocks the payment until it is handed over below.
    ASSERT_TRUE(second.Gatherer().Stack().Push(&Good(CORN)));
    Serve(second, 1, ARRIVE_FRAMES + 1);
    EXPECT_TRUE(_money.received.empty()) << "a good landing while another is still held pays nothing";
    second.AddConsumable(*second.Gatherer().PutEndObject());
    // 46 frames: 16 for the last good to land and 30 for the box to close.
    Step(ARRIVE_FRAMES + 1 + CLOSE_FRAMES);
    EXPECT_EQ(_counts.ready, 1);
    EXPECT_EQ(_counts.goingPay, 1);
    EXPECT_EQ(_counts.completed, 1);
    EXPECT_EQ(_money.received.size(), 1u);
    // Two corn at 3 each; the first life's boost of 2 would have made it 12.
    EXPECT_EQ(second.Cost(), 6) << "billed at boost 1";
    _money.ReturnAll();
    second.Despawn();
    ExpectBackInThePoolClean(second);
}

// Which ordinary look a life gets is left open; the test asks just that one is shown and that
// walker, hands and customer share its animator. All three must follow when the look changes, or a
// hidden figure would be animated.
TEST_F(ConsumerTest, EachLifeShowsOneLookItsWalkerAndHandsPlayAndAVipLookReplacesIt) {
    Consumer& customer = Spawn();
    auto shown = [&] {
        std::vector<std::string> names;
        for (const char* name : {"LookA", "LookB", "VipLook"}) {
            if (Look(customer, name).ActiveSelf()) {
                names.push_back(name);
            }
        }
        return names;
    };
    ASSERT_EQ(shown().size(), 1u);
    // The temporary list behind c_str() lives until the end of this statement, so the name is
    // still valid during the lookup.
    engine::Animator* look = Look(customer, shown()[0].c_str()).GetComponent<engine::Animator>();
    EXPECT_EQ(customer.BaseCustomerAnimator(), look);
    EXPECT_EQ(customer.Mover().Animator(), look);
    EXPECT_EQ(customer.Gatherer().Animator(), look);

    customer.ConvertToVipConsumer();
    EXPECT_EQ(shown(), std::vector<std::string>{"VipLook"});
    engine::Animator* vip = Look(customer, "VipLook").GetComponent<engine::Animator>();
    EXPECT_EQ(customer.Mover().Animator(), vip);
    EXPECT_EQ(customer.Gatherer().Animator(), vip);

    customer.Despawn();
    EXPECT_TRUE(shown().empty()) << "a customer in the pool shows no look";
    // The result can be ignored, because the pool gives back the object `customer` already refers
    // to.
    Spawn();
    EXPECT_EQ(shown().size(), 1u);
    EXPECT_NE(shown()[0], "VipLook") << "VIP is for one life";
    customer.Despawn();
}

} // namespace
