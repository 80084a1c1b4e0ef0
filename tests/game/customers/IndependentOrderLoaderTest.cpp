#include "game/customers/IndependentOrderLoader.h"
#include "CustomerPrefab.h"
#include "ServingFakes.h"
#include "engine/physics/Collider.h"
#include "game/customers/ConsumersQueue.h"
#include "game/goods/GoodsFixture.h"
#include "game/goods/gatherers/ConsumerGatherer.h"
#include "game/goods/movement/NPCMover.h"
#include "game/goods/registries/AvailableOrderLoaders.h"
#include "game/goods/storages/MoneyStorage.h"
#include "game/staff/Cashier.h"
#include "game/staff/ITrader.h"

#include <vector>

namespace {

using namespace customer_prefab;
constexpr ConsumableType CORN = ConsumableType::Corn;
// The checkout hands over a good every 6 frames.
constexpr int TICK_FRAMES = 6;
// The walker checks its arrival every 6 frames; then the customer turns.
constexpr int READY_FRAMES = 6 + TURN_FRAMES + 2;

// A checkout whose trigger covers its trading pose at (5, 0, 0), a line of the trading pose and
// two waiting poses, a money storage, two traders and a pool of customers.
class IndependentOrderLoaderTest : public GoodsFixture {
  protected:
    IndependentOrderLoaderTest() {
        _engine->Types().Register<CountingMoneyStorage>("CountingMoneyStorage");
        _engine->Types().Register<FakeTrader>("FakeTrader");
        std::filesystem::path prefab = _folder.Path() / "Customer.json";
        std::ofstream(prefab) << CustomerPrefab().dump();
        _extraInstallers = ShopInstallers(prefab.string(), 2, 4);
        auto trader = [](const char* name, int id) {
            return nlohmann::json{
                {"name", name},
                {"id", id},
                {"components",
                 {{{"type", "SphereCollider"}, {"fields", {{"_radius", 0.3}}}}, {{"type", "FakeTrader"}}}}};
        };
        nlohmann::json objects = {
            {{"name", "TradePose"}, {"id", 400}, {"position", {5, 0, 0}}, {"rotation", {0, 90, 0}}},
            {{"name", "Wait1"}, {"id", 401}, {"position", {5, 0, 2}}},
            {{"name", "Wait2"}, {"id", 402}, {"position", {5, 0, 4}}},
            {{"name", "Line"},
             {"id", 403},
             {"components",
              {{{"type", "ConsumersTradingQueue"},
                {"id", 404},
                {"fields",
                 {{"_tradingPoses", {{{"ref", 400}}}},
                  {"_queuePoses", {{{"ref", 401}}, {{"ref", 402}}}}}}}}}},
            {{"name", "Money"},
             {"id", 405},
             {"components", {{{"type", "CountingMoneyStorage"}, {"id", 406}}}}},
            {{"name", "Checkout"},
             {"id", 407},
             {"position", {5, 0, 0}},
             {"components",
              {{{"type", "BoxCollider"}, {"fields", {{"_isTrigger", true}}}},
               {{"type", "IndependentOrderLoader"},
                {"fields",
                 {{"_durationBetweenTrade", TICK_FRAMES * FRAME},
                  {"_moneyStorage", {{"ref", 406}}},
                  {"_queue", {{"ref", 404}}}}}}}}},
            trader("Trader1", 410),
            trader("Trader2", 412)};
        Load(1, 1, false, objects);
        _checkout = &Get<IndependentOrderLoader>("Checkout");
        _money = &Get<CountingMoneyStorage>("Money");
        _checkout->CompletedQuestEvent.Subscribe([this] { ++_served; });
    }
    void TearDown() override {
        _money->ReturnAll();
        GoodsFixture::TearDown();
    }

    // A customer from the pool holding `goods` corn on its own pile, ordered as many, in the line.
    Consumer& Queued(int goods) {
        Consumer& customer = Factory<Consumer>().Create();
        Order& line = Factory<Order>().Create();
        line.SetConsumableType(CORN);
        line.SetCount(goods);
        line.SetCurrentCount(goods);
        customer.SetOrders({&line});
        customer.Gatherer().SetOrders({&line});
        for (int i = 0; i < goods; ++i) {
            EXPECT_TRUE(customer.Gatherer().Stack().Push(&Factory<CarriedCorn>().Create()));
        }
        _holders.push_back(&customer.Gatherer().Stack());
        _checkout->AddConsumerInQueue(customer);
        customer.CompletedQuestEvent.Subscribe([this](Consumer&) { ++_done; });
        return customer;
    }
    // The customer walks into the trigger, reaches its pose and turns ready.
    void Arrive(Consumer& customer) {
        Enter(customer);
        customer.GetTransform().SetPosition(customer.Mover().Target()->Position());
        Step(READY_FRAMES);
    }
    void Enter(const engine::Component& c) { _checkout->OnTriggerEnter(*c.GetComponent<engine::Collider>()); }
    void Exit(const engine::Component& c) { _checkout->OnTriggerExit(*c.GetComponent<engine::Collider>()); }
    FakeTrader& Trader(int i) { return Get<FakeTrader>("Trader" + std::to_string(i)); }
    // Every good in the box, paid, box closed and in the hands.
    void StepToTheEnd() { Step(TICK_FRAMES * 4 + ARRIVE_FRAMES + CLOSE_FRAMES + JUMP_FRAMES + 4); }

    IndependentOrderLoader* _checkout = nullptr;
    CountingMoneyStorage* _money = nullptr;
    int _served = 0;
    int _done = 0;
};

TEST_F(IndependentOrderLoaderTest, ItRegistersForCustomersAndServesOnlyWhileATraderStandsIn) {
    EXPECT_EQ(_container->Resolve<AvailableOrderLoaders>().Available(),
              std::vector<IOrderLoader*>{_checkout});
    Consumer& customer = Queued(2);
    Arrive(customer);
    ASSERT_TRUE(customer.IsReady());
    Step(TICK_FRAMES * 3);
    EXPECT_EQ(customer.Gatherer().Stack().Count(), 2) << "no trader, no service";

    Enter(Trader(1));
    EXPECT_EQ(customer.Gatherer().Stack().Count(), 1) << "the trader's arrival starts at once";
    StepToTheEnd();
    EXPECT_EQ(_served, 1);
    EXPECT_EQ(_done, 1);
    EXPECT_EQ(_money->coins.size(), 1u);
    EXPECT_TRUE(_checkout->Queue().IsEmpty()) << "done, it left the line";
    EXPECT_TRUE(_checkout->Consumers().empty());
    customer.Despawn();
}

TEST_F(IndependentOrderLoaderTest, ServiceGoesOnUntilTheLastTraderLeaves) {
    Enter(Trader(1));
    Enter(Trader(2));
    Consumer& customer = Queued(4);
    Arrive(customer);
    EXPECT_EQ(customer.Gatherer().Stack().Count(), 3) << "readiness started the service";
    Exit(Trader(1));
    Step(TICK_FRAMES);
    EXPECT_EQ(customer.Gatherer().Stack().Count(), 2) << "one trader is still in";
    Exit(Trader(2));
    Step(TICK_FRAMES * 3);
    EXPECT_EQ(customer.Gatherer().Stack().Count(), 2) << "the last one left";
    EXPECT_EQ(_served, 0);
    Exit(customer);
    customer.Despawn();
}

TEST_F(IndependentOrderLoaderTest, TheBoostCountsForLaterGoodsAndEntrantsAndEndsOnLeaving) {
    Enter(Trader(1));
    Consumer& first = Queued(2);
    Arrive(first);
    int afterOne = first.Cost();
    _checkout->BoostMoney(2);
    EXPECT_EQ(first.MoneyBost(), 2);
    Step(TICK_FRAMES);
    EXPECT_EQ(first.Cost() - afterOne, 2 * afterOne) << "the next good counts double";
    Consumer& second = Queued(1);
    Enter(second);
    EXPECT_EQ(second.MoneyBost(), 2) << "an entrant gets the boost";
    Exit(second);
    EXPECT_EQ(second.MoneyBost(), 1) << "leaving ends it";
    StepToTheEnd();
    first.Despawn();
    second.Despawn();
}

TEST_F(IndependentOrderLoaderTest, RestartsMidServiceServeNobodyTwice) {
    Enter(Trader(1));
    Consumer& first = Queued(2);
    Consumer& second = Queued(1);
    Arrive(first);
    Step(TICK_FRAMES);
    ASSERT_TRUE(first.Gatherer().Stack().IsEmpty()) << "its last good is flying, its payment armed";
    Exit(Trader(1));
    Enter(Trader(1));
    StepToTheEnd();
    Arrive(second);
    StepToTheEnd();
    EXPECT_EQ(_served, 2);
    EXPECT_EQ(_done, 2);
    EXPECT_EQ(_money->coins.size(), 2u) << "one payment each";
    EXPECT_TRUE(_checkout->Queue().IsEmpty());
    first.Despawn();
    second.Despawn();
}

TEST_F(IndependentOrderLoaderTest, TheNextCustomersReadinessDoesNotServeTheOneBeingPaidAgain) {
    Enter(Trader(1));
    Consumer& first = Queued(1);
    Arrive(first);
    ASSERT_TRUE(first.Gatherer().Stack().IsEmpty());
    ASSERT_EQ(_served, 0) << "the tick after its last good still runs";
    Consumer& second = Queued(1);
    Enter(second);
    second.PrepareForTrade();
    EXPECT_EQ(_served, 1) << "the restart counts the first as served, without handing to it again";
    StepToTheEnd();
    EXPECT_EQ(_served, 2);
    EXPECT_EQ(_done, 2);
    EXPECT_EQ(_money->coins.size(), 2u);
    first.Despawn();
    second.Despawn();
}

TEST_F(IndependentOrderLoaderTest, ACheckoutHiddenAndShownServesAgain) {
    Enter(Trader(1));
    Consumer& customer = Queued(3);
    Arrive(customer);
    _checkout->GetGameObject().SetActive(false);
    _checkout->GetGameObject().SetActive(true);
    Enter(Trader(1));
    Enter(customer);
    StepToTheEnd();
    EXPECT_EQ(_served, 1);
    EXPECT_EQ(_money->coins.size(), 1u);
    customer.Despawn();
}

} // namespace
