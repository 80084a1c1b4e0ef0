#include "engine/assets/BuildList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/inject/Composer.h"
#include "engine/inject/Composition.h"
#include "engine/inject/Container.h"
#include "engine/inject/Pool.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "game/GameTypes.h"
#include "game/goods/PoolLedger.h"
#include "game/goods/fabrics/MoneyFabric.h"
#include "game/goods/fabrics/PaperFabric.h"
#include "game/goods/gatherers/AssistantGatherer.h"
#include "game/goods/gatherers/PlayerGatherer.h"
#include "game/goods/movement/NPCMover.h"
#include "game/goods/objects/CarriedGoods.h"
#include "game/goods/objects/CarriedMoney.h"
#include "game/goods/objects/CarriedPaper.h"
#include "game/goods/storages/ResourceLoader.h"
#include "game/goods/storages/Storage.h"
#include "game/progression/places/BaseBuyPlace.h"
#include "game/progression/quests/Quest.h"
#include "game/workplace/bonus/CoffeeBonus.h"
#include "game/workplace/quests/BringCoffeeTutorialPart.h"
#include "game/workplace/toilets/ToiletRoom.h"
#include "game/workplace/workers/Worker.h"
#include "game/workplace/workers/WorkerStateMachine.h"
#include "support/SceneLedger.h"
#include "support/SceneObjects.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::IsEmpty;

// The workplace, the third level of the game's build, from an empty save, set up as the game sets up
// its engine; 60 frames a second.
class WorkplaceTest : public ::testing::Test {
  protected:
    static constexpr int BUILD_INDEX = 3;

    WorkplaceTest() {
        RegisterGameTypes(_engine->Types());
        _engine->Module<engine::Composition>();
        _engine->Module<engine::NavWorld>();
        _scene = _engine->Scenes().LoadSceneNow(BUILD_INDEX);
        _engine.Step();
    }
    engine::GameObject& Object(const std::string& name) const { return ObjectNamed(_scene, name); }
    template <class T> T& Get(const std::string& name) const { return ComponentNamed<T>(_scene, name); }
    Tessary::NPC::Worker& WorkerOf(const std::string& room) const {
        return Get<Tessary::NPC::Worker>(room + " Worker");
    }
    engine::Container& ContextOf(const std::string& name) const { return *engine::ContainerOf(Object(name)); }
    void StepFor(float seconds) { _engine.Step(static_cast<int>(seconds * 60)); }
    // Steps until `done` holds, for up to `seconds`; false when it never did.
    template <class Done> bool StepUntil(Done done, float seconds) {
        for (int frames = 0; frames < static_cast<int>(seconds * 60); ++frames) {
            if (done()) {
                return true;
            }
            _engine.Step();
        }
        return done();
    }
    Tessary::Bonus::CoffeeBonus& Request(const std::string& room) const {
        return Get<Tessary::Bonus::CoffeeBonus>(room + " Coffee Bonus");
    }
    // A worker with no paper on its tray has nothing to wake up for and asks for no coffee: the
    // room gets a few sheets from the scene's pool.
    void FeedTheRoom(const std::string& room) {
        auto& paper = ContextOf("Player").Resolve<engine::PooledFactory<CarriedPaper>>();
        auto& tray = Get<ResourceLoader>(room + " Paper Tray");
        for (int sheet = 0; sheet < 3; ++sheet) {
            ASSERT_TRUE(tray.PushObjectInTime(paper.Create())) << room;
        }
    }
    // Finishes the chain's first two steps and lets the workers reach their desks.
    BringCoffeeTutorialPart& ReachTheCoffeeStep() {
        Get<BaseTutorialPart>("Workplace Take Rolls").Activate();
        Get<BaseTutorialPart>("Workplace Repair Zone").Activate();
        auto& step = Get<BringCoffeeTutorialPart>("Workplace Bring Coffee");
        EXPECT_EQ(Get<Quest>("Workplace Quest").CurPart(), &step);
        StepFor(5);
        return step;
    }
    void PlayerTo(const std::string& place) {
        Get<engine::NavMeshAgent>("Player").Warp(Object(place).GetTransform().Position());
    }
    void ExpectACleanLog() const {
        EXPECT_THAT(_engine.LogOf(engine::LogKind::Warning), IsEmpty());
        EXPECT_THAT(_engine.LogOf(engine::LogKind::Error), IsEmpty());
        EXPECT_THAT(_engine.LogOf(engine::LogKind::Exception), IsEmpty());
    }
    // Goods and coins out of the workplace's pools that its stacks, machines, trash cans and buy
    // places do not account for.
    int Unaccounted() {
        PoolLedger ledger;
        engine::Container& scene = ContextOf("Player");
        ledger.Watch(scene.Resolve<engine::PooledFactory<CarriedMoney>>());
        ledger.Watch(scene.Resolve<engine::PooledFactory<CarriedPaper>>());
        ledger.Watch(scene.Resolve<engine::PooledFactory<CarriedEmptyPaper>>());
        ledger.Watch(scene.Resolve<engine::PooledFactory<CarriedToiletPaper>>());
        return UnaccountedInScene(*_scene, ledger);
    }

    TestEngine _engine{{engine::ReadBuildList(TYCOON_ASSET_DIR), 1, TYCOON_ASSET_DIR}};
    engine::Scene* _scene = nullptr;
};

// Each worker runs a machine of its own on its own room's desk; the workers of a block share its
// toilet room, and the two blocks have one each.
TEST_F(WorkplaceTest, TheWorkersOfABlockGetMachinesOfTheirOwnAndTheBlocksToiletRoom) {
    ASSERT_EQ(_scene->Name(), "Workplace");
    const char* blocks[][2] = {{"Room A1", "Room A2"}, {"Room B1", "Room B2"}};
    const Tessary::Toilet::ToiletRoom* rooms[] = {&Get<Tessary::Toilet::ToiletRoom>("Toilets A"),
                                                  &Get<Tessary::Toilet::ToiletRoom>("Toilets B")};
    ASSERT_NE(rooms[0], rooms[1]);
    for (int b = 0; b < 2; ++b) {
        Tessary::NPC::Worker& first = WorkerOf(blocks[b][0]);
        Tessary::NPC::Worker& second = WorkerOf(blocks[b][1]);
        EXPECT_NE(&first.StateMachine(), &second.StateMachine()) << blocks[b][0];
        for (const char* room : blocks[b]) {
            SCOPED_TRACE(room);
            EXPECT_EQ(WorkerOf(room).ToiletRoom(), rooms[b]);
            EXPECT_NE(WorkerOf(room).StateMachine().CurrentState(), nullptr);
            auto& desk = Get<MoneyFabric>(std::string(room) + " Desk");
            EXPECT_EQ(&ContextOf(std::string(room) + " Worker").Resolve<Work::IWorkable>(),
                      static_cast<Work::IWorkable*>(&desk))
                << "the work is the desk of the worker's own room";
        }
    }
    ExpectACleanLog();
}

// Three minutes in, the secretary has served the paper desk, whose visitors left with their sheets,
// and carried paper on to the rooms' trays; every sheet, roll and coin out of its pool lies somewhere.
TEST_F(WorkplaceTest, TheSecretaryFeedsTheRoomsFromThePaperDeskAndNoGoodGoesAstray) {
    StepFor(180);
    int trays = 0;
    for (const char* room : {"Room A1", "Room A2", "Room B1", "Room B2"}) {
        trays += Get<ResourceLoader>(std::string(room) + " Paper Tray").Count();
    }
    EXPECT_GT(trays, 0) << "she carried paper to the trays";
    EXPECT_EQ(Unaccounted(), 0);
    ExpectACleanLog();
}

// The empty paper the second desk takes from its visitors goes through the press into the storage
// the secretary fetches the rooms' sheets from: the press's sheets do not pile up unused, so its
// loader empties and she keeps coming back to that desk for more.
TEST_F(WorkplaceTest, TheSecretaryFetchesTheSheetsThePressMakes) {
    auto& emptyPaper = ContextOf("Player").Resolve<engine::PooledFactory<CarriedEmptyPaper>>();
    for (int sheet = 0; sheet < 3; ++sheet) {
        ASSERT_TRUE(Get<ResourceLoader>("Press Loader").PushObjectInTime(emptyPaper.Create()));
    }
    auto* made = dynamic_cast<Storage*>(Get<PaperFabric>("Paper Press").OutputStorage());
    ASSERT_NE(made, nullptr);
    int fetched = 0;
    made->GaheringEvent.Subscribe([&fetched](BaseCarriedObject&) { ++fetched; });
    StepFor(60);
    EXPECT_GT(fetched, 0);
    EXPECT_EQ(Unaccounted(), 0);
    ExpectACleanLog();
}

// Goods that none of her loaders takes go into the trash can: she walks to her throw point, the can
// takes them from there, and she goes back to her wait point.
TEST_F(WorkplaceTest, TheSecretaryThrowsWhatNoLoaderOfHersTakesIntoTheTrashCan) {
    auto& hands = Get<AssistantGatherer>("Secretary");
    auto& rolls = ContextOf("Player").Resolve<engine::PooledFactory<CarriedToiletPaper>>();
    hands.SetConsumableType(ConsumableType::ToiletPaper);
    for (int roll = 0; roll < 3; ++roll) {
        ASSERT_TRUE(hands.Stack().Push(&rolls.Create()));
    }
    ASSERT_TRUE(StepUntil([&] { return hands.Stack().IsEmpty(); }, 30)) << "the can took every roll";
    EXPECT_EQ(Get<NPCMover>("Secretary").Target(), &Object("Secretary Wait").GetTransform());
    StepFor(1);
    EXPECT_EQ(Unaccounted(), 0);
    ExpectACleanLog();
}

// Past the chain's first two steps, the last one waits for a worker to ask for coffee; then it points
// at the coffee machine's storage and, once the player took the cup, at the loader of the worker who
// asked. The cup loaded there ends the chain and the worker drinks it.
TEST_F(WorkplaceTest, TheChainsLastStepLeadsTheCoffeeFromTheMachineToTheWorkerWhoAskedForIt) {
    BringCoffeeTutorialPart& step = ReachTheCoffeeStep();
    EXPECT_EQ(step.PointerTarget(), nullptr) << "nobody asked yet";

    auto& request = Request("Room A2");
    FeedTheRoom("Room A2");
    ASSERT_TRUE(request.Prepare());
    EXPECT_EQ(step.Bonus(), &request);
    auto& storage = Get<Storage>("Coffee Machine Storage");
    EXPECT_EQ(step.PointerTarget(), &storage.GetTransform());
    ASSERT_TRUE(StepUntil([&] { return storage.Count() == 1; }, 10)) << "the machine makes the cup";

    PlayerTo("Coffee Machine Storage");
    ASSERT_TRUE(StepUntil([&] { return storage.Count() == 0; }, 5));
    EXPECT_EQ(step.PointerTarget(), &request.CoffeeLoader()->GetTransform());
    EXPECT_FALSE(step.IsComplite());

    PlayerTo("Room A2 Coffee Loader");
    ASSERT_TRUE(StepUntil([&] { return step.IsComplite(); }, 5));
    EXPECT_EQ(Get<Quest>("Workplace Quest").CurPart(), nullptr) << "the chain is done";
    EXPECT_TRUE(request.EffectRuns());
    ExpectACleanLog();
}

// A request that runs out before its coffee came would leave the step on a closed loader: the step
// waits for the next request instead, and that one's coffee ends it.
TEST_F(WorkplaceTest, TheCoffeeStepGoesOnWithTheNextRequestWhenItsRequestRunsOut) {
    BringCoffeeTutorialPart& step = ReachTheCoffeeStep();
    auto& first = Request("Room A2");
    FeedTheRoom("Room A2");
    ASSERT_TRUE(first.Prepare());
    ASSERT_TRUE(StepUntil([&] { return !first.InProgress(); }, 60)) << "the offer runs out";
    EXPECT_EQ(step.Bonus(), nullptr);
    EXPECT_EQ(step.PointerTarget(), nullptr);

    auto& next = Request("Room A1");
    FeedTheRoom("Room A1");
    ASSERT_TRUE(StepUntil([&] { return next.Prepare(); }, 30));
    EXPECT_EQ(step.Bonus(), &next);
    auto& storage = Get<Storage>("Coffee Machine Storage");
    ASSERT_TRUE(StepUntil([&] { return storage.Count() == 1; }, 10));
    PlayerTo("Coffee Machine Storage");
    ASSERT_TRUE(StepUntil([&] { return storage.Count() == 0; }, 5));
    PlayerTo("Room A1 Coffee Loader");
    EXPECT_TRUE(StepUntil([&] { return step.IsComplite(); }, 5));
    ExpectACleanLog();
}

// The way out of the workplace costs more than any grade or block, so it is the last thing the
// player saves up for. Paid, its zone takes the player through the boot scene to the next level.
TEST_F(WorkplaceTest, TheExitIsTheDearestPlaceAndLeadsToTheNextLevel) {
    constexpr int NEXT_LEVEL = BUILD_INDEX + 1;
    auto& exit = Get<BaseBuyPlace>("Exit Place");
    for (const auto& object : _scene->Objects()) {
        const auto* place = object->GetComponent<BaseBuyPlace>();
        if (place && place != &exit) {
            EXPECT_LT(place->Cost(), exit.Cost()) << object->Name();
        }
    }
    Get<PlayerGatherer>("Player").Pay(BigIdleInt(-static_cast<int>(exit.Cost())));
    EXPECT_FALSE(Object("Exit Zone").ActiveSelf());
    auto& player = Get<engine::NavMeshAgent>("Player");
    player.Warp(Object("Exit Place").GetTransform().Position());
    StepFor(15);
    EXPECT_LE(static_cast<int>(exit.Cost()), 0);
    ASSERT_TRUE(Object("Exit Zone").ActiveSelf());
    player.Warp(Object("Exit Zone").GetTransform().Position());
    const engine::Scene* active = _scene;
    for (int frame = 0; frame < 30 * 60 && (!active || active->BuildIndex() != NEXT_LEVEL); ++frame) {
        _engine.Step();
        active = _engine->Scenes().ActiveScene();
    }
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->BuildIndex(), NEXT_LEVEL);
    ExpectACleanLog();
}

} // namespace
