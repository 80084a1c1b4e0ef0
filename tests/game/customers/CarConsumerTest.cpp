/*
 * Plays a car delivery from the first available good to the car's departure, and the offers that
 * call the car early. The fixture builds the bay as JSON objects linked by id, loads them into the
 * player's scene and replaces the random order draws with fixed ones. A typical test calls
 * LoadBay, brings the car in with CarAtTheBay, delivers goods with PlayerBrings, collects the
 * reward, and sends the car off by placing it at its exit. LoadBay has to come before any
 * accessor, as they look objects up in the loaded scene.
 */
#include "game/customers/CarConsumer.h"
#include "engine/assets/LoadContext.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/GameSceneChecks.h"
#include "game/customers/CarConsumerGenerator.h"
#include "game/customers/CarOrderLoader.h"
#include "game/customers/OrderGenerator.h"
#include "game/foundation/Utilities/TimeText.h"
#include "game/goods/movement/MoveTo.h"
#include "game/goods/storages/CarLoader.h"
#include "game/goods/storages/MoneyStorage.h"
#include "game/progression/RewardFixture.h"
#include "game/progression/bonus/CarCalling.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The fixed order of 3 corn and 2 bread comes to 3 * 10 + 2 * 15 = 60, the total that the reward
// checks build on.
constexpr int CORN_PRICE = 10;
constexpr int BREAD_PRICE = 15;
// This and the delays below are in seconds; the tests multiply them by 60 to get frames.
constexpr float TIME_TO_FAIL = 10;
constexpr float START_DELAY = 5;
constexpr float MAIN_DELAY = 20;
constexpr float ADDITIONAL_DELAY = 3;
// The bay hands over a good every 6 frames.
constexpr int TICK_FRAMES = 6;

// The car pays no coins into the bay's pile; nothing lands here.
class SilentMoneyStorage final : public MoneyStorage {
  public:
    // The empty overrides keep the base class's start-up and clean-up from running, so this
    // storage can stand in the scene with no fields or linked objects.
    void Awake() override {}
    void Start() override {}
    void OnDestroy() override {}

    // Describes no fields, which is why the scene entry for this type holds nothing but its type
    // and id.
    template <class B> static void Describe(B&) {}
};

// Orders of fixed lines: every good available gets a line, the newest good first, with the counts
// given in turn.
class FixedOrderDraws final : public OrderDraws {
  public:
    // The list of counts must not be empty, because ItemCount takes a remainder by its size.
    FixedOrderDraws(engine::Random& random, std::vector<int> counts) : OrderDraws(random), _counts(counts) {}
    // The bound itself is excluded, so one less is the longest order allowed: a bound of 3 gives 2
    // lines.
    int LineCount(int maxExclusive) override { return maxExclusive - 1; }
    float Weight(float) override { return 0; }
    // Starts over when the list runs out: with {2, 3} the draws are 2, 3, 2, 3 and so on, so a
    // second order gets the same counts as the first if both have two lines.
    int ItemCount(int, int) override { return _counts[_next++ % _counts.size()]; }

  private:
    std::vector<int> _counts;
    std::size_t _next = 0;
};

// An object with a place and no components, used as a target or an anchor that others refer to by
// id.
nlohmann::json Point(const char* name, int id, engine::Vector3 at) {
    return {{"name", name}, {"id", id}, {"position", {at.x, at.y, at.z}}};
}

nlohmann::json Price(ConsumableType good, int price) {
    return {{"_type", static_cast<int>(good)}, {"_price", price}};
}

// The player's scene with a delivery bay at (0, 0, 5): its order generator knows corn and bread,
// its car drives in from (20, 0, 0) by (10, 0, 0) to the bay and out to (-10, 0, 5), pricing corn
// 10 and bread 15 (or the prices given), with a countdown of 10 s, a reward button, a countdown
// label and the player's cameras. The spawner's cool-down is 20 s, the start delay 5 s and the
// additional delay 3 s.
class CarConsumerTest : public RewardFixture {
  protected:
    CarConsumerTest() {
        // The type has to be registered before LoadBay, since the scene names it and the loader
        // must be able to find it.
        _engine->Types().Register<SilentMoneyStorage>("SilentMoneyStorage");
        _extraInstallers.push_back({{"type", "ShopInstaller"},
                                    {"fields",
                                     {{"_order", "prefabs/Order.json"},
                                      {"_orderPoolInitialSize", 4},
                                      {"_transformGroupName", "Orders"}}}});
    }

    // The defaults price both goods that the bay can order. A test passes fewer prices to provoke
    // a load error, or more objects to add to the same scene.
    void LoadBay(nlohmann::json prices = {Price(ConsumableType::Corn, CORN_PRICE),
                                          Price(ConsumableType::Bread, BREAD_PRICE)},
                 const nlohmann::json& more = nlohmann::json::array()) {
        PlayerSetup setup;
        setup.initCost = 0;
        // Exactly the 3 corn and 2 bread of a full order, so the player can bring it in one visit.
        setup.carriedMax = 5;
        // PlayerBrings passes the player's collider to the bay, so the player needs one.
        setup.withCollider = true;
        setup.levelObjects = RewardObjects(10);
        for (const nlohmann::json& object : BayObjects(std::move(prices))) {
            setup.levelObjects.push_back(object);
        }
        for (const nlohmann::json& object : more) {
            setup.levelObjects.push_back(object);
        }
        LoadPlayer(setup);
        // The draws can be set only once the scene has made its generator, and must be set before
        // a car orders. The fixture owns them, so they last as long as the test. The newest good
        // is drawn first, which gives bread 2 and corn 3.
        _draws = std::make_unique<FixedOrderDraws>(_engine->GetRandom(), std::vector<int>{2, 3});
        Orders().SetDraws(*_draws);
        for (CarriedObjectsStack* stack : Cargo().Stacks()) {
            _holders.push_back(stack);
        }
    }

    // The objects refer to one another by id, so an id changed here must be changed in each Ref to
    // it. Ids 107, 204, 205 and 321 are not made in this method; the scene these objects are added
    // to has to supply them.
    static nlohmann::json BayObjects(nlohmann::json prices) {
        nlohmann::json goods = nlohmann::json::array();
        for (ConsumableType good : {ConsumableType::Corn, ConsumableType::Bread}) {
            goods.push_back({{"_consumableType", static_cast<int>(good)},
                             {"_orderPartProbability", 1},
                             {"_sprite", "good"}});
        }
        nlohmann::json orders = {{"name", "Orders"},
                                 {"id", 600},
                                 {"components",
                                  {{{"type", "OrderGenerator"},
                                    {"id", 601},
                                    {"fields",
                                     {{"_minResourceCount", 1},
                                      {"_maxRecourceCount", 4},
                                      {"_maxVarientCount", 3},
                                      {"_resourceProbabilities", goods}}}}}}};
        // Room for 10 goods is twice the fixed order, so the cargo stack never limits a delivery.
        nlohmann::json cargo = {
            {"name", "Cargo"},
            {"id", 620},
            {"position", {0, 0, 6}},
            {"children", {Point("CargoStack", 622, {0, 0, 6})}},
            {"components",
             {{{"type", "CarLoader"},
               {"id", 621},
               {"fields", {{"_stacks", {{{"_maxSize", 10}, {"_startPoint", Ref(622)}}}}}}}}}};
        // Starts hidden; it has to be hidden again after the car has left.
        nlohmann::json timer = {{"name", "Timer"},
                                {"id", 660},
                                {"active", false},
                                {"components", {{{"type", "Text"}, {"id", 662}}}}};
        // The car starts inactive, at the spawner's start position, and is switched on when it is
        // sent. Its MoveTo lists the three points in driving order: in, bay, out.
        nlohmann::json car = {
            {"name", "Car"},
            {"id", 640},
            {"active", false},
            {"position", {20, 0, 0}},
            {"children", {Point("CarHands", 650, {20, 1, 0})}},
            {"components",
             {{{"type", "SphereCollider"}, {"id", 641}, {"fields", {{"_radius", 0.3}}}},
              {{"type", "NPCMover"},
               {"id", 642},
               {"fields", {{"_stopDistance", 0.5}, {"_durationBetweenPathfinding", 0.25}}}},
              {{"type", "ConsumerGatherer"},
               {"id", 643},
               {"fields", {{"_stack", {{"_startPoint", Ref(650)}}}}}},
              {{"type", "MoveTo"},
               {"id", 644},
               {"fields", {{"_targets", {Ref(630), Ref(631), Ref(632)}}, {"_mover", Ref(642)}}}},
              {{"type", "CarConsumer"},
               {"id", 645},
               {"fields",
                {{"_mover", Ref(642)},
                 {"_gatherer", Ref(643)},
                 {"_moveTo", Ref(644)},
                 {"_loader", Ref(621)},
                 {"_player", Ref(107)},
                 {"_directCamera", Ref(204)},
                 {"_followCamera", Ref(205)},
                 {"_switcher", Ref(671)},
                 {"_rewardSpawner", Ref(321)},
                 {"_rewardButton", Ref(661)},
                 {"_deliveryButton", Ref(663)},
                 {"_timerObject", Ref(660)},
                 {"_timerTexts", {Ref(662)}},
                 {"_timeToFail", TIME_TO_FAIL},
                 {"_resourcePrices", prices}}}}}}};
        nlohmann::json stop = {
            {"name", "CarStop"},
            {"id", 670},
            {"position", {0, 0, 5}},
            {"components",
             {{{"type", "SwitchCarRewardMenu"}, {"id", 671}, {"fields", {{"_rewardPanel", Ref(672)}}}}}}};
        // Refers to the car three ways: as the object, as its consumer and as its MoveTo. All
        // three have to point to the same car.
        nlohmann::json spawner = {{"name", "CarSpawner"},
                                  {"id", 680},
                                  {"components",
                                   {{{"type", "CarConsumerGenerator"},
                                     {"id", 681},
                                     {"fields",
                                      {{"_startPos", Ref(633)},
                                       {"_spawnCooldown", MAIN_DELAY},
                                       {"_car", Ref(640)},
                                       {"_carConsumer", Ref(645)},
                                       {"_moveTo", Ref(644)},
                                       {"_startDelay", START_DELAY},
                                       {"_additionalDelay", ADDITIONAL_DELAY}}}}}}};
        nlohmann::json bay = {{"name", "Bay"},
                              {"id", 690},
                              {"position", {0, 0, 5}},
                              {"components",
                               {{{"type", "BoxCollider"}, {"fields", {{"_isTrigger", true}}}},
                                {{"type", "CarOrderLoader"},
                                 {"id", 691},
                                 {"fields",
                                  {{"_durationBetweenTrade", TICK_FRAMES * FRAME},
                                   {"_orderGenerator", Ref(601)},
                                   {"_consumerGenerator", Ref(681)},
                                   {"_moneyStorage", Ref(611)}}}}}}};
        return {orders,
                {{"name", "BayMoney"},
                 {"id", 610},
                 {"components", {{{"type", "SilentMoneyStorage"}, {"id", 611}}}}},
                cargo,
                Point("In", 630, {10, 0, 0}),
                Point("BayPoint", 631, {0, 0, 5}),
                Point("Out", 632, {-10, 0, 5}),
                Point("Start", 633, {20, 0, 0}),
                timer,
                {{"name", "RewardButton"}, {"id", 661}, {"active", false}},
                {{"name", "DeliveryButton"}, {"id", 663}, {"active", false}},
                {{"name", "RewardPanel"}, {"id", 672}, {"active", false}},
                car,
                stop,
                spawner,
                bay};
    }

    // The accessors find objects by name, so the names given in BayObjects must stay unique in the
    // scene and match the ones used here.
    OrderGenerator& Orders() { return Get<OrderGenerator>("Orders"); }
    CarLoader& Cargo() { return Get<CarLoader>("Cargo"); }
    CarConsumerGenerator& Spawner() { return Get<CarConsumerGenerator>("CarSpawner"); }
    CarOrderLoader& Bay() { return Get<CarOrderLoader>("Bay"); }
    CarConsumer& Car() { return Get<CarConsumer>("Car"); }
    // Looks at the whole parent chain, so an active object under an inactive parent does not count
    // as shown.
    bool Shown(const char* name) { return Object(name).ActiveInHierarchy(); }
    std::string TimerText() { return Get<engine::Text>("Timer").GetText(); }

    // Corn and bread are available; the car is sent and driven to the bay, where it orders 3 corn
    // and 2 bread, and the camera flies to it and back.
    void CarAtTheBay() {
        // The order of these two calls matters. Bread is added last and so gets the first count,
        // 2, and corn gets 3. Swapped, the order would be 3 bread and 2 corn, with a total of 65
        // instead of 60.
        Orders().AddConsumable(ConsumableType::Corn);
        Orders().AddConsumable(ConsumableType::Bread);
        // Sends the car at once, so that tests need not sit through the start delay.
        Spawner().Generate();
        DriveTo("In");
        DriveTo("BayPoint");
        // Waits as long as the camera needs, up to 600 frames or ten seconds, and stops at the
        // first frame in which the countdown runs. Tests that time the countdown rely on that.
        for (int frame = 0; frame < 600 && !Car().WaitingForGoods(); ++frame) {
            Step();
        }
        // A fatal assertion in a helper leaves only the helper; the calling test goes on after it.
        ASSERT_TRUE(Car().WaitingForGoods()) << "the countdown starts once the camera reached the car";
    }
    // Puts the car on the point instead of waiting for the drive, then runs half a second so that
    // its movement can notice the arrival and react.
    void DriveTo(const char* point) {
        Car().GetTransform().SetPosition(Object(point).GetTransform().Position());
        Step(30);
    }
    // The player holding `corn` corn and `bread` bread walks into the bay.
    void PlayerBrings(int corn, int bread) {
        // Corn goes in first, so the bread ends up on top of the player's stack.
        for (int i = 0; i < corn; ++i) {
            ASSERT_TRUE(_wallet->Stack().Push(&Factory<CarriedCorn>().Create()));
        }
        for (int i = 0; i < bread; ++i) {
            ASSERT_TRUE(_wallet->Stack().Push(&Factory<CarriedBread>().Create()));
        }
        // Calls the trigger handler directly, so the visit starts at once and does not depend on
        // where the player stands.
        Bay().OnTriggerEnter(*_player->GetComponent<engine::Collider>());
    }

    std::unique_ptr<FixedOrderDraws> _draws;
};

TEST_F(CarConsumerTest, TheRewardIsTheTotalTimesTheBonusRoundedHalfToEven) {
    struct Case {
        int total;
        float modifier;
        int reward;
    };
    // 5 * 0.5 = 2.5 goes down to 2 and 7 * 0.5 = 3.5 goes up to 4. Rounding halves up would give 3
    // for the first, and cutting them off 3 for the second.
    for (const Case& c : std::vector<Case>{
             {60, 2, 120}, {60, 1.25f, 75}, {5, 0.5f, 2}, {7, 0.5f, 4}, {60, 1, 60}, {0, 2, 0}}) {
        SCOPED_TRACE(std::to_string(c.total) + " x " + std::to_string(c.modifier));
        EXPECT_EQ(CarConsumer::Reward(c.total, c.modifier), c.reward);
    }
}

TEST_F(CarConsumerTest, TheCountdownReadsWholeMinutesAndSeconds) {
    struct Case {
        float remaining;
        const char* text;
    };
    // Fractions of a second are dropped, not rounded: 59.99 reads 00:59. A remainder just below
    // zero, as the last frame can leave, must not show a minus sign.
    for (const Case& c : std::vector<Case>{{75.4f, "01:15"},
                                           {65, "01:05"},
                                           {59.99f, "00:59"},
                                           {600, "10:00"},
                                           {0, "00:00"},
                                           {-0.01f, "00:00"}}) {
        SCOPED_TRACE(c.remaining);
        EXPECT_EQ(MinutesSecondsText(c.remaining), c.text);
    }
}

TEST_F(CarConsumerTest, TheFirstCarOfANewGameWaitsTheStartDelayLaterOnesTheMainAndAdditionalDelay) {
    LoadBay();
    EXPECT_FLOAT_EQ(Spawner().MainDelay(), MAIN_DELAY);
    struct Stage {
        const char* what;
        std::function<void()> act;
        float coolDown;
    };
    // The stages share one spawner and must run in this order. The first recalculation uses up the
    // new game's short delay of 5 s, so the second gives 20 + 3 = 23 s, and sending a car sets it
    // to the plain 20 s.
    const std::vector<Stage> stages = {
        {"first car of a new game", [this] { Spawner().RecalculateSpawnDelay(); }, START_DELAY},
        {"first car after a later start", [this] { Spawner().RecalculateSpawnDelay(); },
         MAIN_DELAY + ADDITIONAL_DELAY},
        {"between cars", [this] { Spawner().Generate(); }, MAIN_DELAY},
    };
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.what);
        stage.act();
        EXPECT_FLOAT_EQ(Spawner().SpawnCooldown(), stage.coolDown);
    }
}

TEST_F(CarConsumerTest, TheFirstAvailableGoodCallsTheCarAfterTheStartDelayAndACallWhileItIsOutDoesNothing) {
    LoadBay();
    std::vector<bool> heard;
    Spawner().ObserveActive([&heard](const bool& active) { heard.push_back(active); });
    EXPECT_EQ(heard, std::vector<bool>{false}) << "a listener hears the present value at once";
    Orders().AddConsumable(ConsumableType::Corn);
    // 6 * 60 = 360 frames, at which point the car must not be out yet. The 130 frames that follow
    // take it past the tick that sends it.
    Step(static_cast<int>((1 + START_DELAY) * 60));
    EXPECT_FALSE(Spawner().IsActive()) << "a second to start, then the tick waits past the delay";
    Step(2 * 60 + 10);
    EXPECT_TRUE(Spawner().IsActive());
    EXPECT_TRUE(Object("Car").ActiveSelf());
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    // A place off the route and away from the start at (20, 0, 0), so a second sending would show
    // as a jump back there.
    Car().GetTransform().SetPosition({3, 0, 3});
    Spawner().Generate();
    EXPECT_EQ(Car().GetTransform().Position(), (engine::Vector3{3, 0, 3})) << "the car out is not sent again";
}

TEST_F(CarConsumerTest, ACompleteOrderIsCollectedOnceAndTheCarLeavesWithItsCargoGone) {
    LoadBay();
    CarAtTheBay();
    EXPECT_EQ(Car().TotalPrice(), 3 * CORN_PRICE + 2 * BREAD_PRICE);
    EXPECT_EQ(Orders().OrdersInScene().size(), 2u);
    EXPECT_TRUE(Shown("DeliveryButton"));
    EXPECT_FALSE(Shown("RewardButton"));
    PlayerBrings(3, 2);
    // Five goods at one per 6 frames need 30 frames. The 66 run here leave time for the last one
    // to arrive and for the order to close.
    Step(TICK_FRAMES * 6 + 30);
    EXPECT_TRUE(_wallet->Stack().IsEmpty());
    EXPECT_EQ(Cargo().Count(), 5);
    EXPECT_TRUE(Car().RewardDue());
    EXPECT_TRUE(Shown("RewardButton"));
    EXPECT_FALSE(Shown("DeliveryButton"));
    EXPECT_TRUE(Orders().OrdersInScene().empty()) << "the lines went back to their pool";

    // Collected twice with a bonus of 2: one payment makes 120, two would make 240.
    Car().GatherReward(2);
    Car().GatherReward(2);
    // The money is counted only after these frames, so a late second payment would be seen as
    // well.
    Step(SETTLE_FRAMES);
    EXPECT_EQ(Money(), 2 * 60) << "paid once however often it is collected";
    // Collecting the reward is what sends the car on to its exit.
    EXPECT_EQ(Object("Car").GetComponent<NPCMover>()->Target(), &Object("Out").GetTransform());
    // Arriving at the exit ends the visit: the car is switched off, the spawner is free for the
    // next one, and the cargo is emptied.
    DriveTo("Out");
    EXPECT_FALSE(Object("Car").ActiveSelf());
    EXPECT_FALSE(Spawner().IsActive());
    EXPECT_EQ(Cargo().Count(), 0);
    EXPECT_FALSE(Shown("Timer"));
}

TEST_F(CarConsumerTest, ATimedOutCarLeavesUnpaidWithoutARewardButtonAndItsLinesGoBack) {
    LoadBay();
    CarAtTheBay();
    // One of the five goods, so the order stays open, but there is a cargo to be cleared later.
    PlayerBrings(1, 0);
    Step(TICK_FRAMES * 2);
    EXPECT_EQ(Cargo().Count(), 1);
    // 600 - 300 = 300 frames on top of the 12 above, so a little under 5 of the 10 seconds are
    // left. Only the minutes are compared, which keeps the check free of the exact frame.
    Step(static_cast<int>(TIME_TO_FAIL * 60) - 60 * 5);
    EXPECT_EQ(TimerText().substr(0, 3), "00:");
    // Brings the total to 12 + 300 + 310 = 622 frames, just past the 600 of the countdown.
    Step(60 * 5 + 10);
    EXPECT_FALSE(Car().WaitingForGoods());
    EXPECT_FALSE(Car().RewardDue());
    EXPECT_FALSE(Shown("RewardButton"));
    EXPECT_FALSE(Shown("DeliveryButton"));
    EXPECT_TRUE(Orders().OrdersInScene().empty()) << "a timed-out order blocks no later one";
    // No reward is due after a timeout, so collecting must pay nothing.
    Car().GatherReward(1);
    Step(SETTLE_FRAMES);
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(Object("Car").GetComponent<NPCMover>()->Target(), &Object("Out").GetTransform());
    DriveTo("Out");
    EXPECT_EQ(Cargo().Count(), 0) << "the delivered good left with the car";
}

TEST_F(CarConsumerTest, GoodsTheCarDoesNotNeedStayWithThePlayer) {
    LoadBay();
    CarAtTheBay();
    // Enters with empty hands. The milk is pushed afterwards, so the player has to leave and enter
    // again for the bay to meet a player who carries it.
    PlayerBrings(0, 0);
    ASSERT_TRUE(_wallet->Stack().Push(&Factory<CarriedMilk>().Create()));
    Bay().OnTriggerExit(*_player->GetComponent<engine::Collider>());
    Bay().OnTriggerEnter(*_player->GetComponent<engine::Collider>());
    // Four ticks would be time enough to hand over the single milk if the car took it.
    Step(TICK_FRAMES * 4);
    EXPECT_EQ(_wallet->Stack().Count(), 1);
    EXPECT_EQ(Cargo().Count(), 0);
}

TEST_F(CarConsumerTest, ACarWithoutAPriceForAGoodItsBayMayOrderFailsTheLoad) {
    // The check must be installed before the load, since it is during the load that it refuses the
    // scene.
    InstallGameSceneCheck(_engine.Get());
    try {
        // Bread has no price here, while the bay's order generator still lists it as a good that
        // it may order.
        LoadBay({Price(ConsumableType::Corn, CORN_PRICE)});
        FAIL() << "the scene loaded";
    } catch (const engine::SceneFileError& e) {
        EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr("no price for good"));
    }
}

// The car calling of the bay's car, every period with certainty; its zone "Call Zone" and sign
// "Call Sign". The first car is sent by itself after the start delay.
class CarCallingTest : public CarConsumerTest {
  protected:
    // Both times are in seconds: an offer is due every period and stays up for cancel seconds.
    // With a cancel time longer than the period, a new offer falls due while the last one is still
    // up.
    void LoadCalling(float period, float cancel) {
        LoadBay({Price(ConsumableType::Corn, CORN_PRICE), Price(ConsumableType::Bread, BREAD_PRICE)},
                {{{"name", "Call Zone"},
                  {"id", 950},
                  {"components", {{{"type", "PlayerStandingActivationZone"}, {"id", 951}}}}},
                 {{"name", "Call Sign"}, {"id", 952}},
                 {{"name", "Car Calling"},
                  {"id", 953},
                  {"components",
                   {{{"type", "CarCalling"},
                     {"id", 954},
                     {"fields",
                      {{"_probabilityToStart", 1},
                       {"_duration", period},
                       {"_cancelDuration", cancel},
                       {"_activationZone", Ref(951)},
                       {"_rewardNotification", Ref(952)},
                       {"_carGenerator", Ref(681)},
                       {"_orderGenerator", Ref(601)},
                       {"_additionalSpawnDelay", 3}}}}}}}});
    }
    CarCalling& Calling() { return Get<CarCalling>("Car Calling"); }
    // Asks for the base type and gets the standing zone. Tests call Activate on it in place of a
    // player standing there.
    BaseActivationZone& Zone() { return Get<BaseActivationZone>("Call Zone"); }
    // Adding 0.5 rounds to the nearest frame; a product that falls a hair short of a whole number
    // would otherwise lose one.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }
    bool Logged(const std::string& message) {
        const auto& log = _engine.Log();
        return std::any_of(log.begin(), log.end(),
                           [&](const engine::LogEntry& e) { return e.message == message; });
    }
};

// Before the first good nothing is offered, not even after a call for a longer wait; an offer
// nobody takes goes after its time.
TEST_F(CarCallingTest, OffersComeOnlyAfterTheFirstGoodAndGoWhenNobodyComes) {
    LoadCalling(1, 0.5f);
    int offers = 0;
    Calling().ActivationZoneActivatedEvent.Subscribe([&offers] { ++offers; });
    // Asking for a longer wait must not start the offers by itself; two whole periods pass after
    // it without one.
    Calling().RecalculateSpawnTimeWithAdditional();
    StepSeconds(2);
    EXPECT_EQ(offers, 0);
    EXPECT_FALSE(Shown("Call Sign"));
    // Raises the event alone, without adding a good, because the event is what starts the offers.
    Orders().FinishAddConsumableEvent.Raise();
    // Just past the first period of 1 s, so exactly one offer has been made.
    StepSeconds(1.1f);
    EXPECT_EQ(offers, 1);
    EXPECT_TRUE(Calling().InProcess());
    EXPECT_TRUE(Shown("Call Sign"));
    // Now 1.6 s after the start: the offer made at 1 s has run out at 1.5 s, and the next is not
    // due before 2 s.
    StepSeconds(0.5f);
    EXPECT_FALSE(Calling().InProcess());
    EXPECT_FALSE(Shown("Call Sign"));
}

// Two offers in a row while the first is up: one stand calls the car once and leaves no listener.
TEST_F(CarCallingTest, AnOfferMadeTwiceCallsTheCarOnceAndNoOfferComesWhileItIsOut) {
    LoadCalling(1, 5);
    Orders().FinishAddConsumableEvent.Raise();
    // Offers fall due at 1 s and 2 s. The first lasts 5 s, so the second comes while it is still
    // up.
    StepSeconds(2.1f);
    ASSERT_TRUE(Calling().InProcess());
    Zone().Activate();
    EXPECT_FALSE(Calling().InProcess());
    // Had the second offer subscribed again, a handler would be left on the zone after this one
    // activation.
    EXPECT_FALSE(Zone().ActivatingEvent.HasHandlers());
    EXPECT_TRUE(Spawner().IsActive());
    EXPECT_TRUE(Logged("generate stop"));
    // Three more periods pass while the car is out, and none of them may make an offer.
    StepSeconds(3);
    EXPECT_FALSE(Calling().InProcess());
}

} // namespace
