/*
 * Checks the bonuses of the workplace: coffee requests served by one shared coffee machine, the
 * speed boosts of coffee and happy work, and the money offer. A coffee request puts its worker to
 * sleep and shows a sign, a pointer and a loader; the coffee machine then makes a cup, which the
 * test carries to that loader as the player would, and the worker drinks it and wakes. Test
 * subclasses fill in the bonuses' inherited fields from code, and for the requests this has to
 * happen before their objects are switched on. The money tests need none of the rooms and use a
 * bare object or a static function.
 */
#include "WorkplaceFixture.h"
#include "engine/media/ParticleSystem.h"
#include "game/goods/fabrics/MoneyFabric.h"
#include "game/goods/storages/Storage.h"
#include "game/goods/zones/ActivationZone.h"
#include "game/progression/pointers/UIPointer.h"
#include "game/progression/quests/StoreInResourceLoaderTutorialPart.h"
#include "game/workplace/bonus/CoffeeBonus.h"
#include "game/workplace/bonus/CoffeeFabric.h"
#include "game/workplace/bonus/MoneyBonus.h"
#include "game/workplace/rooms/BaseRoom.h"
#include "game/workplace/ui/TurnUIPointerZone.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using StateMachine::NPC::CoffeeWorkNPCState;
using StateMachine::NPC::HappyWorkNPCState;
using StateMachine::NPC::SleepNPCState;

// Passed to the pools installer as a template argument, so it has to be a compile-time constant.
inline constexpr std::array<std::string_view, 1> COFFEE_GOODS = {"Coffee"};

// A coffee request whose pieces the test hands over before the bonus's object is switched on.
class TestCoffeeBonus : public Tessary::Bonus::CoffeeBonus {
  public:
    // Plain pointers to things in the loaded scene. The bonus gets them to use and this record
    // owns none of them, so it has to be filled again after every load.
    struct Parts {
        ResourceLoader* loader;
        engine::GameObject* sign;
        Tessary::UI::UIPointer* pointer;
        Tessary::Room::BaseRoom* room;
        StateMachine::NPC::WorkerStateMachine* worker;
    };
    // Both times are floats, so swapping them would still compile: the duration is the length of
    // the coffee (15 s here) and the offer time is how long an unserved request stays open (40 s).
    void Configure(const Parts& parts, float duration, float offerTime) {
        _coffeeLoader = parts.loader;
        _coffeeIndicator = parts.sign;
        _pointer = parts.pointer;
        _room = parts.room;
        _worker = parts.worker;
        _duration = duration;
        _deactivateTime = offerTime;
    }

    // Describes no fields, because the scene data gives this type nothing but an id and the values
    // come from Configure.
    template <class B> static void Describe(B&) {}
};

// A happy bonus on a given machine, its effect the particle system on its own object.
class TestHappyBonus : public Tessary::Bonus::HappyBonus {
  public:
    // The particle system has to be on the same object already, since it is looked up here and not
    // when the bonus wakes.
    void Configure(BaseFabric& fabric) {
        _fabric = &fabric;
        _effects = GetComponent<engine::ParticleSystem>();
    }
};

class TestMoneyBonus : public Tessary::Bonus::MoneyBonus {
  public:
    // Accepts an empty list of parts without complaint; it is Validate that reports it. The
    // percentage goes back to 0 so that a second call starts afresh.
    void Configure(std::vector<BaseTutorialPart*> parts, engine::AnimationCurve curve, float maxReward) {
        _baseTutorialParts = std::move(parts);
        _rewardsCoefCurve = std::move(curve);
        _maxReward = maxReward;
        _percentage = 0;
    }
};

// Two rooms, each with its worker and the request of that worker; room 0 has a break zone and the
// money desk its worker serves. One coffee machine serves both requests (offer 40 s, coffee 15 s).
class WorkplaceBonusTest : public WorkplaceFixture {
  protected:
    // Every wait in these tests is worked out from these two times, and they are the values handed
    // to both requests.
    static constexpr float OFFER = 40;
    static constexpr float COFFEE = 15;

    // Types and installers have to be in place before a scene is loaded, as the scene names them
    // by text. The UI installer points at id 4802, the pointer component in the canvas, so every
    // scene of this fixture needs that canvas.
    WorkplaceBonusTest() {
        auto& types = _engine->Types();
        types.Register<TestCoffeeBonus>("TestCoffeeBonus");
        types.Register<GoodsPoolsInstallerOf<COFFEE_GOODS>>("CoffeePools");
        _extraInstallers.push_back({{"type", "CoffeePools"},
                                    {"fields",
                                     {{"_carriedCoffee", "prefabs/CarriedCoffee.json"},
                                      {"_poolInitialSize", 1},
                                      {"_transformGroupName", "Goods"}}}});
        _extraInstallers.push_back(
            {{"type", "Tessary.UI.UIInstaller"}, {"fields", {{"_pointer", {{"ref", 4802}}}}}});
    }

    static nlohmann::json RoomObject(int r, const nlohmann::json& fabrics, const nlohmann::json& zones) {
        nlohmann::json zoneRefs = nlohmann::json::array();
        for (const auto& zone : zones) {
            // Refers to the zone's component and not to its object, so a zone passed in has to
            // carry an id on its first component (3051 for the one made below).
            zoneRefs.push_back({{"ref", zone["components"][0]["id"]}});
        }
        nlohmann::json fields = {
            {"_activationZones", zoneRefs}, {"_fabrics", fabrics}, {"_worker", {{"ref", WorkerId(r)}}}};
        // Rooms are ten ids apart and the holder sits five above its room: room 1 has 3010 and
        // 3015.
        nlohmann::json holder = {{"name", Nth("Room Zones", r)}, {"id", 3005 + 10 * r}, {"children", zones}};
        return {{"name", Nth("Room", r)},
                {"id", 3000 + 10 * r},
                {"children", nlohmann::json::array({holder})},
                {"components", nlohmann::json::array({{{"type", "BaseRoom"}, {"fields", fields}}})}};
    }
    // Starts switched off, so a request is not refused until a test lights the zone.
    static nlohmann::json ZoneObject() {
        nlohmann::json zone = {
            {"type", "ActivationZone"}, {"id", 3051}, {"fields", {{"_durationToActivate", 4}}}};
        return {
            {"name", "Zone"}, {"id", 3050}, {"active", false}, {"components", nlohmann::json::array({zone})}};
    }
    // The component ids come out as 4601 and 4651, the two that the coffee machine lists as its
    // bonuses. The object stays off until the request has been configured.
    static nlohmann::json RequestObject(int r) {
        nlohmann::json bonus = {{"type", "TestCoffeeBonus"}, {"id", 4601 + 50 * r}};
        return {{"name", Nth("Request", r)},
                {"id", 4600 + 50 * r},
                {"active", false},
                {"components", nlohmann::json::array({bonus})}};
    }
    // The pointer is a child of the canvas, so the hiding zone can switch off the canvas while the
    // pointer's own switch stays as it was.
    static nlohmann::json CanvasObject() {
        nlohmann::json pointer = {
            {"name", "Pointer"},
            {"id", 4801},
            {"active", false},
            {"components", nlohmann::json::array({{{"type", "Tessary.UI.UIPointer"}, {"id", 4802}}})}};
        return {{"name", "Canvas"}, {"id", 4800}, {"children", nlohmann::json::array({pointer})}};
    }
    // Off at load, so a sign that is on can only mean that a request has shown it.
    static nlohmann::json SignObject(int r) {
        return {{"name", Nth("Sign", r)}, {"id", 4900 + r}, {"active", false}};
    }

    // Loads the scene, starts both workers and switches the requests on, in that order. Tests that
    // loop over cases call it once per case, and references taken from an earlier scene must not
    // be used afterwards.
    void LoadRooms() {
        // A cup takes 2 s to make and half a second is set for the arrival of its resources, so
        // the waits of 5 s in the tests leave time for one cup.
        nlohmann::json machineFields = {{"_outputStorage", {{"ref", 4500}}},
                                        {"_bonuses", {{{"ref", 4601}}, {{"ref", 4651}}}},
                                        {"_produceTime", 2},
                                        {"_recourcesArrivalTime", 0.5}};
        nlohmann::json deskRefs = nlohmann::json::array({{{"ref", 3200}}});
        std::vector<nlohmann::json> objects = {
            RoomObject(0, deskRefs, nlohmann::json::array({ZoneObject()})),
            RoomObject(1, nlohmann::json::array(), nlohmann::json::array()),
            Good(StorageObject("ResourceLoader", "Coffee Loader 0", 4300, {1}), ConsumableType::Coffee),
            Good(StorageObject("ResourceLoader", "Coffee Loader 1", 4350, {1}), ConsumableType::Coffee),
            FabricFixture::Machine("Coffee Machine", 4400, "Tessary.Fabric.CoffeeFabric", machineFields),
            Good(StorageObject("Storage", "Coffee Out", 4500, {1}), ConsumableType::Coffee),
            CanvasObject(),
            SignObject(0),
            SignObject(1),
            {{"name", "Hiding Zone"},
             {"id", 4950},
             {"components", nlohmann::json::array({{{"type", "Tessary.UI.TurnUIPointerZone"}}})}},
            RequestObject(0),
            RequestObject(1)};
        objects = Join(
            {objects, ToiletRoomObjects(1, 2), WorkerObjects(0), WorkerObjects(1), DeskObjects("", 3200)});
        StopMachines();
        LoadWith(objects);
        // Paper for the desk, so that it has something to work on once its worker is there.
        Fill(Get<ResourceLoader>("Paper In"), 5);
        // Worker 0 runs the real money desk, which lets tests see the effect of sleep and boosts
        // on it. Worker 1 has no desk and falls back to its fake machine.
        StartWorker(0, &Desk());
        StartWorker(1);
        for (int r = 0; r < 2; ++r) {
            // Comes after the workers have started, because the state machine handed over here is
            // given to a worker only when it is set up.
            Request(r).Configure({&Loader(r), &Object(Nth("Sign", r)), &ThePointer(),
                                  &Get<Tessary::Room::BaseRoom>(Nth("Room", r)), &Machine(r)},
                                 COFFEE, OFFER);
            // Switching the object on is the last step, so the bonus finds all its pieces when it
            // wakes.
            Object(Nth("Request", r)).SetActive(true);
        }
        StepFor(0.5f);
    }

    TestCoffeeBonus& Request(int r) { return Get<TestCoffeeBonus>(Nth("Request", r)); }
    ResourceLoader& Loader(int r) { return Get<ResourceLoader>(Nth("Coffee Loader", r)); }
    Storage& Out() { return Get<Storage>("Coffee Out"); }
    Tessary::Fabric::CoffeeFabric& CoffeeMachine() {
        return Get<Tessary::Fabric::CoffeeFabric>("Coffee Machine");
    }
    Tessary::UI::UIPointer& ThePointer() { return Get<Tessary::UI::UIPointer>("Pointer"); }
    MoneyFabric& Desk() { return Get<MoneyFabric>("Desk"); }
    // Reads the object's own switch and ignores its parents: the pointer still counts as shown
    // while its canvas is off.
    bool Shown(const std::string& name) { return Object(name).ActiveSelf(); }

    // The player's part: a cup from the machine's storage into the worker's loader.
    void Serve(int r) {
        // Takes the cup out of the storage before pushing it on. An empty storage fails with its
        // own message, and the early return then leaves this helper only, not the test.
        BaseCarriedObject* coffee = Out().GetObject();
        ASSERT_NE(coffee, nullptr) << "no coffee to serve";
        ASSERT_TRUE(Loader(r).PushObject(*coffee));
    }
};

TEST_F(WorkplaceBonusTest, TwoRequestsGetOneCoffeeAndTheNextOnlyOnceTheFirstIsUsedUp) {
    LoadRooms();
    ASSERT_TRUE(Request(0).Prepare());
    ASSERT_TRUE(Request(1).Prepare());
    EXPECT_TRUE(In<SleepNPCState>(0));
    EXPECT_TRUE(Shown("Sign 0"));
    EXPECT_TRUE(Shown("Pointer"));
    EXPECT_TRUE(Loader(0).GetGameObject().ActiveSelf());
    // Ten seconds would be enough for several cups, and two requests are open, yet one cup is all
    // that may be there.
    StepFor(10);
    EXPECT_EQ(Out().Count(), 1);

    Serve(0);
    EXPECT_TRUE(In<CoffeeWorkNPCState>(0));
    EXPECT_FALSE(Shown("Sign 0"));
    EXPECT_FALSE(Loader(0).GetGameObject().ActiveSelf());
    // The first coffee has run 10 of its 15 s. The storage is empty, so only the cup still in use
    // holds back the next one.
    StepFor(10);
    EXPECT_EQ(Out().Count(), 0) << "a cup taken away is not used up yet";

    // The remaining 5 s and a little more. The whole test takes about 30 s, which is inside the 40
    // s offer, so the second request is still open when its cup is due.
    StepFor(COFFEE - 10 + 0.2f);
    EXPECT_FALSE(Request(0).InProgress());
    EXPECT_FALSE(In<CoffeeWorkNPCState>(0));
    EXPECT_EQ(Loader(0).Count(), 0);
    StepFor(5);
    EXPECT_EQ(Out().Count(), 1) << "the used cup makes room for the second request's";
}

TEST_F(WorkplaceBonusTest, AFinishedRequestLeavesTheMachineIdleWhenNoneIsOpen) {
    LoadRooms();
    ASSERT_TRUE(Request(0).Prepare());
    StepFor(5);
    Serve(0);
    StepFor(COFFEE + 5);
    EXPECT_EQ(Out().Count(), 0);
    EXPECT_FALSE(CoffeeMachine().HasOpenRequest());
    // Started by hand, to show that the machine asks for an open request itself and does not
    // depend on being left alone.
    CoffeeMachine().StartProduce();
    StepFor(5);
    EXPECT_EQ(Out().Count(), 0) << "a start with no open request makes nothing";
}

struct RefusalCase {
    const char* reason;
    std::function<void(WorkplaceBonusTest&)> arrange;
};

// The arrangements are public because the test body lives in a derived class, and a derived class
// cannot form a pointer to a protected member named through its base.
class CoffeeRefusalTest : public WorkplaceBonusTest {
  public:
    void LightZone() { Get<ActivationZone>("Zone").Enable(); }
    void SwitchRoomOff() { Object("Room 0").SetActive(false); }
    // Happy work may be followed only by waiting or work, so the request's attempt to put the
    // worker to sleep is turned down.
    void MakeHappy() { Machine(0).ChangeState(Machine(0).State<HappyWorkNPCState>()); }
};

TEST_F(CoffeeRefusalTest, ARefusedRequestShowsNothingAndLeavesTheWorkerAwake) {
    const std::vector<std::pair<const char*, void (CoffeeRefusalTest::*)()>> cases = {
        {"a zone is lit", &CoffeeRefusalTest::LightZone},
        {"the room is off", &CoffeeRefusalTest::SwitchRoomOff},
        {"the worker cannot fall asleep", &CoffeeRefusalTest::MakeHappy},
    };
    // Each case gets a new scene, since a lit zone or a room switched off would otherwise also
    // refuse the cases after it.
    for (const auto& [reason, arrange] : cases) {
        LoadRooms();
        (this->*arrange)();
        EXPECT_FALSE(Request(0).Prepare()) << reason;
        EXPECT_FALSE(Request(0).InProgress()) << reason;
        EXPECT_FALSE(In<SleepNPCState>(0)) << reason;
        EXPECT_FALSE(Shown("Sign 0")) << reason;
        EXPECT_FALSE(Shown("Pointer")) << reason;
        EXPECT_FALSE(Loader(0).GetGameObject().ActiveSelf()) << reason;
        // Long enough for a cup, so an empty storage shows that the refused request never reached
        // the coffee machine.
        StepFor(5);
        EXPECT_EQ(Out().Count(), 0) << reason;
    }
}

TEST_F(WorkplaceBonusTest, AWithdrawnRequestHidesItsSignAndPointerAndTheDeskWorksAgain) {
    LoadRooms();
    // Shows that the desk was running beforehand. Without this, the inactive desk below could not
    // be put down to its sleeping worker.
    ASSERT_TRUE(Desk().IsActive());
    ASSERT_TRUE(Request(0).Prepare());
    ASSERT_FALSE(Desk().IsActive());
    // Nobody serves the request, so it closes when the 40 s offer runs out.
    StepFor(OFFER + 0.2f);
    EXPECT_FALSE(Request(0).InProgress());
    EXPECT_FALSE(Shown("Sign 0"));
    EXPECT_FALSE(Shown("Pointer"));
    EXPECT_EQ(ThePointer().Target(), nullptr);
    EXPECT_FALSE(Loader(0).GetGameObject().ActiveSelf());
    EXPECT_FALSE(In<SleepNPCState>(0));
    EXPECT_TRUE(Desk().IsActive());
}

TEST_F(WorkplaceBonusTest, ABoostRunsOnTopOfTheGradedSpeedAndEndsBackOnIt) {
    // The factors multiply the graded speed of 2: happy work gives 2 * 1.5 = 3 and coffee 2 * 2 =
    // 4.
    const std::vector<std::pair<const char*, float>> boosts = {{"happy", 1.5f}, {"coffee work", 2}};
    for (const auto& [kind, factor] : boosts) {
        LoadRooms();
        Desk().UpgradeSpeed(2);
        const std::string name = kind;
        // The start is put off into a function so that both kinds share the checks below. The
        // length is that of the effect which times the boost: 4 s for happy work, 5 s for coffee.
        std::function<void()> start;
        float length = 0;
        if (name == "happy") {
            auto& effect = Object("Happy 0");
            // Sits beside the fixture's own happy bonus on the same object and uses the same
            // particle system. It is configured before it is woken by hand, so the desk and the
            // effect are known by then.
            auto& bonus = *effect.AddComponent<TestHappyBonus>();
            bonus.Configure(Desk());
            bonus.Awake();
            start = [&bonus] { bonus.Prepare(); };
            length = 4;
        } else {
            start = [this] {
                Machine(0).SelectSleep();
                Machine(0).SelectCoffeeWork();
            };
            length = 5;
        }
        start();
        EXPECT_FLOAT_EQ(Desk().EffectiveSpeed(), 2 * factor) << kind;
        // The graded speed has to stay at 2 during the boost. If the factor were written into it,
        // there would be no plain value to return to.
        EXPECT_FLOAT_EQ(Desk().Speed(), 2) << kind;
        StepFor(length + 0.2f);
        EXPECT_FLOAT_EQ(Desk().EffectiveSpeed(), 2) << kind;
        // A wait of 12 at speed 1 becomes 6 at speed 2. A boost left behind would make it shorter.
        EXPECT_FLOAT_EQ(Desk().ProduceWaiter(), 12.0f / 2) << kind;
    }
}

TEST_F(WorkplaceBonusTest, StandingInAHidingZoneHidesThePointersCanvasUntilThePlayerLeaves) {
    LoadRooms();
    auto& zone = Get<Tessary::UI::TurnUIPointerZone>("Hiding Zone");
    // The zone's scene data names no canvas, so it has to find the pointer's canvas without being
    // told.
    ASSERT_EQ(zone.PointerCanvas(), &Object("Canvas"));
    zone.EnterZone();
    EXPECT_FALSE(Shown("Canvas"));
    EXPECT_TRUE(zone.IsEntered());
    zone.LeaveZone();
    EXPECT_TRUE(Shown("Canvas")) << "shown again with no target";
}

TEST(MoneyBonusRounding, TheOfferIsTheNearestTenWithHalvesToTheEvenTen) {
    // A tie goes to the even number of tens: 25 is 2.5 tens and gives 20, while 35 is 3.5 tens and
    // gives 40. Amounts off the half go to the nearer ten, so 46 gives 50, and 5 falls to 0.
    const std::vector<std::pair<float, float>> table = {{25, 20}, {35, 40}, {45, 40}, {15, 20},  {5, 0},
                                                        {44, 40}, {46, 50}, {0, 0},   {499, 500}};
    for (const auto& [raw, offer] : table) {
        EXPECT_FLOAT_EQ(Tessary::Bonus::MoneyBonus::RoundToTens(raw), offer) << raw;
    }
}

// Built on the plain workplace fixture, because the other one's UI installer refers to a pointer
// that this small scene does not contain.
class MoneyBonusTest : public WorkplaceFixture {};

TEST_F(MoneyBonusTest, TheOfferFollowsTheCurveAtTheShareOfCompleteSteps) {
    LoadWith({{{"name", "Steps"}, {"id", 3000}}});
    engine::GameObject& host = Object("Steps");
    std::vector<BaseTutorialPart*> steps;
    for (int i = 0; i < 2; ++i) {
        steps.push_back(host.AddComponent<StoreInResourceLoaderTutorialPart>());
    }
    auto& bonus = *host.AddComponent<TestMoneyBonus>();
    // The curve runs from 0.1 at share 0 to 1 at share 1, so with a maximum of 500 the offer is
    // 0.1 * 500 = 50 with no step complete and 500 with both.
    bonus.Configure(steps, engine::AnimationCurve({{0, 0.1f}, {1, 1}}), 500);
    bonus.GenerateReward();
    EXPECT_FLOAT_EQ(bonus.Reward(), 50) << "no step complete";
    for (BaseTutorialPart* step : steps) {
        step->SetComplitePart(1);
    }
    bonus.GenerateReward();
    EXPECT_FLOAT_EQ(bonus.Reward(), 500) << "every step complete";
    bonus.Configure({}, engine::AnimationCurve({{0, 0.1f}, {1, 1}}), 500);
    // Asserted before the result is dereferenced below, since an empty optional has no field to
    // read.
    ASSERT_TRUE(bonus.Validate().has_value());
    EXPECT_EQ(bonus.Validate()->field, "_baseTutorialParts");
}

} // namespace
