/*
 * Plays the first level frame by frame in a test engine and checks what a player would find:
 * walking, cameras, menus, production, shelves, staff, upgrades, the delivery car and the thief.
 * The base fixture writes saves if asked, loads the scene, and then hands the tests one engine,
 * one scene pointer and one scripted finger to share. Tests find objects by their scene names,
 * move the player by stick or by warping, step frames, and read components back. Types, modules
 * and saves have to be in place before the scene loads. Two content tests stand apart from the
 * fixtures and look through the asset files and the built levels.
 */
#include "engine/assets/BuildList.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/inject/Composer.h"
#include "engine/inject/Composition.h"
#include "engine/inject/Container.h"
#include "engine/media/Animator.h"
#include "engine/media/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/WorldShape.h"
#include "engine/services/AdMediation.h"
#include "engine/ui/Button.h"
#include "engine/ui/JoystickDriver.h"
#include "engine/ui/ScreenJoystick.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/customers/CarConsumer.h"
#include "game/customers/Order.h"
#include "game/customers/Thief.h"
#include "game/foundation/Animations/UINotificationAnimation.h"
#include "game/foundation/Camera/DirectCamera.h"
#include "game/foundation/SaveSystem/Saver.h"
#include "game/goods/PoolLedger.h"
#include "game/goods/fabrics/BaseFabric.h"
#include "game/goods/gatherers/AssistantGatherer.h"
#include "game/goods/gatherers/HumanGatherer.h"
#include "game/goods/gatherers/PlayerGatherer.h"
#include "game/goods/movement/PlayerMover.h"
#include "game/goods/registries/AvailableShelfs.h"
#include "game/goods/storages/CarLoader.h"
#include "game/goods/storages/MoneyStorage.h"
#include "game/goods/storages/ResourceLoader.h"
#include "game/goods/storages/ShelfStorage.h"
#include "game/goods/storages/Storage.h"
#include "game/goods/zones/ChangeCameraZone.h"
#include "game/interface/Options.h"
#include "game/interface/UIMenu.h"
#include "game/interface/ads/AdsPlacement.h"
#include "game/interface/upgrades/UpgradePlate.h"
#include "game/interface/upgrades/UpgradePlateSorter.h"
#include "game/progression/RewardSpawner.h"
#include "game/progression/bonus/ButtonMoneyBonuses.h"
#include "game/progression/experience/Experience.h"
#include "game/progression/places/BuildPlace.h"
#include "game/progression/places/BuyBlockPlace.h"
#include "game/progression/upgrades/FabricUpgrader.h"
#include "game/progression/upgrades/PlayerUpgrader.h"
#include "game/progression/upgrades/ShelfStorageUpgrader.h"
#include "game/staff/Cashier.h"
#include "support/SceneObjects.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using ::testing::IsEmpty;

// The first level of the game's build, set up as the game sets up its engine, its stick held by a
// scripted finger; 60 frames a second. Its build places were all paid in an earlier run, so every
// machine and shelf stands.
class Level1Test : public ::testing::Test {
  protected:
    // The plain fixture is the finished farm. A derived fixture passes false to the other
    // constructor to begin without saves.
    Level1Test() : Level1Test(true) {}
    explicit Level1Test(bool placesBought) {
        // Types and modules come before the load, because the level file names its components by
        // type. Reload repeats the same steps after a restart.
        RegisterGameTypes(_engine->Types());
        _engine->Module<engine::Composition>();
        _engine->Module<engine::NavWorld>();
        // The saves have to exist before the scene loads, since the level starts up from what they
        // hold. Written later, the places would still stand unpaid in this run.
        if (placesBought) {
            SaveEveryPlaceBought();
        }
        _scene = _engine->Scenes().LoadSceneNow(1);
        // The driver is built on the loaded scene's joystick component, so it can't be made with
        // the other members and waits in an optional until now.
        _finger.emplace(Get<engine::ScreenJoystick>("Joystick"));
        _finger->SetRest({240, 200});
    }
    engine::GameObject& Object(const std::string& name) const { return ObjectNamed(_scene, name); }
    template <class T> T& Get(const std::string& name) const { return ComponentNamed<T>(_scene, name); }
    // Tilts the stick anew before each frame; two seconds make 120 frames. The stick is let go
    // after the last step, so a test that wants to see the player at rest has to step on.
    void Walk(engine::Vector2 tilt, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            _finger->Tilt(tilt);
            _engine.Step();
        }
        _finger->Release();
    }
    // The player steps into a place and stands there long enough to pay it in full.
    void StandIn(const std::string& place) {
        // Warping skips the walk, so the time below goes into paying and building: 8 * 60 is 480
        // frames.
        Get<engine::NavMeshAgent>("Player").Warp(Object(place).GetTransform().Position());
        _engine.Step(8 * 60);
    }
    // Gives a name even when no camera is live, so a failed comparison prints "(none)" and no null
    // pointer is followed.
    std::string LiveCamera() {
        engine::VirtualCamera* live = _engine->Module<engine::CameraBrain>().LiveCamera();
        return live ? live->GetGameObject().Name() : "(none)";
    }
    // The game quit and started again on its saves.
    void Reload() {
        // The restart leaves the old scene behind, so the set-up of the constructor is repeated,
        // without writing saves again. References fetched before this call belong to the old
        // scene: callers look their objects up afresh afterwards. The closing step gives the new
        // scene its first frame.
        _engine.Restart();
        RegisterGameTypes(_engine->Types());
        _engine->Module<engine::Composition>();
        _engine->Module<engine::NavWorld>();
        _scene = _engine->Scenes().LoadSceneNow(1);
        _engine.Step();
    }
    // Expectations, not assertions, so one run reports all three kinds of log entry. Tests call it
    // last, when everything they set going has had its chance to complain.
    void ExpectACleanLog() const {
        EXPECT_THAT(_engine.LogOf(engine::LogKind::Warning), IsEmpty());
        EXPECT_THAT(_engine.LogOf(engine::LogKind::Error), IsEmpty());
        EXPECT_THAT(_engine.LogOf(engine::LogKind::Exception), IsEmpty());
    }

    // Declared before the scene pointer and the finger. Members are destroyed in reverse order, so
    // the finger goes while the engine and its joystick are still there.
    TestEngine _engine{{engine::ReadBuildList(TYCOON_ASSET_DIR), 1, TYCOON_ASSET_DIR}};
    engine::Scene* _scene = nullptr;
    std::optional<engine::JoystickDriver> _finger;

  private:
    // The saves a run leaves that paid every build place of the level file and went through its
    // quest chain, gathering every reward.
    static void SaveEveryPlaceBought() {
        // Reads the level file directly, because this runs before any scene is loaded. Places and
        // quest parts are found in the file itself, so one added to the level is saved as finished
        // with no change here.
        const nlohmann::json level =
            nlohmann::json::parse(std::ifstream(std::string(TYCOON_ASSET_DIR) + "/scenes/Level1.json"));
        SaveFinished(level["objects"], level["name"].get<std::string>());
    }
    // Walks the object tree and writes a record for each finished thing under the key the game
    // reads it by. An object with id 12 in the scene "Level1" gives "12Level1" for a place and
    // "12TutorialPartLevel1" for a quest part, while a quest goes by its object name alone. A key
    // that differs by one character would leave the thing unfinished.
    static void SaveFinished(const nlohmann::json& objects, const std::string& scene) {
        for (const nlohmann::json& object : objects) {
            std::string id = std::to_string(object["id"].get<int>());
            // An object without components yields an empty array here, so it is passed over and
            // its children are still visited.
            for (const nlohmann::json& component : object.value("components", nlohmann::json::array())) {
                std::string type = component["type"];
                if (type == "BuildPlace" || type == "BuyBlockPlace") {
                    BuyPlaceModel bought;
                    // Just the start price is copied from the level. The model's other fields keep
                    // their defaults, and a record in that state counts as a place paid in full.
                    bought._startCost = component["fields"]["_model"]["_startCost"];
                    SaveSystem::Saver::SaveAsync(bought, id + scene);
                } else if (type == "Quest") {
                    TutorialModel over;
                    over._isComplete = true;
                    SaveSystem::Saver::SaveAsync(over, object["name"].get<std::string>());
                } else if (type.ends_with("TutorialPart")) {
                    // Matching the end of the type name takes in each kind of quest part, whatever
                    // stands before the suffix. Marking the reward as gathered keeps a finished
                    // part from still having one to give.
                    TutorialPartModel done{};
                    done._complitePart = 1.1f;
                    done._rewardGathered = true;
                    SaveSystem::Saver::SaveAsync(done, id + "TutorialPart" + scene);
                }
            }
            // Children belong to the same scene and use its name in their keys. An object with no
            // children passes an empty array, which ends the recursion.
            SaveFinished(object.value("children", nlohmann::json::array()), scene);
        }
    }
};

// A new game: three parts of the farm wait behind build places, and the wallet holds their first
// price and a little more.
class Level1NewGameTest : public Level1Test {
  protected:
    // Passing false leaves the saves unwritten, so the build places ask their full price and their
    // buildings start switched off.
    Level1NewGameTest() : Level1Test(false) {}
};

// Gives the player exactly the price of each place in turn and stands there until it is built. The
// wallet must end where it began, which shows that each place took its price and no more.
TEST_F(Level1NewGameTest, TheMillTheBreadShelfAndTheBakeryAreBoughtInTurn) {
    _engine.Step();
    struct Place {
        const char* place;
        std::vector<const char*> built;
        int price;
        int coin;
    };
    // Each row holds the place, the objects it switches on, its full price and the expected
    // CostPerMoney. Measured in that last number, the prices come to 20, 20 and 25 units.
    const Place places[] = {{"Mill Place", {"Mill", "Wheat Loader"}, 20, 1},
                            {"Bread Shelf Place", {"Bread Shelf Group"}, 60, 3},
                            {"Bakery Place", {"Bakery", "Flour Loader"}, 150, 6}};
    auto& wallet = Get<PlayerGatherer>("Player");
    EXPECT_EQ(static_cast<int>(wallet.Money()), 30);
    // This pass runs before any money is spent, so it sees all three places at full price and
    // their parts still off.
    for (const Place& p : places) {
        auto& place = Get<BuildPlace>(p.place);
        EXPECT_EQ(static_cast<int>(place.Cost()), p.price) << p.place;
        EXPECT_EQ(static_cast<int>(place.CostPerMoney()), p.coin) << p.place;
        for (const char* part : p.built) {
            EXPECT_FALSE(Object(part).ActiveSelf()) << part;
        }
    }
    auto& agent = Get<engine::NavMeshAgent>("Player");
    for (const Place& p : places) {
        // Paying a negative amount adds money. For the mill the wallet goes from 30 to 50, the
        // place takes 20, and 30 are left for the next round.
        wallet.Pay(-p.price);
        agent.Warp(Object(p.place).GetTransform().Position());
        // The camera shows each building before it grows, after the quest's show of its first step.
        _engine.Step(12 * 60);
        EXPECT_EQ(static_cast<int>(Get<BuildPlace>(p.place).Cost()), 0) << p.place;
        for (const char* part : p.built) {
            EXPECT_TRUE(Object(part).ActiveSelf()) << part;
        }
    }
    EXPECT_EQ(static_cast<int>(wallet.Money()), 30);
    ExpectACleanLog();
}

// Walks a square of four two-second legs, so the moves cancel out and the lap can be checked by
// its end point. The harvest is checked only by lower bounds, since the exact number of plants
// touched depends on the path.
TEST_F(Level1Test, ThePlayerWalksThroughTheFieldsAndCarriesWhatItHarvests) {
    ASSERT_EQ(_scene->Name(), "Level1");
    engine::Transform& player = Object("Player").GetTransform();
    const engine::Vector3 start = player.Position();
    Walk({0, 1}, 2);
    EXPECT_GT(player.Position().z, Object("Wheat Field").GetTransform().Position().z)
        << "the stick's up walks away from the camera, across the wheat";
    Walk({1, 0}, 2);
    Walk({0, -1}, 2);
    Walk({-1, 0}, 2);
    const GathererObjectsStack& pile = Get<HumanGatherer>("Player").Stack();
    EXPECT_GE(pile.GetCountOf(ConsumableType::Wheat), 1);
    EXPECT_GE(pile.GetCountOf(ConsumableType::Corn), 1);
    EXPECT_LT(engine::Vector3::Distance(player.Position(), start), 2) << "the lap ends near where it began";
    // Ten seconds is five times a leg of the lap, long enough to press against the wall instead of
    // stopping short of it.
    Walk({0, -1}, 10);
    // The bound works out at -14: the wall's -14.5 and half a unit that the player's centre has to
    // keep from it.
    EXPECT_GT(player.Position().z, -14.5f + 0.5f) << "the south wall holds the player in";
    ExpectACleanLog();
}

TEST_F(Level1Test, TheCameraFollowsThePlayerAndTheFieldsButtonShowsTheFields) {
    _engine.Step(60);
    EXPECT_EQ(LiveCamera(), "Follow Camera");
    engine::Transform& camera = Object("Main Camera").GetTransform();
    engine::Transform& player = Object("Player").GetTransform();
    Walk({1, 0}, 2);
    // One second at rest lets the camera catch up, so the offset is measured without the lag of
    // the walk.
    _engine.Step(60);
    // Taken from player to camera: x near zero means no sideways drift, a large y means height,
    // and a negative z puts the camera on the south side.
    engine::Vector3 offset = camera.Position() - player.Position();
    EXPECT_NEAR(offset.x, 0, 0.05f);
    EXPECT_GT(offset.y, 5) << "the camera looks down on the player";
    EXPECT_LT(offset.z, -5) << "from behind";

    Get<engine::Button>("Fields Button").Click();
    // A second and a half is enough for the switch to the shot and still short of its end. The
    // five seconds further down outlast the shot.
    _engine.Step(90);
    EXPECT_EQ(LiveCamera(), "Fields Shot");
    _engine.Step(60 * 5);
    EXPECT_EQ(LiveCamera(), "Follow Camera") << "the shot hands the view back";
    ExpectACleanLog();
}

TEST_F(Level1Test, TheHudsButtonsOpenTheOptionsSwitchTheMusicChangeTabsAndCloseThePanel) {
    _engine.Step();
    // Compares addresses: the menu that game code gets by injection has to be the very one on the
    // screen, or opening and closing it from code would act on another object.
    EXPECT_EQ(&engine::ContainerOf(Object("Player"))->Resolve<UIMenu>(), &Get<UIMenu>("HUD Menu"));
    EXPECT_EQ(Get<engine::Text>("Quest Label").GetText(), "7/7") << "the quest bar counts the chain's steps";
    EXPECT_FALSE(Object("Bonus Popup").ActiveInHierarchy());
    EXPECT_FALSE(Object("Options Panel").ActiveInHierarchy());
    // These hang directly under the screen and not under the menu, so closing the menu can't hide
    // them. The check on the joystick near the end of the test depends on it.
    for (const char* outside : {"Money", "Joystick", "Quest Bar"}) {
        EXPECT_EQ(Object(outside).GetTransform().Parent(), &Object("Screen").GetTransform()) << outside;
    }

    Get<engine::Button>("Options").Click();
    EXPECT_TRUE(Object("Options Panel").ActiveInHierarchy());
    EXPECT_TRUE(Object("Settings Page").ActiveInHierarchy());
    EXPECT_FALSE(Object("Controls Page").ActiveInHierarchy());
    _engine.Step(30);
    EXPECT_TRUE(Get<engine::Animator>("Vibration Toggle").GetBool(Options::OPEN_PARAMETER));

    Get<engine::Button>("Music Toggle").Click();
    // The fallback given here is 1, so reading 0 proves that the click wrote the setting; a
    // missing entry would fail the check.
    EXPECT_EQ(_engine->Prefs().GetInt("Music", 1), 0);
    // The setting changes at the click, but the volume falls over time, so half a second passes
    // before it is read.
    _engine.Step(30);
    EXPECT_FLOAT_EQ(Get<engine::AudioSource>("Music").Volume(), 0) << "the music fades out";

    Get<engine::Button>("Controls Tab Button").Click();
    EXPECT_TRUE(Object("Controls Page").ActiveInHierarchy());
    EXPECT_FALSE(Object("Settings Page").ActiveInHierarchy());
    Get<engine::Button>("Options Close").Click();
    EXPECT_FALSE(Object("Options Panel").ActiveInHierarchy());

    Get<UIMenu>("HUD Menu").Close();
    EXPECT_FALSE(Object("Options").ActiveInHierarchy());
    EXPECT_TRUE(Object("Joystick").ActiveInHierarchy()) << "the stick stays outside the menu";
    Get<UIMenu>("HUD Menu").Open();
    EXPECT_TRUE(Object("Options").ActiveInHierarchy());
    ExpectACleanLog();
}

// Spawns a reward, looks at the flying objects one frame later, then lets them land. The sum is
// checked at the end, when no object is left in flight.
TEST_F(Level1Test, ARewardFliesFromTheScreensCentreIntoTheMoneyCounterAndIsPaidInFull) {
    _engine.Step();
    auto& wallet = Get<PlayerGatherer>("Player");
    const int before = static_cast<int>(wallet.Money());
    auto& rewards = engine::ContainerOf(*_scene->FindByName("Context"))->Resolve<RewardSpawner>();
    // The amount is no multiple of the ten objects that fly, so anything lost in dividing 25 among
    // them would show in the final sum.
    rewards.SpawnReward(25, 1);
    _engine.Step();
    // A reference to the live list of children, not a copy, so the same name can be used below to
    // see that it has emptied.
    const auto& flying = Object("Flying Money").GetTransform().Children();
    // Asserted and not just expected, because the next lines take the first element, which an
    // empty list doesn't have.
    ASSERT_EQ(flying.size(), 10u);
    EXPECT_EQ(flying.front()->Position(), Object("Reward Start").GetTransform().Position());
    EXPECT_TRUE(flying.front()->GetGameObject().ActiveInHierarchy()) << "drawn over the screen";
    for (int i = 0; i < 120; ++i) {
        _engine.Step();
    }
    EXPECT_EQ(static_cast<int>(wallet.Money()), before + 25);
    EXPECT_TRUE(flying.empty());
    ExpectACleanLog();
}

TEST_F(Level1Test, StandingByTheBarnHandsTheViewToTheBarnCameraUntilThePlayerLeaves) {
    _engine.Step(60);
    auto& zone = Get<ChangeCameraZone>("Barn Zone");
    Walk({-1, 0}, 2);
    // Walks up until the zone notices the player, for at most 300 frames, so a zone that is never
    // reached fails the assertion below and doesn't hang the test.
    for (int frame = 0; frame < 5 * 60 && !zone.IsEntered(); ++frame) {
        _finger->Tilt({0, 1});
        _engine.Step();
    }
    _finger->Release();
    ASSERT_TRUE(zone.IsEntered()) << "the walk north from the barn's corner reaches the zone";
    // Stopped before the blend ends, the steering would stay turned off the view for good.
    EXPECT_FLOAT_EQ(zone.ChangeRelativeTime(), _engine->Module<engine::CameraBrain>().BlendTime());
    _engine.Step(120);
    EXPECT_EQ(LiveCamera(), "Barn Camera");

    // Two seconds back south are enough to leave the zone. The 120 frames after it give the blend
    // time to return to the follow camera.
    Walk({0, -1}, 2);
    EXPECT_FALSE(zone.IsEntered());
    _engine.Step(120);
    EXPECT_EQ(LiveCamera(), "Follow Camera");
    ExpectACleanLog();
}

// Feeds the loader twice with eight wheat while the player stays on it. The first load fits and
// shows the pace, the second overfills it: 8 + 8 is 16, 12 go in and 4 stay in hand.
TEST_F(Level1Test, TheWheatLoaderTakesAnItemATickUpToTwelveAndWhatItRefusesStaysInHand) {
    _engine.Step();
    // The mill is kept shut, so only the loader takes wheat.
    Get<BaseFabric>("Mill").SetIsBlocked(true);
    auto& loader = Get<ResourceLoader>("Wheat Loader");
    auto& player = Get<PlayerGatherer>("Player");
    auto& wheat = engine::ContainerOf(Object("Player"))->Resolve<engine::PooledFactory<CarriedWheat>>();
    // The ledger starts watching before the first wheat is created, so it knows of each one that
    // the test takes from the pool.
    PoolLedger ledger;
    ledger.Watch(wheat);
    // A failed assertion inside the lambda leaves only the lambda; the test itself goes on.
    auto carry = [&](int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(player.Gather(wheat.Create()));
        }
    };
    carry(8);
    Get<engine::NavMeshAgent>("Player").Warp(loader.GetTransform().Position());
    std::vector<int> counts;
    // Samples the count after each frame and keeps it when it differs from the last one kept. Two
    // items taken in one frame would leave a gap, such as 3 followed by 5. The leading 0 also
    // means that nothing is taken in the first frame.
    for (int frame = 0; frame < 120; ++frame) {
        _engine.Step();
        if (counts.empty() || counts.back() != loader.Count()) {
            counts.push_back(loader.Count());
        }
    }
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8})) << "one item at a time";
    // The player hasn't moved off the loader, so this second load is taken without another warp.
    carry(8);
    _engine.Step(120);
    EXPECT_EQ(loader.Count(), 12);
    EXPECT_EQ(player.Stack().Count(), 4) << "the full loader leaves the rest in hand";
    EXPECT_EQ(Get<engine::Text>("Wheat Loader Count").GetText(), "12/12");
    // Gathers the stacks where a wheat may lie: the player's, the loader's and those of the flour
    // storage. With 12 in the loader and 4 in hand, all 16 are found and none is unaccounted for.
    std::vector<const CarriedObjectsStack*> holders{&player.Stack()};
    for (BaseStorage* storage : std::vector<BaseStorage*>{&loader, &Get<Storage>("Flour Storage")}) {
        for (const CarriedObjectsStack* stack : storage->Stacks()) {
            holders.push_back(stack);
        }
    }
    EXPECT_EQ(ledger.Unaccounted(holders), 0) << "every wheat taken from the pool lies somewhere";
    ExpectACleanLog();
}

// The avatar stands at each place of the chain in turn, as a player would walk there.
class Level1ChainTest : public Level1Test {
  protected:
    // The player warps there and stays for the given time, which is cut down to whole frames.
    // Nothing is stepped after that, so a later check sees the state at the moment the time runs
    // out.
    void StandAt(const std::string& place, float seconds) {
        Get<engine::NavMeshAgent>("Player").Warp(Object(place).GetTransform().Position());
        _engine.Step(static_cast<int>(seconds * 60));
    }
    // Resolves the pool from the player's own container, so goods made by a test come from the
    // same source as those the level hands out.
    template <class T> engine::PooledFactory<T>& Factory() {
        return engine::ContainerOf(Object("Player"))->Resolve<engine::PooledFactory<T>>();
    }
    PlayerGatherer& Player() { return Get<PlayerGatherer>("Player"); }
};

// Follows wheat through the mill, carries the flour over and then blocks the bakery by filling its
// output. Between the stages the player waits at the spawn point, away from the storages, so that
// goods aren't picked up while they are counted.
TEST_F(Level1ChainTest, WheatBecomesFlourAndBreadAndAFullBakeryWaitsUntilItsBreadIsTaken) {
    _engine.Step();
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(Player().Gather(Factory<CarriedWheat>().Create()));
    }
    StandAt("Wheat Loader", 3);
    EXPECT_TRUE(Get<BaseFabric>("Mill").IsActive()) << "the first wheat put in starts the mill";
    // Eight wheat at 4 s each need 32 s, so 35 s leave a little to spare.
    StandAt("Spawn Point", 35);
    EXPECT_EQ(Get<ResourceLoader>("Wheat Loader").Count(), 0);
    EXPECT_EQ(Get<Storage>("Flour Storage").Count(), 8) << "one flour for each wheat, 4 s each";

    auto& bread = Get<Storage>("Bread Storage");
    // Fills the output by hand before any flour arrives, so the bakery has no room from the start.
    // The loop asks the storage itself and doesn't rely on a fixed capacity.
    while (!bread.IsFull()) {
        ASSERT_TRUE(bread.PushObjectInTime(Factory<CarriedBread>().Create()));
    }
    StandAt("Flour Storage", 3);
    EXPECT_EQ(Player().Stack().GetCountOf(ConsumableType::Flour), 8);
    StandAt("Flour Loader", 3);
    auto& flour = Get<ResourceLoader>("Flour Loader");
    EXPECT_EQ(flour.Count(), 8);
    // The loader has to keep all eight for ten seconds; a bakery that took flour with its output
    // full would lower the count here.
    StandAt("Spawn Point", 10);
    EXPECT_EQ(flour.Count(), 8) << "with no room for bread the bakery waits";
    EXPECT_FALSE(Get<BaseFabric>("Bakery").IsActive());

    StandAt("Bread Storage", 1);
    EXPECT_GT(Player().Stack().GetCountOf(ConsumableType::Bread), 0);
    StandAt("Spawn Point", 20);
    EXPECT_LT(flour.Count(), 8) << "taking bread away lets the bakery go on";
    // The storage was full with 16, so taking some leaves 16 minus what is in hand. With 6 carried
    // that is 10, and a count of 11 or more proves that new bread was baked. The stack holds only
    // bread here, as all the flour went into the loader.
    EXPECT_GT(bread.Count(), 16 - Player().Stack().Count());
    ExpectACleanLog();
}

// Raises the pile from 6 coins to 60, collects it and reloads. It also shows the two counts apart:
// GetCount is the objects on view, Count the units they stand for.
TEST_F(Level1ChainTest, ThePlayerEmptiesTheMoneyPileIntoTheWalletAndTheMoneyOutlastsAReload) {
    _engine.Step();
    auto& pile = Get<MoneyStorage>("Money Pile");
    EXPECT_EQ(pile.GetCount(), 6);
    for (int i = 0; i < 54; ++i) {
        ASSERT_TRUE(pile.PushObject(Factory<CarriedMoney>().Create(), 1, 0.0001f));
    }
    EXPECT_EQ(pile.GetCount(), 50) << "the last ten folded into the top coins";
    EXPECT_EQ(pile.Count(), 60);
    // Read after the pushes and before the player steps on the pile, so the difference is just
    // what the pile pays.
    const int before = static_cast<int>(Player().Money());
    StandAt("Money Pile", 2);
    EXPECT_TRUE(pile.IsEmpty());
    // The saved number has to drop along with the visible pile, or the reload below would bring
    // back coins that the wallet already holds.
    EXPECT_EQ(pile.SavedCount(), 0);
    EXPECT_EQ(static_cast<int>(Player().Money()), before + 300) << "sixty coins of 5";
    StandAt("Spawn Point", 2);
    Reload();
    EXPECT_EQ(static_cast<int>(Player().Money()), before + 300);
    EXPECT_TRUE(Get<MoneyStorage>("Money Pile").IsEmpty()) << "the taken coins stay taken";
    ExpectACleanLog();
}

// Checks for both shelves how they are registered, where they stand and how their lists and queues
// are set up. The queue is tested by geometry: a box the size of a customer is put on each pose
// and compared with the shelf's trigger.
TEST_F(Level1ChainTest, TheShelvesEastOfTheBakeryEachHaveALineWhoseHeadOnlyStandsAtTheShelf) {
    _engine.Step();
    engine::Container& container = *engine::ContainerOf(Object("Player"));
    const float bakeryX = Object("Bakery").GetTransform().Position().x;
    for (auto [name, good] :
         {std::pair{"Corn Shelf", ConsumableType::Corn}, {"Bread Shelf", ConsumableType::Bread}}) {
        auto& shelf = Get<BaseShelfStorage>(name);
        // The registry has to give back this very shelf for its good; the comparison is by
        // address.
        EXPECT_EQ(container.Resolve<AvailableShelfs>().Of(good), &shelf) << name;
        EXPECT_EQ(shelf.MaxCount(), 4) << name;
        EXPECT_GT(shelf.GetTransform().Position().x, bakeryX) << name;
        for (BaseStorage* list : {static_cast<BaseStorage*>(shelf.CustomersList()),
                                  static_cast<BaseStorage*>(shelf.StockersList())}) {
            ASSERT_NE(list, nullptr) << name;
            // Without a collider nobody can set off a list by walking into it, so goods change
            // hands through the shelf's own trigger.
            EXPECT_EQ(list->GetComponent<engine::Collider>(), nullptr) << name << ": a list has no trigger";
            EXPECT_EQ(list->GetConsumableType(), good) << name;
        }
        const auto& loaders = container.Resolve<AvailableStorages<ResourceLoader>>().Available();
        EXPECT_EQ(std::count(loaders.begin(), loaders.end(), shelf.StockersList()), 0)
            << name << ": workers stock the shelf itself, not its list";
        ASSERT_NE(shelf.Queue(), nullptr) << name;
        const auto& poses = shelf.Queue()->QueuePoses();
        // One pose for each of the four items a shelf holds. Asserted, because the loop below
        // tells the head of the line by its index.
        ASSERT_EQ(poses.size(), 4u) << name;
        engine::WorldShape trigger;
        shelf.GetComponent<engine::BoxCollider>()->ComputeShape(trigger);
        for (std::size_t i = 0; i < poses.size(); ++i) {
            const engine::Vector3 at = poses[i]->Position();
            // The box is centred 0.9 above the pose, which is its half height, so it stands on the
            // floor and not half inside it.
            const auto customer =
                engine::WorldShape::Upright(at + engine::Vector3{0, 0.9f, 0}, {0.4f, 0.9f, 0.4f});
            // Must be true for pose 0 and false for poses 1 to 3. If a later pose touched the
            // trigger, a customer still waiting would count as standing at the shelf.
            EXPECT_EQ(engine::Overlaps(trigger, customer), i == 0) << name << " pose " << i;
        }
    }
    // A shared queue would pass the checks above for both shelves, so the two are compared here.
    EXPECT_NE(Get<BaseShelfStorage>("Corn Shelf").Queue(), Get<BaseShelfStorage>("Bread Shelf").Queue());
    ExpectACleanLog();
}

// Six corn are offered to a shelf for four, so two stay in hand. They are still carried to the
// bread shelf, which shows that a shelf picks out its own good from a mixed stack.
TEST_F(Level1ChainTest, ThePlayerStocksEachShelfUpToFourAndKeepsTheRest) {
    _engine.Step();
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(Player().Gather(Factory<CarriedCorn>().Create()));
    }
    StandAt("Corn Shelf", 2);
    EXPECT_EQ(Get<BaseShelfStorage>("Corn Shelf").Count(), 4);
    EXPECT_EQ(Player().Stack().GetCountOf(ConsumableType::Corn), 2);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Player().Gather(Factory<CarriedBread>().Create()));
    }
    StandAt("Bread Shelf", 2);
    EXPECT_EQ(Get<BaseShelfStorage>("Bread Shelf").Count(), 2);
    EXPECT_EQ(Player().Stack().GetCountOf(ConsumableType::Corn), 2) << "the bread shelf takes only bread";
    ExpectACleanLog();
}

// Both hires stand in the level switched off; switched on as their hiring would, the mill's assistant
// harvests the wheat field into the mill's loader and the shop's cashier stocks the corn shelf.
TEST_F(Level1ChainTest, HiredStaffHarvestIntoTheMillAndStockTheShelvesByThemselves) {
    // The first frame runs with both hires still off, so the level has started up before they are
    // switched on.
    _engine.Step();
    EXPECT_FALSE(Object("Mill Assistant").ActiveSelf());
    EXPECT_FALSE(Object("Shop Cashier").ActiveSelf());
    auto& shelf = Get<BaseShelfStorage>("Corn Shelf");
    // Empties the shelf first, so a full one at the end can't be left over from the level's own
    // stock.
    shelf.Clear();
    auto& mill = Get<BaseFabric>("Mill");
    Object("Mill Assistant").SetActive(true);
    Object("Shop Cashier").SetActive(true);
    // Latched once seen. The mill uses up the wheat again, so a single look at the end could find
    // both the mill idle and the loader empty.
    bool milled = false;
    // Looks once a second, for a minute at most, and stops as soon as both jobs are done.
    for (int second = 0; second < 60 && !(milled && shelf.IsFull()); ++second) {
        _engine.Step(60);
        milled = milled || mill.IsActive() || Get<ResourceLoader>("Wheat Loader").Count() > 0;
    }
    EXPECT_TRUE(milled) << "wheat reached the mill";
    EXPECT_TRUE(shelf.IsFull()) << "corn reached the shelf";
    ExpectACleanLog();
}

// Goods piles of our levels stay below the count from which arrivals fold into the top objects, so
// no object standing for several units travels; and a storage whose stacks are made from its
// positions has no standing points, so one that needs them lists its stacks.
TEST(LevelContent, GoodsStacksHoldAtMostFiftyAndMadeStacksComeWithoutStandingPoints) {
    constexpr int VISUAL_LIMIT = 50;
    int storages = 0;
    // Held in a std::function taken by reference, because the lambda calls itself for nested
    // values. The file name is passed down only for the failure messages.
    std::function<void(const nlohmann::json&, const std::string&)> visit = [&](const nlohmann::json& j,
                                                                               const std::string& file) {
        // An object with a "type" and an object of "fields" is taken for a component, wherever it
        // lies in the file.
        if (j.is_object() && j.contains("type") && j.contains("fields") && j["fields"].is_object()) {
            const nlohmann::json& fields = j["fields"];
            const std::string type = j["type"];
            // Money piles are left out, since their coins are meant to fold: 60 coins can lie
            // there as 50 objects.
            if (fields.contains("_stacks") && type != "MoneyStorage") {
                ++storages;
                // A stack that gives no _maxSize counts as 0 here and passes.
                for (const auto& stack : fields["_stacks"]) {
                    EXPECT_LE(stack.value("_maxSize", 0), VISUAL_LIMIT) << file << ": a stack of " << type;
                }
            }
            // Stacks are made from positions when positions are given and the list of stacks is
            // missing or empty. An empty list therefore counts the same as none.
            bool madeStacks = fields.contains("_objectsPositions") &&
                              !fields["_objectsPositions"].is_null() &&
                              (!fields.contains("_stacks") || fields["_stacks"].empty());
            bool standingPoints = fields.contains("_usagePositions") && !fields["_usagePositions"].empty();
            EXPECT_FALSE(madeStacks && standingPoints)
                << file << ": " << type << " makes its stacks and would lose its standing points";
        }
        // Goes down into arrays and objects alike, including the fields of a component just
        // checked, so nested components are reached too.
        if (j.is_structured()) {
            for (const auto& child : j) {
                visit(child, file);
            }
        }
    };
    // Looks only at files lying directly in the two folders. Each has to be valid JSON, because
    // the parser throws on anything else and that fails the test.
    for (const char* folder : {"scenes", "prefabs"}) {
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(TYCOON_ASSET_DIR) / folder)) {
            std::ifstream in(entry.path());
            visit(nlohmann::json::parse(in), entry.path().filename().string());
        }
    }
    // Guards against passing on nothing: if the fields were renamed or the folders were empty, the
    // checks above would never run.
    EXPECT_GE(storages, 2) << "the wheat loader and the flour storage at least";
}

// The HUD's upgrades entry opens the window of plates; a plate of a building not built yet stays
// locked, and lines that would change nothing show their maximum.
TEST_F(Level1NewGameTest, TheUpgradesEntryOpensThePlatesOfThePlayerAndTheBuildings) {
    // The quest chain's opening camera show hides the HUD first.
    _engine.Step(12 * 60);
    EXPECT_FALSE(Object("Upgrades Window").ActiveSelf());
    Get<engine::Button>("Upgrades Entry").Click();
    EXPECT_TRUE(Object("Upgrades Window").ActiveSelf());
    // Names are collected from the children and compared without regard to order, as arranging the
    // plates is the sorter's business.
    std::vector<std::string> plates;
    for (engine::Transform* child : Object("Upgrade Plates").GetTransform().Children()) {
        plates.push_back(child->GetGameObject().Name());
    }
    EXPECT_THAT(plates,
                ::testing::UnorderedElementsAre("Player Plate", "Mill Plate", "Mill Assistant Plate",
                                                "Bread Shelf Plate", "Checkout Plate", "Shop Cashier Plate"));
    for (const char* staff : {"Mill Assistant Plate", "Shop Cashier Plate"}) {
        EXPECT_TRUE(Get<UpgradePlate>(staff).LockState()) << staff << ": nobody is hired yet";
    }
    EXPECT_FALSE(Get<UpgradePlate>("Player Plate").LockState());
    EXPECT_TRUE(Get<UpgradePlate>("Mill Plate").LockState());
    EXPECT_TRUE(Get<UpgradePlate>("Bread Shelf Plate").LockState());
    EXPECT_FALSE(Get<UpgradePlate>("Checkout Plate").LockState());
    EXPECT_TRUE(Object("Checkout Speed Max").ActiveSelf());
    EXPECT_TRUE(Object("Checkout Capacity Max").ActiveSelf());
    // The price of 15 is within the 30 of a new game, which is why the sorter below reports a
    // purchase as available and the mark shows.
    EXPECT_EQ(Get<engine::Text>("Player Speed Price").GetText(),
              std::string(UpgradePanel::MONEY_PREFIX) + "15");
    EXPECT_TRUE(Get<UpgradePlateSorter>("Upgrade Plates").IsAvailable()) << "the wallet's 30 buys a level";
    EXPECT_TRUE(Object("Upgrades Entry Mark").ActiveSelf());
    Get<engine::Button>("Player Speed Buy").Click();
    EXPECT_EQ(Get<engine::NavMeshAgent>("Player").Speed(), 4.4f);
    // Ten seconds let the purchase's camera show finish; only then are the menu and the player's
    // steering expected back.
    _engine.Step(10 * 60);
    EXPECT_TRUE(Object("HUD Menu").ActiveSelf()) << "the HUD is back after the show";
    EXPECT_TRUE(Get<PlayerMover>("Player").Enabled());
    ExpectACleanLog();
}

// Each build gives two points: the mill and the bread shelf reach level 2, which opens the back
// yard's place; its "Level 2" mark shows until then. The yard's own build counts as well.
TEST_F(Level1NewGameTest, TwoBuildsReachLevelTwoAndOpenTheBackYard) {
    _engine.Step();
    auto& yard = Get<BuyBlockPlace>("Back Yard Place");
    EXPECT_TRUE(yard.Blocked());
    EXPECT_TRUE(Object("Back Yard Place Blocked").ActiveSelf());
    EXPECT_EQ(Get<engine::Text>("Back Yard Place Mark").GetText(), "Level 2");
    auto& experience = engine::ContainerOf(Object("Player"))->Resolve<Exp::Experience>();
    auto& wallet = Get<PlayerGatherer>("Player");
    for (const char* place : {"Mill Place", "Bread Shelf Place"}) {
        // Tops up the wallet by whatever the place asks at this moment, so the loop holds no
        // prices of its own.
        wallet.Pay(-static_cast<int>(Get<BuildPlace>(place).Cost()));
        Get<engine::NavMeshAgent>("Player").Warp(Object(place).GetTransform().Position());
        _engine.Step(12 * 60);
    }
    // Two builds at two points each give 4, which is enough for level 2.
    EXPECT_EQ(experience.CurrentValue(), 4);
    EXPECT_EQ(experience.CurrentLevel(), 2);
    EXPECT_FALSE(yard.Blocked());
    EXPECT_FALSE(Object("Back Yard Place Blocked").ActiveSelf());
    // Reaching the level only unblocks the place. The yard itself stays off until it is paid for.
    EXPECT_FALSE(Object("Back Yard").ActiveSelf());
    // Together with the 30 left from the start this makes 150, enough to bring the yard's cost to
    // zero.
    wallet.Pay(-120);
    Get<engine::NavMeshAgent>("Player").Warp(Object("Back Yard Place").GetTransform().Position());
    _engine.Step(12 * 60);
    EXPECT_EQ(static_cast<int>(yard.Cost()), 0);
    EXPECT_TRUE(Object("Back Yard").ActiveSelf());
    // The third build adds its two points to the 4 from before.
    EXPECT_EQ(experience.CurrentValue(), 6);
    ExpectACleanLog();
}

// Reaching level 2 opens the level-up window two seconds later and its collect button a second
// after that; collecting pays the level's reward once, and the paid level stays paid after a
// reload.
TEST_F(Level1NewGameTest, LevelTwoOpensTheLevelUpWindowWhoseCollectPaysItsRewardOnce) {
    // The reward expected for level 2, used for the label and for both checks of the wallet.
    constexpr int LEVEL_TWO_REWARD = 50;
    _engine.Step();
    auto& wallet = Get<PlayerGatherer>("Player");
    for (const char* place : {"Mill Place", "Bread Shelf Place"}) {
        wallet.Pay(-static_cast<int>(Get<BuildPlace>(place).Cost()));
        Get<engine::NavMeshAgent>("Player").Warp(Object(place).GetTransform().Position());
        _engine.Step(12 * 60);
    }
    auto& experience = engine::ContainerOf(Object("Player"))->Resolve<Exp::Experience>();
    ASSERT_EQ(experience.CurrentLevel(), 2);
    // No extra wait is needed: the 12 seconds spent at the second place already cover the window's
    // delay and that of its button.
    ASSERT_TRUE(Object("Level Up Window").ActiveSelf());
    EXPECT_EQ(Get<engine::Text>("Level Up Level").GetText(), "2");
    EXPECT_EQ(Get<engine::Text>("Level Up Reward").GetText(), std::to_string(LEVEL_TWO_REWARD));
    ASSERT_TRUE(Object("Level Up Collect").ActiveSelf());
    const int before = static_cast<int>(wallet.Money());
    auto& collect = Get<engine::Button>("Level Up Collect");
    // Two clicks with no frame between them, so the second comes before the window has had a frame
    // to close. The wallet must still grow by 50 and not by 100.
    collect.Click();
    collect.Click();
    _engine.Step(3 * 60);
    EXPECT_FALSE(Object("Level Up Window").ActiveSelf());
    EXPECT_EQ(static_cast<int>(wallet.Money()), before + LEVEL_TWO_REWARD);
    Reload();
    // Four seconds outlast the two-second delay after which the window would open, so its absence
    // means more than that it was too early.
    _engine.Step(4 * 60);
    EXPECT_FALSE(Object("Level Up Window").ActiveSelf()) << "level 2 was paid";
    // The wallet is looked up again, since the reference taken before the reload belongs to the
    // old scene.
    EXPECT_EQ(static_cast<int>(Get<PlayerGatherer>("Player").Money()), before + LEVEL_TWO_REWARD);
    ExpectACleanLog();
}

// The HUD's levels entry opens the list: a plate for each level of the game, the advert doubling off.
TEST_F(Level1Test, TheLevelsEntryOpensAPlateForEachLevel) {
    _engine.Step();
    EXPECT_FALSE(Object("Level Window").ActiveSelf());
    Get<engine::Button>("Levels Entry").Click();
    _engine.Step();
    EXPECT_TRUE(Object("Level Window").ActiveInHierarchy());
    for (int level : {1, 2, 3}) {
        std::string plate = "Level " + std::to_string(level) + " Plate";
        EXPECT_EQ(Get<engine::Text>(plate + " Name").GetText(), "Level " + std::to_string(level));
        // Only the ending is compared, because the number in front depends on the progress made.
        EXPECT_THAT(Get<engine::Text>(plate + " Percent").GetText(), ::testing::EndsWith("% completed"));
        EXPECT_FALSE(Object(plate + " Advert").ActiveInHierarchy()) << plate;
    }
    EXPECT_TRUE(Object("Level 1 Plate Unlocked").ActiveInHierarchy());
    Get<engine::Button>("Level Window Close").Click();
    EXPECT_FALSE(Object("Level Window").ActiveSelf());
    ExpectACleanLog();
}

// Buys a speed level for the mill and checks the state at once, with no frame in between: the
// camera show starts, and the menu and window close, within the click itself. A long wait then
// shows that it all comes back.
TEST_F(Level1Test, AMillPurchaseFliesTheCameraToTheMill) {
    _engine.Step();
    Get<PlayerGatherer>("Player").Pay(-100);
    Get<engine::Button>("Upgrades Entry").Click();
    EXPECT_FALSE(Get<UpgradePlate>("Mill Plate").LockState());
    EXPECT_FALSE(Get<UpgradePlate>("Bread Shelf Plate").LockState());
    // On the finished farm the shelf stands but hasn't been upgraded, so it still has its starting
    // capacity.
    EXPECT_EQ(Get<BaseStorage>("Bread Shelf").MaxCount(), 4) << "the shelf's first capacity level";
    Get<engine::Button>("Mill Speed Buy").Click();
    EXPECT_TRUE(Get<DirectCamera>("Main Camera").InProcess());
    EXPECT_EQ(Get<FabricUpgrader>("Mill Upgrader").CurrentFabricSpeedValue(), 1.2f);
    EXPECT_FALSE(Object("HUD Menu").ActiveSelf());
    EXPECT_FALSE(Object("Upgrades Window").ActiveSelf()) << "the show is not hidden behind the window";
    _engine.Step(30 * 60);
    EXPECT_FALSE(Get<DirectCamera>("Main Camera").InProcess());
    EXPECT_TRUE(Object("HUD Menu").ActiveSelf());
    ExpectACleanLog();
}

// Hiring on the floor by the mill pays once, switches the assistant on and shows its own plate.
TEST_F(Level1Test, TheMillsHiringPlaceHiresItsAssistantOnce) {
    _engine.Step();
    auto& wallet = Get<PlayerGatherer>("Player");
    wallet.Pay(-150);
    // Read after the 150 are added, so both later checks measure the hiring price of 80 alone.
    int before = static_cast<int>(wallet.Money());
    EXPECT_TRUE(Get<UpgradePlate>("Mill Assistant Plate").LockState());
    StandIn("Mill Hiring Place");
    EXPECT_EQ(static_cast<int>(wallet.Money()), before - 80);
    EXPECT_TRUE(Object("Mill Assistant").ActiveSelf());
    EXPECT_FALSE(Get<UpgradePlate>("Mill Assistant Plate").LockState());
    // Standing there for another eight seconds must cost nothing more. At 80 a time, the 70 or
    // more still in the wallet could otherwise go towards a second hire.
    StandIn("Mill Hiring Place");
    EXPECT_EQ(static_cast<int>(wallet.Money()), before - 80);
    // Thirty seconds of the assistant at work, so the check of the log also covers what it does
    // once hired.
    _engine.Step(30 * 60);
    ExpectACleanLog();
}

// Hired by the checkout before the bread shelf and the bakery are built, the shop's cashier
// stocks the corn shelf, and the bread shelf as well once both stand. The emptiest shelf comes first and the
// customers keep emptying the corn shelf, so the player keeps that one stocked meanwhile.
TEST_F(Level1NewGameTest, TheHiredCashierAlsoStocksAShelfBuiltAfterTheHire) {
    // The quest chain's opening camera show hides the HUD first.
    _engine.Step(12 * 60);
    auto& wallet = Get<PlayerGatherer>("Player");
    wallet.Pay(-150);
    int before = static_cast<int>(wallet.Money());
    StandIn("Checkout Hiring Place");
    EXPECT_EQ(static_cast<int>(wallet.Money()), before - 80);
    EXPECT_TRUE(Object("Shop Cashier").ActiveSelf());
    EXPECT_FALSE(Get<UpgradePlate>("Shop Cashier Plate").LockState());
    _engine.Step(5 * 60);
    // The cashier keeps the shelves it can walk to. This count is the base for the second check at
    // the end, which must find one more.
    EXPECT_EQ(Get<Cashier>("Shop Cashier").StoragesWithPath().size(), 1u) << "only the corn shelf stands";

    // Switched on directly instead of being bought, which puts the shelf into the level after the
    // cashier has already started work.
    Object("Bread Shelf Group").SetActive(true);
    Object("Bakery").SetActive(true);
    engine::Container& container = *engine::ContainerOf(Object("Player"));
    // Puts four loaves ready, so the cashier has something to carry without waiting for wheat to
    // pass through the mill and the bakery.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(Get<Storage>("Bread Storage")
                        .PushObjectInTime(container.Resolve<engine::PooledFactory<CarriedBread>>().Create()));
    }
    auto& corn = Get<BaseShelfStorage>("Corn Shelf");
    auto& bread = Get<BaseShelfStorage>("Bread Shelf");
    // Refills the corn shelf before each second, so the bread shelf stays the emptier of the two
    // and is next in line. The loop ends at the first loaf delivered or after a minute.
    for (int second = 0; second < 60 && bread.Count() == 0; ++second) {
        while (!corn.IsFull()) {
            ASSERT_TRUE(
                corn.PushObjectInTime(container.Resolve<engine::PooledFactory<CarriedCorn>>().Create()));
        }
        _engine.Step(60);
    }
    EXPECT_EQ(Get<Cashier>("Shop Cashier").StoragesWithPath().size(), 2u);
    EXPECT_GT(bread.Count(), 0) << "the cashier brought bread to the new shelf";
    ExpectACleanLog();
}

// Upgrade records are keyed by the upgrader's name, some without the scene's: no two upgraders of
// the levels share one. A capacity level is never more than the stacks of what it sizes can show.
TEST(LevelContent, UpgraderNamesAreUniqueAcrossLevelsAndEveryCapacityLevelFitsItsStacks) {
    // The same limit as for the stacks in the test of the asset files, here applied to the values
    // that upgrades can reach.
    static constexpr int MOST = 50;
    TestEngine engine{{engine::ReadBuildList(TYCOON_ASSET_DIR), 1, TYCOON_ASSET_DIR}};
    RegisterGameTypes(engine->Types());
    engine->Module<engine::Composition>();
    engine->Module<engine::NavWorld>();
    // Kept outside the loop over the levels, so a name used in one level is still known when the
    // next is loaded.
    std::set<std::string> names;
    // Each value of the line has to keep to the general limit and, where a storage is given, to
    // what its stacks can hold. Carriers have no storage to compare and pass null.
    auto fits = [](const UpgradeInfo<int>& line, const BaseStorage* storage, const std::string& where) {
        for (int value : line.ValueOnlevels()) {
            EXPECT_LE(value, MOST) << where;
            if (storage) {
                EXPECT_LE(value, storage->GetMaxCount())
                    << where << " in " << storage->GetGameObject().Name();
            }
        }
    };
    // Starts at 1, so the scene at index 0 of the build list is not looked at. One engine loads
    // the levels one after another.
    for (int level = 1; level < static_cast<int>(engine::ReadBuildList(TYCOON_ASSET_DIR).size()); ++level) {
        engine::Scene* scene = engine->Scenes().LoadSceneNow(level);
        for (const auto& object : scene->Objects()) {
            auto* upgrader = object->GetComponent<BaseUpgrader>();
            if (!upgrader) {
                continue;
            }
            const std::string where = scene->Name() + ": " + object->Name();
            // insert reports false when the name is already in the set, which is how a repeat
            // shows up, within a level or across two.
            EXPECT_TRUE(names.insert(object->Name()).second) << where << " is named twice";
            // Picks the capacity line by the kind of upgrader. One that fits none of the four
            // casts still has its name checked above. A fabric's line sizes its output and its
            // inputs alike, so it must fit the smallest of them.
            if (auto* mill = dynamic_cast<FabricUpgrader*>(upgrader)) {
                const UpgradeInfo<int>& line = mill->BuildingInfo().CapacityUpgradeInfo();
                fits(line, mill->Fabric()->OutputStorage(), where);
                for (const auto& input : mill->Fabric()->InputStorageInfos()) {
                    fits(line, input.InputStorage(), where);
                }
            } else if (auto* shelf = dynamic_cast<ShelfStorageUpgrader*>(upgrader)) {
                fits(shelf->BuildingInfo().CapacityUpgradeInfo(), shelf->Storage(), where);
            } else if (auto* worker = dynamic_cast<BaseWorkerUpgrader*>(upgrader)) {
                fits(worker->BuildingInfo().CapacityUpgradeInfo(), nullptr, where);
            } else if (auto* player = dynamic_cast<PlayerUpgrader*>(upgrader)) {
                fits(player->PlayerInfo().CapacityUpgradeInfo(), nullptr, where);
            }
        }
    }
    // Keeps the test from passing on nothing, as it would if no upgrader were found in any level.
    EXPECT_GE(names.size(), 4u) << "the first level has four upgraders";
}

} // namespace

// The delivery car and the thief of the finished farm: the quest chain is over, so nothing but the
// car's and the thief's own shows moves the camera.
class Level1VisitorsTest : public Level1ChainTest {
  protected:
    // Looked up by name on each call, which also finds the car while it is switched off; the tests
    // ask about it before it has arrived.
    CarConsumer& Car() { return Get<CarConsumer>("Delivery Car"); }
    Thief& Robber() { return Get<Thief>("Thief"); }
    // Tests the condition before each frame and once more at the end. If it already holds, no
    // frame is stepped; if the time runs out, the last answer is returned. The condition is called
    // many times, so it has to stand being repeated.
    template <class F> bool StepUntil(F done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && !done(); ++frame) {
            _engine.Step();
        }
        return done();
    }
    // A camera show is over only when the player can steer, the agent can move and the follow
    // camera is live again. Checking one of these alone could let a test walk on too early.
    bool ControlsBack() {
        return Get<PlayerMover>("Player").Enabled() && Get<engine::NavMeshAgent>("Player").Enabled() &&
               LiveCamera() == "Follow Camera";
    }
    // The player walks at `target` by the stick for at most `seconds`, until `done` holds.
    template <class F> bool WalkInto(const engine::Transform& target, F done, float seconds) {
        auto& mover = Get<PlayerMover>("Player");
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && !done(); ++frame) {
            // Both positions are read anew in each frame, so the walk follows a target that moves.
            engine::Vector3 to = target.Position() - Object("Player").GetTransform().Position();
            to.y = 0;
            // Turns the way to the target into a stick tilt by measuring it along the directions
            // in which stick right and stick up steer. If those are +x and +z, a target 3 to the
            // right and 4 ahead gives (3, 4), length 5, and a tilt of (0.6, 0.8).
            engine::Vector2 tilt{engine::Vector3::Dot(to, mover.SteeringDirection({1, 0})),
                                 engine::Vector3::Dot(to, mover.SteeringDirection({0, 1}))};
            // The lower bound keeps the division below from dividing by zero when the player
            // stands exactly on the target.
            const float length = std::max(tilt.Magnitude(), 1e-4f);
            _finger->Tilt({tilt.x / length, tilt.y / length});
            _engine.Step();
        }
        _finger->Release();
        return done();
    }
    // Adds up the lines that ask for this good, so a good spread over two lines is counted in full
    // and one not ordered gives 0.
    int Needed(ConsumableType good) {
        int needed = 0;
        for (const Order* line : Car().Orders()) {
            needed += line->GetConsumableType() == good ? line->Count() : 0;
        }
        return needed;
    }
    // The player picks up the waiting car's order and stands in the bay until it is handed over.
    void CarryTheOrderIn() {
        // Both amounts are read before anything is handed over, as they also set how long to stand
        // in the bay. A failed assertion leaves only this helper, so callers check RewardDue
        // afterwards.
        const int corn = Needed(ConsumableType::Corn);
        const int bread = Needed(ConsumableType::Bread);
        for (int i = 0; i < corn; ++i) {
            ASSERT_TRUE(Player().Gather(Factory<CarriedCorn>().Create()));
        }
        for (int i = 0; i < bread; ++i) {
            ASSERT_TRUE(Player().Gather(Factory<CarriedBread>().Create()));
        }
        // Allows 0.3 s for each item and a second on top: five items give 2.5 s, or 150 frames.
        StandAt("Delivery Bay", 0.3f * static_cast<float>(corn + bread) + 1);
    }
};

// Follows one visit from start to end: the delay, the arrival, the order, the payment and the
// drive away. The times given to StepUntil are upper limits; only the 25 seconds at the start are
// a fixed wait.
TEST_F(Level1VisitorsTest, TheCarDrivesInThroughTheGateAfterItsDelayAndACarriedOrderIsPaidOnce) {
    _engine.Step();
    EXPECT_FALSE(Object("Delivery Car").ActiveSelf());
    _engine.Step(25 * 60);
    EXPECT_FALSE(Object("Delivery Car").ActiveSelf()) << "the first car waits its start delay";
    ASSERT_TRUE(StepUntil([this] { return Car().WaitingForGoods(); }, 30));
    EXPECT_TRUE(Object("Car Deliver Sign").ActiveInHierarchy());
    EXPECT_TRUE(Object("Car Timer").ActiveInHierarchy());
    ASSERT_TRUE(StepUntil([this] { return ControlsBack(); }, 10)) << "the fly-over gives the controls back";
    const engine::Vector3 stop = Object("Car Bay Stop").GetTransform().Position();
    EXPECT_LT((Object("Delivery Car").GetTransform().Position() - stop).Magnitude(), 0.8f)
        << "the car stands at its stop inside the gate";
    const int total = Car().TotalPrice();
    // A corn counts 6 and a bread 15, so an order of two corn and one bread comes to 27.
    EXPECT_EQ(total, Needed(ConsumableType::Corn) * 6 + Needed(ConsumableType::Bread) * 15);
    EXPECT_GT(total, 0);
    CarryTheOrderIn();
    EXPECT_TRUE(Player().Stack().IsEmpty());
    EXPECT_TRUE(Car().RewardDue());
    auto& collect = Get<engine::Button>("Car Collect");
    ASSERT_TRUE(Object("Car Collect").ActiveInHierarchy()) << "the panel shows the collect button";
    const int before = static_cast<int>(Player().Money());
    collect.Click();
    // The second click must add nothing; otherwise the wallet would grow by twice the total.
    collect.Click();
    _engine.Step(3 * 60);
    EXPECT_EQ(static_cast<int>(Player().Money()), before + total) << "paid once";
    EXPECT_FALSE(Object("Car Collect").ActiveInHierarchy());
    ASSERT_TRUE(StepUntil([this] { return !Object("Delivery Car").ActiveSelf(); }, 20))
        << "the car drives out through the gate and parks";
    // The cargo has to be empty again once the car has parked, so that its next visit doesn't
    // begin with old goods.
    EXPECT_EQ(Get<CarLoader>("Car Cargo").Count(), 0);
    ExpectACleanLog();
}

// Beside Collect the car's panel offers the order's reward doubled for an advert: the advert
// watched pays twice the order, and nothing pays it again.
TEST_F(Level1VisitorsTest, TheCarPanelsDoubleButtonShowsAnAdvertAndPaysTwiceTheOrderOnce) {
    _engine.Step();
    ASSERT_TRUE(StepUntil([this] { return Car().WaitingForGoods(); }, 60));
    ASSERT_TRUE(StepUntil([this] { return ControlsBack(); }, 10));
    EXPECT_FALSE(Object("Car Collect Double").ActiveInHierarchy()) << "no offer before the order is in";
    // Read while the order still waits, before the goods are handed over.
    const int total = Car().TotalPrice();
    CarryTheOrderIn();
    ASSERT_TRUE(Car().RewardDue());
    ASSERT_TRUE(Object("Car Collect Double").ActiveInHierarchy());
    auto& bonus = Get<DeliveryMoneyBonus>("Car Collect Double");
    EXPECT_EQ(bonus.GetAdsPlacement(), AdsPlacement::double_car_reward);
    EXPECT_TRUE(Object("Car Collect Double Text").ActiveSelf()) << "an advert is ready: the x2 shows";
    EXPECT_FALSE(Object("Car Collect Double Loading").ActiveSelf());
    auto& ads = _engine->Module<engine::AdMediation>();
    // The display count is taken beforehand and compared as a difference, so adverts shown earlier
    // don't matter.
    const int shown = ads.Displays(engine::AdFormat::Rewarded);
    const int before = static_cast<int>(Player().Money());
    Get<engine::Button>("Car Collect Double").Click();
    _engine.Step(3 * 60);
    EXPECT_EQ(ads.Displays(engine::AdFormat::Rewarded), shown + 1) << "the stand-in showed one advert";
    // Twice the order in all: the doubled reward takes the place of the plain one and isn't added
    // to it, which would make three times.
    EXPECT_EQ(static_cast<int>(Player().Money()), before + 2 * total) << "the order paid twice over";
    EXPECT_FALSE(Object("Car Collect Double").ActiveInHierarchy()) << "the panel closed";
    // Tries both ways to a second payment after the panel has closed: the plain collect button,
    // and the bonus called directly without its button.
    Get<engine::Button>("Car Collect").Click();
    bonus.Activate();
    _engine.Step(3 * 60);
    EXPECT_EQ(static_cast<int>(Player().Money()), before + 2 * total) << "a second reward pays nothing";
    ASSERT_TRUE(StepUntil([this] { return !Object("Delivery Car").ActiveSelf(); }, 20));
    ExpectACleanLog();
}

TEST_F(Level1VisitorsTest, AThiefRaidingTheMoneyPileIsCaughtByWalkingIntoItAndTheControlsComeBack) {
    _engine.Step();
    auto& pile = Get<MoneyStorage>("Money Pile");
    // Forty more coins on top of the pile's own give the thief something worth raiding.
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(pile.PushObject(Factory<CarriedMoney>().Create(), 1, 0.0001f));
    }
    // Allows up to 20 minutes of game time, or 72,000 frames, because the start of a raid is left
    // to chance. The loop ends at the first frame of one.
    ASSERT_TRUE(StepUntil([this] { return Robber().InProcess(); }, 20 * 60)) << "raids come by chance";
    // The player hasn't moved since the start and must be at least 8 units from the pile when the
    // raid begins.
    EXPECT_GE((pile.GetTransform().Position() - Object("Player").GetTransform().Position()).Magnitude(), 8);
    ASSERT_TRUE(StepUntil([this] { return Object("Catcher").ActiveSelf(); }, 10)) << "the hunt begins";
    const int before = static_cast<int>(Player().Money());
    int stolen = 0;
    // Notes the thief's largest load each time it is asked, which is before every frame of the
    // walk. Read only after the catch, the stack might already have been emptied.
    auto caught = [this, &stolen] {
        stolen = std::max(stolen, Robber().Gatherer().Stack().Count());
        return Robber().Caught();
    };
    ASSERT_TRUE(WalkInto(Object("Thief").GetTransform(), caught, 30));
    // The catcher is on only during the hunt, so it must be off by the time the walk ends with a
    // catch.
    EXPECT_FALSE(Object("Catcher").ActiveSelf());
    ASSERT_TRUE(StepUntil([this] { return ControlsBack(); }, 15))
        << "after the catch's show the player steers again under the follow camera";
    _engine.Step(3 * 60);
    EXPECT_FALSE(Object("Thief").ActiveSelf());
    // Walking into the thief at the pile may also pick up coins of the pile.
    EXPECT_GE(static_cast<int>(Player().Money()), before + stolen) << "a coin per stolen coin object";
    ExpectACleanLog();
}
