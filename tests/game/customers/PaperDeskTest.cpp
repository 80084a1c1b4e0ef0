/*
 * Sets up two paper desks in a small scene and checks how many sheets reach each storage and when
 * a visitor is let go. LoadDesks writes the scene and steps until each spawner has its visitor;
 * Serve then brings the trader to a desk and Arrive brings the visitor, after which a test steps
 * some ticks and reads the storage, the pile and the spawner. Entering a desk is a direct call of
 * its trigger handler, so the tests decide the order of events. A visitor that was let go is gone
 * from its spawner's list, so TearDown no longer finds it and the test despawns it itself.
 */
#include "CustomerPrefab.h"
#include "engine/physics/Collider.h"
#include "game/customers/ConsumerGenerator.h"
#include "game/customers/ConsumersQueue.h"
#include "game/customers/IndependanteTessaryConsumer.h"
#include "game/customers/TessaryOrderLoader.h"
#include "game/foundation/Installers/GoodsPoolsInstaller.h"
#include "game/goods/StorageFixture.h"
#include "game/goods/gatherers/ConsumerGatherer.h"
#include "game/goods/movement/NPCMover.h"
#include "game/staff/ITrader.h"

#include <array>
#include <string>
#include <string_view>

namespace {

using namespace customer_prefab;

// Used as a template argument of GoodsPoolsInstallerOf, so it has to be a constant with static
// storage and cannot move into the fixture's constructor as a local.
inline constexpr std::array<std::string_view, 2> PAPER_GOODS = {"Paper", "EmptyPaper"};
// A desk moves a sheet every 6 frames.
constexpr int TICK_FRAMES = 6;
// The walker checks its arrival every 6 frames; then the visitor turns.
constexpr int READY_FRAMES = 6 + TURN_FRAMES + 2;
// Each visitor comes for exactly 3 sheets.
constexpr int SHEETS = 3;

// Adds nothing to ITrader except being a component, so the scene JSON can create it by name and it
// can share an object with a collider. Describe is empty because there are no fields to read.
class DeskTrader final : public engine::Component, public ITrader {
  public:
    template <class B> static void Describe(B&) {}
};

// Two desks, A at (0, 0, 0) and B at (10, 0, 0), each with its own line, paper storage, spawner and
// exit. Spawner A starts its visitors right beside desk B, so only the spawner tells them where to go.
// Each spawner makes one visitor a second after the first frame; a trader stands by.
class PaperDeskTest : public StorageFixture {
  protected:
    // The type names registered here are the ones the scene JSON uses, so this has to happen
    // before LoadWith reads the scene. LoadDesks appends the visitors' installer after this one.
    PaperDeskTest() {
        _engine->Types().Register<DeskTrader>("DeskTrader");
        _engine->Types().Register<GoodsPoolsInstallerOf<PAPER_GOODS>>("PaperPools");
        _extraInstallers.push_back({{"type", "PaperPools"},
                                    {"fields",
                                     {{"_carriedPaper", "prefabs/CarriedPaper.json"},
                                      {"_carriedEmptyPaper", "prefabs/CarriedEmptyPaper.json"},
                                      {"_poolInitialSize", 2},
                                      {"_transformGroupName", "Goods"}}}});
    }

    // Ids are offsets from `id`, up to `id + 10`, and the refs between the objects are built from
    // the same offsets. Two desks therefore need bases more than 10 apart, as 700 and 800 are. The
    // desk refers to its own line, storage and spawner, which is what keeps the two sets separate.
    static nlohmann::json DeskObjects(const std::string& name, int id, float x, float startX,
                                      const std::string& deskType, ConsumableType good, int room) {
        nlohmann::json storage = StorageObject("Storage", name + " Paper", id + 10, {room});
        // Relies on the storage being the first component that StorageObject writes.
        storage["components"][0]["fields"]["_consumableType"] = static_cast<int>(good);
        storage["position"] = {x, 0, -1};
        return {
            {{"name", name + " Pose"}, {"id", id + 1}, {"position", {x, 0, 1}}, {"rotation", {0, 180, 0}}},
            {{"name", name + " Wait"}, {"id", id + 2}, {"position", {x, 0, 3}}},
            {{"name", name + " Start"}, {"id", id + 3}, {"position", {startX, 0, 6}}},
            {{"name", name + " Exit"}, {"id", id + 4}, {"position", {x, 0, 30}}},
            {{"name", name + " Line"},
             {"id", id + 5},
             {"components",
              {{{"type", "ConsumersTradingQueue"},
                {"id", id + 6},
                {"fields",
                 {{"_tradingPoses", {{{"ref", id + 1}}}}, {"_queuePoses", {{{"ref", id + 2}}}}}}}}}},
            storage,
            {{"name", name + " Spawner"},
             {"id", id + 7},
             {"components",
              {{{"type", "ConsumerGenerator"},
                {"id", id + 8},
                {"fields",
                 {{"_startPos", {{"ref", id + 3}}},
                  {"_endPoses", {{{"ref", id + 4}}}},
                  {"_probability", 1},
                  {"_spawnCooldown", 0},
                  {"_maxCount", 1}}}}}}},
            {{"name", name},
             {"id", id},
             {"position", {x, 0, 0}},
             {"components",
              {{{"type", "BoxCollider"}, {"fields", {{"_isTrigger", true}}}},
               {{"type", deskType},
                {"fields",
                 {{"_durationBetweenTrade", TICK_FRAMES * FRAME},
                  {"_queue", {{"ref", id + 6}}},
                  {"_paperStorage", {{"ref", id + 10}}},
                  {"_consumerGenerator", {{"ref", id + 8}}}}}}}}}};
    }

    // Desk A of the given kind taking the given good, desk B a plain one; paper storages of `room`.
    void LoadDesks(const std::string& visitorType, const std::string& deskA = "TessaryOrderLoader",
                   ConsumableType goodA = ConsumableType::Paper, int room = 5) {
        std::filesystem::path prefab = _folder.Path() / "Visitor.json";
        // The upper bound is exclusive, so a range from SHEETS to SHEETS + 1 leaves 3 as the one
        // possible draw and the tests can count on it.
        std::ofstream(prefab) << CustomerPrefab(visitorType, "ConsumerGatherer",
                                                {{"_minPaperCount", SHEETS}, {"_maxPaperCount", SHEETS + 1}})
                                     .dump();
        _extraInstallers.push_back({{"type", "NPCPoolsInstaller"},
                                    {"fields",
                                     {{"_consumer", prefab.string()},
                                      {"_consumerPoolInitialSize", 2},
                                      {"_transformGroupName", "Visitors"}}}});
        std::vector<nlohmann::json> objects = DeskObjects("A", 700, 0, 10, deskA, goodA, room);
        for (auto& object :
             DeskObjects("B", 800, 10, 10, "TessaryOrderLoader", ConsumableType::Paper, room)) {
            objects.push_back(object);
        }
        // At x = 50 the trader is far from the desks at 0 and 10, so a desk has no trader until
        // Serve brings it in.
        objects.push_back(
            {{"name", "Trader"},
             {"id", 900},
             {"position", {50, 0, 0}},
             {"components",
              {{{"type", "SphereCollider"}, {"fields", {{"_radius", 0.3}}}}, {{"type", "DeskTrader"}}}}});
        LoadWith(objects);
        _ledger.Watch(Factory<CarriedPaper>());
        _ledger.Watch(Factory<CarriedEmptyPaper>());
        // The spawners tick once a second: a visitor each, then a frame to choose a desk.
        Step(60 + 2);
    }

    // Also finds the desk of type TessaryOrderLoaderWithPaper, which the tests handle through this
    // type.
    TessaryOrderLoader& Desk(const std::string& name) { return Get<TessaryOrderLoader>(name); }
    Storage& PaperOf(const std::string& desk) { return Get<Storage>(desk + " Paper"); }
    ConsumerGenerator& SpawnerOf(const std::string& desk) {
        return Get<ConsumerGenerator>(desk + " Spawner");
    }
    // Reads the spawner's list, so call it before the visitor is let go and keep the reference.
    // The cast throws std::bad_cast if the visitor is of an unrelated type.
    IndependanteTessaryConsumer& VisitorOf(const std::string& desk) {
        EXPECT_EQ(SpawnerOf(desk).Consumers().size(), 1u);
        return dynamic_cast<IndependanteTessaryConsumer&>(*SpawnerOf(desk).Consumers().front());
    }
    // `c` must have a collider on its object, as the pointer is dereferenced without a check.
    void Enter(TessaryOrderLoader& desk, const engine::Component& c) {
        desk.OnTriggerEnter(*c.GetComponent<engine::Collider>());
    }
    // The visitor walks into its desk, reaches its pose and turns ready.
    void Arrive(TessaryOrderLoader& desk, Consumer& visitor) {
        Enter(desk, visitor);
        // The visitor does not walk: it is put on the spot its mover is heading for, and the
        // frames that follow let the mover notice this and the turn finish.
        visitor.GetTransform().SetPosition(visitor.Mover().Target()->Position());
        Step(READY_FRAMES);
    }
    void Serve(TessaryOrderLoader& desk) { Enter(desk, Get<DeskTrader>("Trader")); }
    // Makes room for one sheet. The sheet goes back to its pool, so it is not left outside both
    // pool and storage.
    void TakeSheet(Storage& storage) {
        BaseCarriedObject* sheet = storage.GetObject();
        ASSERT_NE(sheet, nullptr);
        sheet->ReturnToPool();
    }
    void DespawnAll() {
        for (const char* desk : {"A", "B"}) {
            // Loops over a copy, because despawning a visitor may change the spawner's own list.
            for (Consumer* visitor : std::vector<Consumer*>(SpawnerOf(desk).Consumers())) {
                visitor->Despawn();
            }
        }
    }
    void TearDown() override {
        DespawnAll();
        StorageFixture::TearDown();
    }
};

TEST_F(PaperDeskTest, VisitorsQueueAtTheDeskOfTheirOwnSpawnerAndLeaveThroughIt) {
    LoadDesks("IndependanteTessaryConsumer");
    IndependanteTessaryConsumer& fromA = VisitorOf("A");
    IndependanteTessaryConsumer& fromB = VisitorOf("B");
    EXPECT_EQ(fromA.Desk(), &Desk("A")) << "desk B is nearer, but its spawner is not this visitor's";
    EXPECT_EQ(fromB.Desk(), &Desk("B"));
    EXPECT_EQ(fromA.Gatherer().Stack().MaxSize(), SHEETS) << "drawn from [3, 4)";

    Serve(Desk("A"));
    Arrive(Desk("A"), fromA);
    // 6 * 3 + 2 = 20 frames: three ticks and two frames to spare.
    Step(TICK_FRAMES * SHEETS + 2);
    EXPECT_EQ(PaperOf("A").Count(), SHEETS) << "one sheet per tick, as many as the visitor's pile holds";
    EXPECT_TRUE(SpawnerOf("A").Consumers().empty()) << "its own spawner let it out";
    EXPECT_EQ(fromA.Mover().Target(), &Object("A Exit").GetTransform());
    EXPECT_TRUE(Desk("A").Queue().IsEmpty());
    EXPECT_TRUE(Desk("A").Consumers().empty());
    EXPECT_EQ(SpawnerOf("B").Consumers().size(), 1u) << "the other spawner keeps its own visitor";
    EXPECT_EQ(PaperOf("B").Count(), 0) << "no trader at desk B";
    // Spawner A no longer lists this visitor, so DespawnAll would miss it.
    fromA.Despawn();
}

// The storage holds 2 sheets and the visitor is due 3, so the desk has to stop with one sheet
// still to make.
TEST_F(PaperDeskTest, APlainDeskPausesAtAFullStorageAndResumesWithTheCountMade) {
    LoadDesks("IndependanteTessaryConsumer", "TessaryOrderLoader", ConsumableType::Paper, 2);
    IndependanteTessaryConsumer& visitor = VisitorOf("A");
    Serve(Desk("A"));
    Arrive(Desk("A"), visitor);
    // 36 frames are six ticks, twice what three sheets need, so a count of 2 shows a desk that is
    // held up and not one that is slow.
    Step(TICK_FRAMES * SHEETS * 2);
    EXPECT_EQ(PaperOf("A").Count(), 2);
    EXPECT_EQ(Desk("A").MadeFor(visitor), 2) << "the desk waits with its count";
    EXPECT_FALSE(SpawnerOf("A").Consumers().empty()) << "the visitor is still inside";

    // One place becomes free: 2 - 1 + 1 = 2 sheets again, and the count goes from 2 to 3. A count
    // begun anew would stop at 1 of 3 and keep the visitor inside.
    TakeSheet(PaperOf("A"));
    Step(TICK_FRAMES * SHEETS * 2);
    EXPECT_EQ(PaperOf("A").Count(), 2) << "one more sheet, not a fresh count of three";
    EXPECT_TRUE(SpawnerOf("A").Consumers().empty()) << "three made in all: the visitor is let go";
    visitor.Despawn();
}

// A visitor bringing paper to a desk that only makes it used to stand there for good.
TEST_F(PaperDeskTest, AVisitorWithPaperLeavesAPlainDeskOnceItsCountIsMade) {
    // The default storage has room for 5, so the three sheets fit and the desk never has to pause
    // here.
    LoadDesks("IndependanteTessaryConsumerWithPaper");
    IndependanteTessaryConsumer& visitor = VisitorOf("A");
    EXPECT_EQ(visitor.Gatherer().Stack().Count(), SHEETS) << "it arrives with a full pile of empty paper";
    Serve(Desk("A"));
    Arrive(Desk("A"), visitor);
    Step(TICK_FRAMES * SHEETS + 2);
    EXPECT_EQ(PaperOf("A").Count(), SHEETS);
    EXPECT_TRUE(SpawnerOf("A").Consumers().empty());
    visitor.Despawn();
}

// This desk takes sheets from the visitor's pile instead of making them: of 3 carried, 2 fit in
// the storage and 1 stays in the pile. Here an empty pile, not a count made, is what lets the
// visitor go.
TEST_F(PaperDeskTest, ADeskTakingPaperPausesAtAFullStorageAndTheVisitorKeepsTheRest) {
    LoadDesks("IndependanteTessaryConsumerWithPaper", "TessaryOrderLoaderWithPaper",
              ConsumableType::EmptyPaper, 2);
    IndependanteTessaryConsumer& visitor = VisitorOf("A");
    Serve(Desk("A"));
    Arrive(Desk("A"), visitor);
    Step(TICK_FRAMES * SHEETS * 2);
    EXPECT_EQ(PaperOf("A").Count(), 2);
    EXPECT_EQ(visitor.Gatherer().Stack().Count(), 1);
    EXPECT_FALSE(SpawnerOf("A").Consumers().empty());

    TakeSheet(PaperOf("A"));
    Step(TICK_FRAMES * 2);
    EXPECT_TRUE(visitor.Gatherer().Stack().IsEmpty());
    EXPECT_TRUE(SpawnerOf("A").Consumers().empty()) << "empty-handed, it is let go";
    visitor.Despawn();
}

} // namespace
