#include "FakeWorker.h"
#include "PlaceFixture.h"
#include "UpgradeFixture.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/interface/UIMenu.h"
#include "game/progression/bonus/FloorBonuses.h"
#include "game/progression/places/HiringWorkerPlace.h"
#include "game/progression/upgrades/CashierUpgrader.h"
#include "game/progression/upgrades/FabricUpgrader.h"
#include "game/progression/upgrades/PlayerUpgrader.h"
#include "game/progression/upgrades/ShelfStorageUpgrader.h"

#include <gmock/gmock.h>

namespace {

constexpr int BUILDING = 0;
constexpr int ASSISTANT = 1;
constexpr int PLAYER = 2;
constexpr int HIRE_COST = 100;

// The player scene with a HUD menu, the two particles, a mill with its assistant (inactive until
// hired; the other buildings have none), and four upgraders: "Mill Upgrader" on the mill, "Shelf Upgrader",
// "Checkout Upgrader" and "Level Player" on the player. Plate 0 is the mill's, plate 1 its assistant's, plate
// 2 the player's. The rig waits 1 s, flies at 10 and looks for 2 s.
class UpgraderTest : public UpgradeFixture {
  protected:
    UpgraderTest() { _engine->Types().Register<FakeWorker>("FakeWorker"); }
    void SetUpEngine() override {
        UpgradeFixture::SetUpEngine();
        _engine->Types().Register<FakeWorker>("FakeWorker");
    }

    // With a hiring place, "Place", for the mill's assistant, and more objects of the level.
    void LoadLevel(int money, bool withHiringPlace = false,
                   const nlohmann::json& more = nlohmann::json::array()) {
        _menu = 600;
        _extraObjects = nlohmann::json::array(
            {{{"name", "HUD Menu"}, {"id", 600}, {"components", {{{"type", "UIMenu"}, {"id", 601}}}}},
             Particle("CharacterParticle", 610),
             Particle("FabricParticle", 612),
             {{"name", "Mill"},
              {"id", 700},
              {"position", {0, 0, 20}},
              {"components", {{{"type", "FlourFabric"}, {"id", 701}, {"fields", {{"_produceTime", 3}}}}}}},
             {{"name", "Assistant"},
              {"id", 710},
              {"active", false},
              {"position", {0, 0, 8}},
              {"components", {{{"type", "FakeWorker"}, {"id", 711}}}}},
             Upgrader("Mill Upgrader", 720, "FabricUpgrader",
                      {{"_fabric", {{"ref", 701}}},
                       {"_worker", {{"ref", 711}}},
                       {"_buildingUpgraderParticle", {{"ref", 613}}},
                       {"_hiringPlace", withHiringPlace ? nlohmann::json{{"ref", 303}} : nlohmann::json()}}),
             Upgrader("Shelf Upgrader", 730, "ShelfStorageUpgrader", nlohmann::json::object()),
             Upgrader("Checkout Upgrader", 740, "CashierUpgrader", nlohmann::json::object()),
             {{"name", "Level Player"},
              {"id", 750},
              {"components",
               {{{"type", "PlayerUpgrader"},
                 {"id", 751},
                 {"fields",
                  {{"_playerInfo", Info(PLAYER, ThingSpec{})},
                   {"_characterUpgraderParticle", {{"ref", 611}}}}}}}}}});
        if (withHiringPlace) {
            _extraObjects.push_back(PlaceObject(
                {.price = HIRE_COST, .type = "HiringWorkerPlace", .fields = {{"_collider", {{"ref", 301}}}}},
                0));
            _extraObjects.push_back({{"name", "Hire Sign"}, {"id", 400}});
        }
        for (const auto& object : more) {
            _extraObjects.push_back(object);
        }
        LoadThings({ThingSpec{}, ThingSpec{}, ThingSpec{}}, money);
        Step();
    }

    FabricUpgrader& Mill() { return Get<FabricUpgrader>("Mill Upgrader"); }
    PlayerUpgrader& PlayerUp() { return Get<PlayerUpgrader>("Level Player"); }
    DirectCamera& Rig() { return Get<DirectCamera>("Main Camera"); }
    FollowCamera& Follow() { return Get<FollowCamera>("Main Camera"); }
    bool Playing(const std::string& particle) { return Get<engine::ParticleSystem>(particle).IsPlaying(); }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }
    bool MenuShown() { return Object("HUD Menu").ActiveSelf(); }
    // Runs until the rig's show is over; the game seconds it took.
    float RunShow() {
        float seconds = 0;
        bool finished = false;
        Rig().FinishEvent.Subscribe([&] { finished = true; });
        while (!finished && seconds < 60) {
            Step();
            seconds += 1.0f / 60;
        }
        return seconds;
    }

  private:
    static nlohmann::json Particle(const std::string& name, int id) {
        return {{"name", name},
                {"id", id},
                {"components",
                 {{{"type", "ParticleSystem"}, {"id", id + 1}, {"fields", {{"_playOnAwake", false}}}}}}};
    }
    static nlohmann::json Info(int k, const ThingSpec& thing) {
        int plate = 1000 + k * 100;
        return {{"_speedUpgradeInfo", Line(thing.speed, plate + 11, false)},
                {"_capacityUpgradeInfo", Line(thing.capacity, plate + 31, true)},
                {"_upgradePlate", {{"ref", plate + 1}}},
                {"_upgadeSorter", {{"ref", SORTER}}}};
    }
    static nlohmann::json Upgrader(const std::string& name, int id, const std::string& type,
                                   nlohmann::json fields) {
        fields["_buildingInfo"] = Info(BUILDING, ThingSpec{});
        fields["_helperWorkerInfo"] = Info(ASSISTANT, ThingSpec{});
        fields["_createAssistantCost"] = HIRE_COST;
        fields["_characterUpgraderParticle"] = {{"ref", 611}};
        return {{"name", name},
                {"id", id},
                {"components", {{{"type", type}, {"id", id + 1}, {"fields", fields}}}}};
    }
};

// Only the machine's records carry the scene's name; the player's is the upgrader's name alone.
TEST_F(UpgraderTest, EachKindSavesItsLinesUnderItsOwnKeys) {
    LoadLevel(0);
    const std::string scene = Object("Mill Upgrader").GetScene().Name();
    struct KeyCase {
        const char* upgrader;
        std::string building, assistant;
    };
    const KeyCase cases[] = {
        {"Mill Upgrader", "Mill Upgraderfabric" + scene, "Mill Upgraderassistant" + scene},
        {"Shelf Upgrader", "Shelf Upgraderstorage", "Shelf Upgraderassistant"},
        {"Checkout Upgrader", "Checkout UpgraderorderLoader", "Checkout Upgradercashier"}};
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.upgrader);
        auto& upgrader = Get<BaseWorkerUpgrader>(c.upgrader);
        EXPECT_EQ(upgrader.BuildingKey(), c.building);
        EXPECT_EQ(upgrader.AssistantKey(), c.assistant);
    }
    UpgraderModel record;
    EXPECT_TRUE(SaveSystem::Saver::Load(Mill().BuildingKey(), record));
    EXPECT_EQ(record._currentSpeedLevel, 1);
    EXPECT_EQ(PlayerUp().SaveKey(), "Level Player");
    EXPECT_TRUE(SaveSystem::Saver::Load("Level Player", record));
}

// The hire is remembered in the building's record, and the next start brings the assistant at once.
TEST_F(UpgraderTest, AHiredAssistantIsBackAtTheNextStart) {
    LoadLevel(HIRE_COST);
    EXPECT_FALSE(Object("Assistant").ActiveSelf());
    EXPECT_TRUE(Plate(ASSISTANT).LockState());
    Mill().TryCreateAssistant();
    EXPECT_EQ(Money(), 0);
    Restart();
    Step();
    EXPECT_TRUE(Object("Assistant").ActiveSelf());
    EXPECT_FALSE(Plate(ASSISTANT).LockState());
    UpgraderModel record;
    SaveSystem::Saver::Load(Mill().BuildingKey(), record);
    EXPECT_TRUE(record._withAssistant);
    UpgraderModel assistant;
    SaveSystem::Saver::Load(Mill().AssistantKey(), assistant);
    EXPECT_FALSE(assistant._withAssistant) << "the assistant's own record never holds the flag";
    EXPECT_THAT(Get<FakeWorker>("Assistant").speeds, testing::ElementsAre(1));
}

TEST_F(UpgraderTest, ABoughtHiringPlaceBringsTheAssistant) {
    LoadLevel(0, true);
    int upgrades = 0;
    Mill().UpgradingEvent.Subscribe([&] { ++upgrades; });
    EXPECT_FALSE(Object("Assistant").ActiveSelf());
    Get<HiringWorkerPlace>("Place").Buy();
    EXPECT_TRUE(Object("Assistant").ActiveSelf());
    EXPECT_FALSE(Plate(ASSISTANT).LockState());
    EXPECT_EQ(upgrades, 1);
    Get<HiringWorkerPlace>("Place").Buy();
    EXPECT_EQ(upgrades, 1) << "a place is bought once";
    Restart();
    Step();
    EXPECT_TRUE(Object("Assistant").ActiveSelf());
}

TEST_F(UpgraderTest, AHireNeedsTheWholePriceAndIsPaidOnce) {
    LoadLevel(HIRE_COST - 1);
    Mill().TryCreateAssistant();
    EXPECT_FALSE(Object("Assistant").ActiveSelf());
    EXPECT_EQ(Money(), HIRE_COST - 1);
    SetMoney(2 * HIRE_COST);
    Mill().TryCreateAssistant();
    Mill().TryCreateAssistant();
    EXPECT_TRUE(Object("Assistant").ActiveSelf());
    EXPECT_EQ(Money(), HIRE_COST);
}

// The camera flies to the machine and back; the machine's particle plays when the camera has zoomed
// in there, and the HUD and the steering come back at the end.
TEST_F(UpgraderTest, AMachinePurchaseFliesTheCameraThereAndBack) {
    LoadLevel(10);
    BuyButton("Speed 0").Click();
    EXPECT_EQ(Money(), 0);
    EXPECT_TRUE(Rig().InProcess());
    EXPECT_FALSE(MenuShown());
    EXPECT_FALSE(Follow().Enabled());
    StepSeconds(1 + 20.0f / 10 + 0.9f);
    EXPECT_FALSE(Playing("FabricParticle"));
    StepSeconds(0.2f);
    EXPECT_TRUE(Playing("FabricParticle"));
    RunShow();
    EXPECT_TRUE(MenuShown());
    EXPECT_TRUE(Follow().Enabled());
    EXPECT_TRUE(_player->Mover().Agent()->Enabled());
}

TEST_F(UpgraderTest, AFailedPurchaseShowsNothing) {
    LoadLevel(9);
    BuyButton("Speed 0").Click();
    EXPECT_FALSE(Rig().InProcess());
    EXPECT_TRUE(MenuShown());
    EXPECT_TRUE(Follow().Enabled());
}

// b + 2t + 5a: 1 s, twice 8 m at 10 * 2, five times 1 s; it ends on the player at the standing speed.
TEST_F(UpgraderTest, AnAssistantPurchaseEndsOnThePlayerAtStandingSpeed) {
    LoadLevel(HIRE_COST + 10);
    Mill().TryCreateAssistant();
    const float standing = Follow().CameraSpeed();
    BuyButton("Speed 1").Click();
    EXPECT_EQ(Get<FakeWorker>("Assistant").speeds.back(), 2);
    StepSeconds(0.9f);
    EXPECT_EQ(Follow().Target(), &_player->GetTransform()) << "the follow camera waits before moving";
    StepSeconds(0.2f);
    EXPECT_EQ(Follow().Target(), &Object("Assistant").GetTransform());
    EXPECT_EQ(Follow().CameraSpeed(), BaseWorkerUpgrader::TARGETING_SPEED);
    float seconds = 1.1f + RunShow();
    EXPECT_NEAR(seconds, 1 + 2 * 0.4f + 5 * 1, 0.05f);
    EXPECT_EQ(Follow().Target(), &_player->GetTransform());
    EXPECT_EQ(Follow().CameraSpeed(), standing);
    EXPECT_TRUE(Follow().Enabled());
    EXPECT_TRUE(Playing("CharacterParticle"));
    EXPECT_EQ(&Object("CharacterParticle").GetTransform().Parent()->GetGameObject(), &Object("Assistant"));
}

// The player is the rig's home: the zoom in place still plays the particle, once per purchase.
TEST_F(UpgraderTest, APlayerPurchasePlaysTheParticleAtTheZoomInPlace) {
    LoadLevel(10);
    BuyButton("Speed 2").Click();
    EXPECT_EQ(Money(), 0);
    EXPECT_FALSE(MenuShown());
    StepSeconds(1 + 1.1f);
    EXPECT_TRUE(Playing("CharacterParticle"));
    RunShow();
    EXPECT_TRUE(MenuShown());
    EXPECT_TRUE(_player->Mover().Agent()->Enabled());
}

// The player upgrader activates again on its own event while the player stands still; that second
// activation is ignored.
TEST_F(UpgraderTest, ActivatingThePlayerUpgraderWhileStandingStillEnds) {
    LoadLevel(0);
    int raised = 0;
    PlayerUp().UpgradingEvent.Subscribe([&] { ++raised; });
    PlayerUp().CheckPlayerActivity();
    EXPECT_EQ(raised, 1);
    PlayerUp().Activate();
    EXPECT_EQ(raised, 2);
}

// Speed bonuses of 10 s on the mill, the player, and the workers (the mill's assistant and a
// helper with no upgrader); they are granted directly, as the ad manager does after an ad. They share
// a floor zone and a list of spawn points, which every floor bonus needs to load.
class SpeedBonusTest : public UpgraderTest {
  protected:
    void LoadBonuses(int money = 0) {
        const auto bonus = [](const std::string& name, int id, const std::string& type,
                              nlohmann::json fields) {
            fields["_duration"] = DURATION;
            fields["_activationZone"] = {{"ref", 793}};
            fields["_positions"] = {{"ref", 795}};
            return nlohmann::json{{"name", name},
                                  {"id", id},
                                  {"components", {{{"type", type}, {"id", id + 1}, {"fields", fields}}}}};
        };
        LoadLevel(money, false,
                  {bonus("Fabrics Bonus", 780, "FabricsSpeedBonus",
                         {{"_fabricUpgraders", {{{"ref", 721}}}},
                          {"_fabrics", {{{"ref", 701}}}},
                          {"_speedModifier", 2}}),
                   bonus("Player Bonus", 782, "PlayerSpeedBonus",
                         {{"_playerUpgrader", {{"ref", 751}}}, {"_speedModifier", 1.5}}),
                   bonus("Workers Bonus", 784, "WorkersSpeedBonus",
                         {{"_fabricUpgraders", {{{"ref", 721}}}},
                          {"_workers", {{{"ref", 711}}, {{"ref", 791}}}},
                          {"_speedModifier", 1.5}}),
                   {{"name", "Helper"}, {"id", 790}, {"components", {{{"type", "FakeWorker"}, {"id", 791}}}}},
                   {{"name", "Bonus Zone"},
                    {"id", 792},
                    {"active", false},
                    {"components", {{{"type", "PlayerStandingActivationZone"}, {"id", 793}}}}},
                   {{"name", "Bonus Points"},
                    {"id", 794},
                    {"components", {{{"type", "AvailablePositions"}, {"id", 795}}}}}});
    }
    BaseBonus& Bonus(const std::string& name) { return Get<BaseBonus>(name); }
    float PlayerSpeed() { return Get<engine::NavMeshAgent>("Player").Speed(); }

    static constexpr float DURATION = 10;
};

TEST_F(SpeedBonusTest, TheMachineRunsFasterByTheModifierOfItsLineValueUntilTheEnd) {
    LoadBonuses();
    const float line = Mill().CurrentFabricSpeedValue();
    Bonus("Fabrics Bonus").Activate();
    EXPECT_FLOAT_EQ(Get<BaseFabric>("Mill").Speed(), line * 2);
    StepSeconds(DURATION + 0.1f);
    EXPECT_FLOAT_EQ(Get<BaseFabric>("Mill").Speed(), line);
}

// A second grant while the first runs multiplies again; the end brings the line's speed back.
TEST_F(SpeedBonusTest, ThePlayersSpeedCompoundsAndEndsAtItsLinesSpeed) {
    LoadBonuses();
    const float line = PlayerSpeed();
    Bonus("Player Bonus").Activate();
    EXPECT_FLOAT_EQ(PlayerSpeed(), line * 1.5f);
    StepSeconds(5);
    Bonus("Player Bonus").Activate();
    EXPECT_FLOAT_EQ(PlayerSpeed(), line * 2.25f);
    StepSeconds(DURATION + 0.1f);
    EXPECT_FLOAT_EQ(PlayerSpeed(), line);
    EXPECT_FALSE(Bonus("Player Bonus").InProgress());
}

// The assistant's upgrader is switched off by the end and the helper has none: each still gets
// its own speed back.
TEST_F(SpeedBonusTest, EveryWorkerSpedUpGetsItsOwnSpeedBack) {
    LoadBonuses(HIRE_COST);
    Mill().TryCreateAssistant();
    RunShow();
    auto& assistant = Get<FakeWorker>("Assistant");
    auto& helper = Get<FakeWorker>("Helper");
    helper.UpgradeSpeed(2);
    const float line = assistant.speeds.back();
    Bonus("Workers Bonus").Activate();
    EXPECT_FLOAT_EQ(assistant.speeds.back(), line * 1.5f);
    EXPECT_FLOAT_EQ(helper.speeds.back(), 3);
    Object("Mill Upgrader").SetActive(false);
    StepSeconds(DURATION + 0.1f);
    EXPECT_FLOAT_EQ(assistant.speeds.back(), line);
    EXPECT_FLOAT_EQ(helper.speeds.back(), 2);
}

TEST_F(SpeedBonusTest, AWorkerNotAtWorkIsLeftAlone) {
    LoadBonuses();
    const std::vector<float> before = Get<FakeWorker>("Assistant").speeds;
    Bonus("Workers Bonus").Activate();
    StepSeconds(DURATION + 0.1f);
    EXPECT_EQ(Get<FakeWorker>("Assistant").speeds, before) << "not hired, so switched off";
}

} // namespace
