/*
 * Plays one sale at the desk from the customer's entry to the completed event and checks when
 * coins appear and how many. The fixture builds the scene from JSON, and the test then drives it
 * by hand: the customer enters the desk's trigger, the cashier enters with goods already stacked,
 * and frames are stepped in stages. The customer goes first because the size of its order decides
 * how many goods the cashier brings. The stages are cut so that the coins can be checked just
 * before the last good lands, after it lands, and after the order is over.
 */
#include "CustomerPrefab.h"
#include "ServingFakes.h"
#include "engine/physics/Collider.h"
#include "game/customers/Consumer.h"
#include "game/customers/OrderGenerator.h"
#include "game/customers/OrderLoader.h"
#include "game/goods/GoodsFixture.h"
#include "game/goods/gatherers/AssistantGatherer.h"
#include "game/goods/gatherers/ConsumerGatherer.h"
#include "game/staff/Cashier.h"

#include <vector>

namespace {

using namespace customer_prefab;
// The desk hands over a good every 20 frames, so each lands in the box before the next is handed.
constexpr int TICK_FRAMES = 20;

// A cash desk whose orders are 2 or 3 corn, a money storage and a standing cashier whose hands the
// test fills; customers come from a pool and are put into the desk's trigger by the test.
class CashDeskTest : public GoodsFixture {
  protected:
    // The types, the prefab file and the installers have to be in place before Load, since the
    // scene names its components by string.
    CashDeskTest() {
        _engine->Types().Register<CountingMoneyStorage>("CountingMoneyStorage");
        std::filesystem::path prefab = _folder.Path() / "Customer.json";
        std::ofstream(prefab) << CustomerPrefab().dump();
        _extraInstallers = ShopInstallers(prefab.string(), 2, 4);
        nlohmann::json corn = {{"_consumableType", static_cast<int>(ConsumableType::Corn)},
                               {"_orderPartProbability", 1},
                               {"_sprite", "good"}};
        nlohmann::json cashier = {
            {"name", "Cashier"},
            {"id", 400},
            {"children", {{{"name", "CashierHands"}, {"id", 401}, {"position", {0, 1, 0}}}}},
            {"components",
             {{{"type", "SphereCollider"}, {"fields", {{"_radius", 0.3}}}},
              {{"type", "NPCMover"}, {"id", 402}},
              {{"type", "AssistantGatherer"},
               {"id", 403},
               {"fields", {{"_stack", {{"_maxSize", 5}, {"_startPoint", {{"ref", 401}}}}}}}},
              {{"type", "Cashier"},
               {"id", 404},
               {"fields",
                {{"_mover", {{"ref", 402}}},
                 {"_gatherer", {{"ref", 403}}},
                 {"_standingWaitPoint", {{"ref", 410}}}}}}}}};
        // Objects refer to one another by id: the desk takes 421, 431 and 404, and the cashier
        // takes 402, 403 and 410. An id changed in one place must change in the other too.
        nlohmann::json objects = {cashier,
                                  {{"name", "Pose"}, {"id", 410}},
                                  {{"name", "Orders"},
                                   {"id", 420},
                                   {"components",
                                    {{{"type", "OrderGenerator"},
                                      {"id", 421},
                                      {"fields",
                                       {{"_minResourceCount", 2},
                                        {"_maxRecourceCount", 4},
                                        {"_maxVarientCount", 1},
                                        {"_resourceProbabilities", {corn}}}}}}}},
                                  {{"name", "Money"},
                                   {"id", 430},
                                   {"components", {{{"type", "CountingMoneyStorage"}, {"id", 431}}}}},
                                  {{"name", "Desk"},
                                   {"id", 440},
                                   {"components",
                                    {{{"type", "BoxCollider"}, {"fields", {{"_isTrigger", true}}}},
                                     {{"type", "OrderLoader"},
                                      {"fields",
                                       {{"_durationBetweenTrade", TICK_FRAMES * FRAME},
                                        {"_orderGenerator", {{"ref", 421}}},
                                        {"_moneyStorage", {{"ref", 431}}},
                                        {"_cashier", {{"ref", 404}}}}}}}}}};
        Load(1, 1, false, objects);
        _desk = &Get<OrderLoader>("Desk");
        _money = &Get<CountingMoneyStorage>("Money");
        _cashier = &Get<Cashier>("Cashier");
        _holders.push_back(&_cashier->Gatherer().Stack());
        Get<OrderGenerator>("Orders").AddConsumable(ConsumableType::Corn);
    }
    void TearDown() override {
        // The coins go back while the scene still stands, so this must come before the base class
        // tears it down.
        _money->ReturnAll();
        GoodsFixture::TearDown();
    }
    // Calls the trigger handler directly, so no bodies need to overlap. The component's object
    // must have a collider, because the pointer is dereferenced unchecked.
    void Enter(const engine::Component& c) { _desk->OnTriggerEnter(*c.GetComponent<engine::Collider>()); }
    // The cashier walks in holding `count` corn; the bill they make.
    int CashierBrings(int count) {
        // The bill is summed from the goods themselves, so the test holds whatever corn costs. The
        // cashier's stack is set to 5, and an order is at most 3.
        int bill = 0;
        for (int i = 0; i < count; ++i) {
            BaseCarriedObject& corn = Factory<CarriedCorn>().Create();
            bill += corn.Cost();
            EXPECT_TRUE(_cashier->Gatherer().Stack().Push(&corn));
        }
        // The hands are filled before the cashier enters, so the desk meets a cashier who already
        // holds the whole order.
        Enter(*_cashier);
        return bill;
    }

    OrderLoader* _desk = nullptr;
    CountingMoneyStorage* _money = nullptr;
    Cashier* _cashier = nullptr;
};

TEST_F(CashDeskTest, ACustomerPaysItsWholeBillOnceWhenTheGoodCompletingItsOrderLands) {
    Consumer& customer = Factory<Consumer>().Create();
    _holders.push_back(&customer.Gatherer().Stack());
    int done = 0;
    customer.CompletedQuestEvent.Subscribe([&done](Consumer&) { ++done; });
    Enter(customer);
    ASSERT_EQ(customer.Orders().size(), 1u);
    const int count = customer.Orders().front()->Count();
    // With a single good there would be no unfinished order for the first stage to look at.
    ASSERT_GE(count, 2);
    const int bill = CashierBrings(count);

    // For an order of 2 this is 20 + ARRIVE_FRAMES + 2 frames: the first good, handed at about
    // frame 20, has landed, while the second is handed only at about frame 40 and is still on its
    // way.
    Step(TICK_FRAMES * (count - 1) + ARRIVE_FRAMES + 2);
    EXPECT_TRUE(_money->coins.empty()) << "goods landed before the order is complete pay nothing";
    EXPECT_FALSE(customer.IsComplete());
    // One more tick and one more flight bring in the last good, whichever size the order has.
    Step(TICK_FRAMES + ARRIVE_FRAMES + 2);
    ASSERT_FALSE(_money->coins.empty());
    // The value is read from a real coin, so the expected number of coins follows the bill and not
    // a fixed figure.
    const int coinValue = _money->coins.front()->Cost();
    EXPECT_EQ(static_cast<int>(_money->coins.size()), bill / coinValue) << "the whole bill, once";
    // Runs on past the end of the order, so that a late second payment or a repeated completed
    // event would show in the counts.
    Step(CLOSE_FRAMES + JUMP_FRAMES + 4);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(static_cast<int>(_money->coins.size()), bill / coinValue) << "no second payment";
}

} // namespace
