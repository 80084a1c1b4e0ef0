/*
 * Loads a small quest scene described as JSON, runs one tutorial step of four different kinds in
 * it, and checks what makes the step start, react and finish. The step builders return editable
 * descriptions, Load turns them into a running quest, and the tests then advance frames or
 * seconds, act on the scene and read the results back from the pointer, the camera, the spawner
 * and the stored progress. The stub components have to be registered before a scene that names
 * them loads. Most quests end with a plain extra step, so that finishing the tested one shows as
 * the current index moving on.
 */
#include "QuestFixture.h"
#include "engine/assets/LoadContext.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Button.h"
#include "game/GameSceneChecks.h"
#include "game/customers/BaseConsumerGenerator.h"
#include "game/customers/OrderGenerator.h"
#include "game/customers/OrderLoader.h"
#include "game/foundation/Camera/FollowCamera.h"
#include "game/goods/ShelfScene.h"
#include "game/goods/storages/MoneyStorage.h"
#include "game/goods/storages/ResourceLoader.h"
#include "game/goods/storages/ShelfStorage.h"
#include "game/progression/pointers/BaseTutorPointer.h"
#include "game/progression/quests/BringResTutorialPart.h"
#include "game/progression/quests/StoreInShelfTutorialPart.h"
#include "game/staff/Cashier.h"

#include <gmock/gmock.h>

namespace {

using ::testing::HasSubstr;

// Remembers where it was last told to point; none once told to stop.
class TestPointer final : public BaseTutorPointer {
  public:
    // Keeps just the address. Pointed() reads it back, so a test can tell which object is being
    // pointed at by comparing transforms.
    void PointToTarget(engine::Transform& target) override { _target = &target; }
    void EndPointToTarget() override { _target = nullptr; }

    template <class B> static void Describe(B& t) { t.template Base<BaseTutorPointer>(); }
};

// A checkout that needs nothing behind it: the test says when it hands out an order.
class BareCheckout final : public OrderLoader {
  public:
    std::optional<FieldFault> Validate() const override { return std::nullopt; }

    template <class B> static void Describe(B& t) { t.template Base<OrderLoader>(); }
};

// A customer spawner that never spawns; only its start point is watched.
class IdleSpawner final : public BaseConsumerGenerator {
  public:
    void Generate() override {}

    template <class B> static void Describe(B& t) { t.template Base<BaseConsumerGenerator>(); }
};

// These are component ids, and the object that owns the component takes the id one below, as with
// 601 on object 600. BEFORE and AFTER are the exceptions: they are bare objects, referenced
// directly. Each pile also claims its id plus 100 for its spot, so 703 and 705 are taken as well.
constexpr int POINTER = 601;
constexpr int SOURCE = 603;
constexpr int LOADER = 605;
constexpr int SHELF = 620;
constexpr int BUTTON = 671;
constexpr int CHECKOUT = 681;
constexpr int SPAWNER = 683;
constexpr int BEFORE = 684;
constexpr int AFTER = 685;
constexpr float WAIT_BEFORE = 1;
constexpr float WAIT_AFTER = 0.5f;
// Differs from the player's camera speed, so reading the speed back tells whether the wait step
// has taken over the camera.
constexpr float WATCH_SPEED = 2;
// Goes into no step, just into expectations, so it has to equal the speed that the loaded scene
// gives the follow camera.
constexpr float PLAYER_CAMERA_SPEED = 5;

// The quest scene with a pointer, a wheat source and a wheat loader of one place, a corn shelf of
// four, a hidden button, a checkout and a spawner with its two start points.
class QuestWatchStepsTest : public QuestFixture {
  protected:
    // Virtual calls made while the base class is being constructed do not reach this class's
    // SetUpEngine, so the constructor registers the stub types itself. The objects are listed here
    // because they must be in place before a test calls Load.
    QuestWatchStepsTest() {
        Register();
        // The spawner begins at the After point, so finding it at Before proves that the wait step
        // moved it. The button begins inactive for the same reason: seeing it active is the reward
        // step's doing.
        _moreObjects = {Placed("Pointer", POINTER - 1, {}),
                        Pile("Source", SOURCE, "Storage", {0, 0, 20}),
                        Pile("Loader", LOADER, "ResourceLoader", {0, 0, -20}),
                        ShelfGroup(SHELF - 7, "Corn Shelf"),
                        {{"name", "Button"},
                         {"id", BUTTON - 1},
                         {"active", false},
                         {"components", {{{"type", "Button"}, {"id", BUTTON}}}}},
                        {{"name", "Checkout"},
                         {"id", CHECKOUT - 1},
                         {"components", {{{"type", "BareCheckout"}, {"id", CHECKOUT}}}}},
                        Placed("Before", BEFORE, {-5, 0, 0}),
                        Placed("After", AFTER, {5, 0, 0}),
                        {{"name", "Spawner"},
                         {"id", SPAWNER - 1},
                         {"components",
                          {{{"type", "IdleSpawner"},
                            {"id", SPAWNER},
                            {"fields", {{"_startPos", Ref(AFTER)}, {"_endPoses", {Ref(AFTER)}}}}}}}}};
        // Placed describes a bare object, so the component is added afterwards. This relies on the
        // pointer staying first in the list above.
        _moreObjects[0]["components"] = {{{"type", "TestPointer"}, {"id", POINTER}}};
    }
    void SetUpEngine() override {
        QuestFixture::SetUpEngine();
        Register();
    }

    // The piles are looked up in the loaded scene, so WatchPiles can run only after LoadQuest.
    void Load(std::vector<StepSetup> steps) {
        LoadQuest(std::move(steps));
        WatchPiles();
    }
    // Resume comes first because the stacks have to be those of the scene it brings up, not those
    // of the scene before.
    void Reload() {
        Resume();
        WatchPiles();
    }
    // Adds the stacks that these tests push objects into; the source is left out because nothing
    // is put there. It appends without clearing, and it keeps raw pointers, which are good only
    // while the scene that owns the stacks lives.
    void WatchPiles() {
        for (const char* name : {"Loader", "Corn Shelf"}) {
            for (CarriedObjectsStack* stack : Get<BaseStorage>(name).Stacks()) {
                _holders.push_back(stack);
            }
        }
    }

    // Returns a fresh description on each call, so a test may erase a field from it without
    // touching another test's step.
    static StepSetup Bring() {
        StepSetup step;
        step.type = "BringResTutorialPart";
        step.fields = {{"_storage", Ref(SOURCE)},
                       {"_gatherer", Ref(105)},
                       {"_loader", Ref(LOADER)},
                       {"_pointers", {Ref(POINTER)}}};
        return step;
    }
    // The step wants count objects stocked while it runs, then waits waitInterval seconds before
    // it finishes. Shelf(3, 1) therefore finishes about one second after the third corn.
    static StepSetup Shelf(int count, float waitInterval) {
        StepSetup step;
        step.type = "StoreInShelfTutorialPart";
        step.fields = {{"_storage", Ref(SHELF)}, {"_count", count}, {"_waitInterval", waitInterval}};
        return step;
    }
    static StepSetup Wait() {
        StepSetup step;
        step.type = "WaitTutorialPart";
        // Without the camera show the step is under way after two frames, where the tests of shown
        // steps let twelve seconds pass first.
        step.withoutCameraMove = true;
        step.fields = {{"_followCameraSpeed", WATCH_SPEED},
                       {"_waitTimeBeforeTargetOnConsumer", WAIT_BEFORE},
                       {"_waitTimeAfterStartQuest", WAIT_AFTER},
                       {"_orderLoader", Ref(CHECKOUT)},
                       {"_followCamera", Ref(205)},
                       {"_directCamera", Ref(204)},
                       {"_consumerGenerator", Ref(SPAWNER)},
                       {"_spawnPointBeforeComplete", Ref(BEFORE)},
                       {"_spawnPointAfterComplete", Ref(AFTER)}};
        return step;
    }

    // Null means that the pointer has been told to stop, or has not been told to point yet.
    engine::Transform* Pointed() { return Get<TestPointer>("Pointer").Target(); }
    engine::Transform* Place(const char* name) { return &Object(name).GetTransform(); }
    BaseShelfStorage& CornShelf() { return Get<BaseShelfStorage>("Corn Shelf"); }
    // Pushes one new corn and reports whether the shelf took it. A false result is an expected
    // outcome once the four places are filled.
    bool StockCorn() {
        BaseCarriedObject& corn = Factory<CarriedCorn>().Create();
        bool placed = CornShelf().PushObject(corn);
        if (!placed) {
            // A refused corn has no holder, so it goes back to its pool here; otherwise it would
            // stay out for the rest of the test.
            corn.ReturnToPool();
        }
        return placed;
    }
    // Falls back to 0 when the preference was never written, so 0 reads as "not reached yet".
    int ShelfStepDone() {
        return _engine->Prefs().GetInt(OrderGenBigConsumablesOrderGenerator::SHELF_STEP_DONE, 0);
    }
    // The player is held by disabling the navigation agent, so its enabled state is what tells
    // whether the player may walk.
    bool PlayerCanMove() { return _player->Mover().Agent()->Enabled(); }
    FollowCamera& Follow() { return Get<FollowCamera>("Main Camera"); }
    engine::Transform* SpawnPoint() { return Get<IdleSpawner>("Spawner").StartPos(); }

  private:
    // The names must match the "type" strings in the scene objects, since the loader finds the
    // classes by them.
    void Register() {
        _engine->Types().Register<TestPointer>("TestPointer");
        _engine->Types().Register<BareCheckout>("BareCheckout");
        _engine->Types().Register<IdleSpawner>("IdleSpawner");
    }
    // Builds a wheat storage with a single stack of size one, so one push fills it and the next is
    // refused. For the loader, id 605 gives object 604 and a child spot 705, at which the stack
    // starts.
    static nlohmann::json Pile(const char* name, int id, const char* type, engine::Vector3 at) {
        nlohmann::json pile = Placed(name, id - 1, at);
        pile["children"] = {{{"name", std::string(name) + " Spot"}, {"id", id + 100}}};
        nlohmann::json fields = {{"_consumableType", static_cast<int>(ConsumableType::Wheat)},
                                 {"_stacks", {{{"_maxSize", 1}, {"_startPoint", Ref(id + 100)}}}}};
        pile["components"] = {{{"type", type}, {"id", id}, {"fields", fields}}};
        return pile;
    }
};

// The pointers lead to the source while the player carries none of its good, to the loader while
// the player does; only an object the loader takes finishes the step.
TEST_F(QuestWatchStepsTest, ABringStepPointsWhereThePlayerGoesNext) {
    Load({Bring(), {}});
    auto& loader = Get<ResourceLoader>("Loader");
    // Fills the loader's one place early. The index is still 0 further down, which shows that an
    // object delivered before the step starts does not count, and the full loader is also needed
    // for the refused push.
    ASSERT_TRUE(loader.PushObject(Wheat())) << "the loader is full before the step runs";
    Seconds(12);
    auto& step = Get<BringResTutorialPart>(StepName(0));
    ASSERT_TRUE(step.IsStarted());
    EXPECT_EQ(Pointed(), Place("Source"));

    struct Move {
        const char* what;
        std::function<void()> act;
        const char* target;
    };
    // The moves build on each other, so their order matters. The player carries milk, then milk
    // and wheat, then wheat alone, then nothing, then wheat again, which the checks after the
    // table rely on.
    const std::vector<Move> moves = {
        {"milk is not the source's good", [&] { ASSERT_TRUE(_wallet->Gather(Milk())); }, "Source"},
        {"wheat is", [&] { ASSERT_TRUE(_wallet->Gather(Wheat())); }, "Loader"},
        {"dropping the milk keeps the wheat", [&] { _wallet->Put(ConsumableType::Milk)->ReturnToPool(); },
         "Loader"},
        {"dropping the wheat", [&] { _wallet->Put(ConsumableType::Wheat)->ReturnToPool(); }, "Source"},
        {"wheat again", [&] { ASSERT_TRUE(_wallet->Gather(Wheat())); }, "Loader"},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.what);
        move.act();
        // Gives the step one frame to react to the changed load before the pointer is read.
        Step();
        EXPECT_EQ(Pointed(), Place(move.target));
        EXPECT_EQ(step.PointerTarget(), Place(move.target));
    }

    // Put takes the wheat out of the wallet, and the full loader does not accept it, so the test
    // has to return it to its pool by hand.
    BaseCarriedObject* refused = _wallet->Put(ConsumableType::Wheat);
    EXPECT_FALSE(loader.PushObject(*refused));
    refused->ReturnToPool();
    EXPECT_EQ(CurrentIndex(), 0) << "a refused push is no delivery";
    // Frees the loader's place by removing the wheat pushed at the start. The player needs a new
    // wheat too, since the refused one is gone.
    loader.GetObject()->ReturnToPool();
    ASSERT_TRUE(_wallet->Gather(Wheat()));
    ASSERT_TRUE(loader.PushObject(*_wallet->Put(ConsumableType::Wheat)));
    // No frame is run between the push and this check: the step finishes inside the push itself
    // and stops its pointer.
    EXPECT_EQ(CurrentIndex(), 1);
    EXPECT_EQ(Pointed(), nullptr);
}

TEST_F(QuestWatchStepsTest, AShelfStepFinishesAWhileAfterTheLastObjectStocked) {
    Load({Shelf(3, 1), {}});
    Seconds(12);
    ASSERT_TRUE(PartAt(0).IsStarted());
    ASSERT_TRUE(StockCorn());
    ASSERT_TRUE(StockCorn());
    EXPECT_EQ(ShelfStepDone(), 0);
    ASSERT_TRUE(StockCorn());
    EXPECT_EQ(ShelfStepDone(), 1) << "the orders may grow from the third object on";
    // The wait is one second from the third corn. At 0.9 the step is still current, and at 1.1 it
    // has finished.
    Seconds(0.9f);
    EXPECT_EQ(CurrentIndex(), 0);
    Seconds(0.2f);
    EXPECT_EQ(CurrentIndex(), 1);
    EXPECT_FLOAT_EQ(StoredStep(0)._complitePart, BaseTutorialPart::FINISHED);
    // The fourth corn fills the shelf after the step is done, and must not move the quest on a
    // second time.
    ASSERT_TRUE(StockCorn());
    EXPECT_EQ(CurrentIndex(), 1);
}

// The step runs again at its first frame, before the shelf lays its saved pile: that pile is what
// an earlier run stocked and does not count.
TEST_F(QuestWatchStepsTest, AShelfStepSkipsThePileTheShelfRestores) {
    Load({Shelf(2, 0.5f), {}});
    Seconds(12);
    ASSERT_TRUE(StockCorn());
    // The key is read from the live shelf, before Reload replaces the scene it belongs to.
    std::string shelfKey = CornShelf().SavePath();
    WriteRecords({{0, true, false}});
    StorageData pile;
    // Two is exactly the number the step asks for. If the restored pile counted, the step would
    // finish within the two seconds after the reload.
    pile._count = 2;
    SaveSystem::Saver::SaveAsync(pile, shelfKey);
    Reload();
    Seconds(2);
    ASSERT_EQ(CornShelf().Count(), 2);
    EXPECT_EQ(Get<StoreInShelfTutorialPart>(StepName(0)).CurrentCount(), 0);
    EXPECT_EQ(CurrentIndex(), 0);
    EXPECT_EQ(ShelfStepDone(), 0);
    // The two restored and these two make four, the shelf's capacity, so the step can still be
    // completed and the next push is refused.
    ASSERT_TRUE(StockCorn());
    ASSERT_TRUE(StockCorn());
    EXPECT_FALSE(StockCorn()) << "the shelf is full";
    EXPECT_EQ(ShelfStepDone(), 1);
    Seconds(0.6f);
    EXPECT_EQ(CurrentIndex(), 1);
}

TEST_F(QuestWatchStepsTest, ARewardStepShowsItsButtonAndFinishesAtTheClick) {
    StepSetup reward;
    reward.type = "RewardTutorialPart";
    reward.fields = {{"_button", Ref(BUTTON)}};
    Load({reward, {}});
    auto& button = Get<engine::Button>("Button");
    // This click comes while the button is hidden and the step has not started. The index is still
    // 0 once the button shows, so the early click was not remembered.
    button.Click();
    EXPECT_FALSE(Object("Button").ActiveSelf());
    Seconds(12);
    ASSERT_TRUE(Object("Button").ActiveSelf());
    EXPECT_EQ(CurrentIndex(), 0);
    button.Click();
    EXPECT_EQ(CurrentIndex(), 1);
    EXPECT_FLOAT_EQ(StoredStep(0)._complitePart, BaseTutorialPart::FINISHED);
    EXPECT_FALSE(StoredStep(0)._inProgress);
}

TEST_F(QuestWatchStepsTest, AWaitStepWatchesTheCheckoutThenGivesThePlayerBack) {
    Load({Wait(), {}});
    Step(2);
    ASSERT_TRUE(PartAt(0).IsStarted());
    EXPECT_EQ(SpawnPoint(), Place("Before"));
    EXPECT_FALSE(PlayerCanMove());
    EXPECT_EQ(PartAt(0).GetProgressText(), "");
    // Stops just short of the one second delay, when the camera must still have the player's
    // speed. The next 0.2 seconds cross it.
    Seconds(WAIT_BEFORE - 0.1f);
    EXPECT_FLOAT_EQ(Follow().CameraSpeed(), PLAYER_CAMERA_SPEED);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(Follow().CameraSpeed(), WATCH_SPEED);
    EXPECT_TRUE(Follow().Enabled());
    EXPECT_EQ(Follow().Target(), &Object("Player").GetTransform()) << "no customer to watch yet";

    Get<OrderLoader>("Checkout").InvokeStartQuestEvent();
    // The order finishes the step at once, but the player stays held for another half second,
    // which the 0.6 seconds below outlast.
    EXPECT_EQ(CurrentIndex(), 1);
    EXPECT_FALSE(PlayerCanMove());
    Seconds(WAIT_AFTER + 0.1f);
    EXPECT_TRUE(PlayerCanMove());
    EXPECT_FLOAT_EQ(Follow().CameraSpeed(), PLAYER_CAMERA_SPEED);
    EXPECT_EQ(SpawnPoint(), Place("After"));
}

// A done step that the step before it starts again at every load goes straight on: the player
// keeps moving, the camera keeps its speed and the checkout's next order finishes nothing. The
// step after it needs no camera show, which would hold the player meanwhile.
TEST_F(QuestWatchStepsTest, ADoneWaitStepReloadsQuietly) {
    StepSetup last;
    last.withoutCameraMove = true;
    Load({{}, Wait(), last});
    Seconds(12);
    // Finishing the plain first step starts the wait step directly. The quest is then played
    // through to its third step, so that the reload finds the wait step done.
    StepAt(0).Finish();
    ASSERT_TRUE(PartAt(1).IsStarted());
    Seconds(WAIT_BEFORE + 0.1f);
    Get<OrderLoader>("Checkout").InvokeStartQuestEvent();
    Seconds(WAIT_AFTER + 0.1f);
    ASSERT_EQ(CurrentIndex(), 2);

    Reload();
    int finishes = 0;
    // Subscribes after the reload, because the step object to watch is the one in the reloaded
    // scene. An order handed out later must leave the count at zero.
    PartAt(1).FinishTutorPartEvent.Subscribe([&finishes](BaseTutorialPart*) { ++finishes; });
    EXPECT_EQ(SpawnPoint(), Place("After"));
    Seconds(12);
    EXPECT_TRUE(PlayerCanMove());
    EXPECT_FLOAT_EQ(Follow().CameraSpeed(), PLAYER_CAMERA_SPEED);
    Get<OrderLoader>("Checkout").InvokeStartQuestEvent();
    Seconds(1);
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(CurrentIndex(), 2);
    EXPECT_TRUE(PlayerCanMove());
}

TEST_F(QuestWatchStepsTest, AStepKindMissingWhatItWatchesFailsTheLoad) {
    // Must be installed before the loads below, as it is what turns a bad field into a load error.
    InstallGameSceneCheck(_engine.Get());
    // Takes the step by value, so the erased field is missing from the copy alone.
    auto without = [](StepSetup step, const char* field) {
        step.fields.erase(field);
        return step;
    };
    StepSetup noButton;
    noButton.type = "RewardTutorialPart";
    struct Case {
        StepSetup step;
        const char* field;
    };
    // Covers both missing references and numbers out of range: a count of 0 and a wait of -1 are
    // refused like an absent storage. The field named beside each step is the one the error has to
    // mention.
    const std::vector<Case> cases = {
        {without(Bring(), "_loader"), "_loader"},
        {without(Bring(), "_storage"), "_storage"},
        {without(Shelf(1, 0), "_storage"), "_storage"},
        {Shelf(0, 0), "_count"},
        {Shelf(1, -1), "_waitInterval"},
        {noButton, "_button"},
        {without(Wait(), "_orderLoader"), "_orderLoader"},
        {without(Wait(), "_spawnPointAfterComplete"), "_spawnPointAfterComplete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step.type + " " + c.field);
        try {
            Load({c.step, {}});
            // FAIL returns from the test, so the first step that loads wrongly ends the table and
            // the later cases do not run.
            FAIL() << "the scene loaded";
        } catch (const engine::SceneFileError& e) {
            EXPECT_THAT(std::string(e.what()), HasSubstr(c.field));
        }
    }
}

} // namespace
