/*
 * Checks that nested dependency-injection contexts hand workers, rooms, desks, goods pools, a
 * repairer, a secretary and graders the right objects. The scene is built as JSON:
 * WorkplaceObjects returns the block first, with rooms and workers nested in it, followed by the
 * objects they refer to by id. A test may edit or extend that list and then passes it to LoadWith,
 * so changes have to be made before that call. The checks resolve types from a named object's
 * container, or read the components the contexts built, and compare them with the scene's own
 * objects.
 */
#include "WorkplaceFixture.h"
#include "engine/inject/Composer.h"
#include "game/goods/fabrics/MoneyFabric.h"
#include "game/goods/objects/CarriedPaper.h"
#include "game/workplace/IBonusable.h"
#include "game/workplace/bonus/CoffeeBonus.h"
#include "game/workplace/bonus/HappyBonus.h"
#include "game/workplace/composition/Block.h"
#include "game/workplace/composition/CharacterMachines.h"
#include "game/workplace/grades/Graders.h"
#include "game/workplace/repairer/Repairer.h"
#include "game/workplace/repairer/RepairerStateMachine.h"
#include "game/workplace/repairer/RepairerStates.h"
#include "game/workplace/rooms/BaseRoom.h"
#include "game/workplace/secretary/Secretary.h"
#include "game/workplace/secretary/SecretaryData.h"
#include "game/workplace/secretary/SecretaryStateMachine.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

using Tessary::Room::BaseRoom;

// Base ids for the scene's objects, spaced so that the offsets used from one do not reach the
// next. Rooms are numbered from BLOCK in steps of 1000, so room 1 already lies in the 4000s, just
// below POOLS.
constexpr int BLOCK = 3000;
constexpr int POOLS = 5000;
constexpr int REPAIRER = 6000;
constexpr int SECRETARY = 7000;

// A worker's bonus as its context hands it the worker's machine and the room's bonus targets; the
// player the timed base asks for is not part of this scene.
template <class Bonus> class ComposedBonus : public Bonus {
  public:
    // B is left open because the builder is made for the derived type. The description lists one
    // injected method and no base, so WorkerBonus's Constructor receives what the context resolves
    // and nothing here asks for a player.
    template <class B> static void Describe(B& t) { t.Inject(&Tessary::Bonus::WorkerBonus::Constructor); }
};

// A block context with its toilet room and two rooms, each room a context of its own (under a
// holder of its own, since a room saves under its parent) with its money desk and, inside it, its
// worker's context; beside them a repairer's context over both rooms and a context of the
// workplace's goods pools.
class CompositionTest : public WorkplaceFixture {
  protected:
    // For room 0 the holder, room and desk get ids 3100, 3110 and 3200; for room 1 they get 4100,
    // 4110 and 4200. Installers refer to their targets through these functions, so a change here
    // moves an object and its references together.
    static int HolderId(int r) { return BLOCK + 100 + 1000 * r; }
    static int RoomId(int r) { return HolderId(r) + 10; }
    static int DeskId(int r) { return BLOCK + 200 + 1000 * r; }

    // Takes just the first of the worker's objects, the worker itself, and appends a context and
    // its installer to the components it already has. WorkplaceObjects adds the remaining objects.
    // The offsets 2 and 13 must follow the numbering WorkerObjects uses.
    static nlohmann::json WorkerInContext(int i) {
        const int id = WorkerId(i);
        nlohmann::json worker = WorkerObjects(i).front();
        worker["active"] = true;
        nlohmann::json installers = {{{"type", "ObjectContext"}},
                                     {{"type", "Tessary.Block.WorkerInstaller"},
                                      {"fields",
                                       {{"_mover", {{"ref", id}}},
                                        {"_animator", {{"ref", id}}},
                                        {"_sleepIndicator", {{"ref", id + 2}}},
                                        {"_workerData", {{"ref", id + 13}}}}}}};
        worker["components"].insert(worker["components"].end(), installers.begin(), installers.end());
        return worker;
    }
    // The worker is nested as a child of the room, and through that nesting its context reaches
    // the room's bindings, since WorkerInContext names neither room nor desk. The desk is a
    // separate top-level object, tied to the room by DeskId in _fabrics and _fabric.
    static nlohmann::json RoomInContext(int r) {
        nlohmann::json room = {
            {"name", Nth("Room", r)},
            {"id", RoomId(r)},
            {"children", {WorkerInContext(r)}},
            {"components",
             {{{"type", "BaseRoom"},
               {"fields", {{"_fabrics", {{{"ref", DeskId(r)}}}}, {"_worker", {{"ref", WorkerId(r)}}}}}},
              {{"type", "ObjectContext"}},
              {{"type", "Tessary.Block.RoomInstaller"},
               {"fields", {{"_room", {{"ref", RoomId(r)}}}, {"_fabric", {{"ref", DeskId(r)}}}}}}}}};
        return {{"name", Nth("Holder", r)}, {"id", HolderId(r)}, {"children", {room}}};
    }
    // The block has to stay first in the result, because the bonus test reaches the workers
    // through objects.front() and edits them in place.
    std::vector<nlohmann::json> WorkplaceObjects() {
        std::filesystem::path coffee = _folder.Path() / "CarriedCoffee.json";
        // The stream is a temporary that closes at the end of this statement, so the prefab is
        // complete on disk before a scene that names its path is loaded.
        std::ofstream(coffee)
            << nlohmann::json{{"object",
                               {{"name", "CarriedCoffee"},
                                {"id", 1},
                                {"components",
                                 {{{"type", "CarriedCoffee"},
                                   {"fields", {{"_type", static_cast<int>(ConsumableType::Coffee)}}}}}}}}}
                   .dump();
        nlohmann::json block = {
            {"name", "Block"},
            {"id", BLOCK},
            {"children", {RoomInContext(0), RoomInContext(1)}},
            {"components",
             {{{"type", "Tessary.Block.Block"},
               {"fields",
                {{"_toiletRoom", {{"ref", ROOM}}},
                 {"_rooms", {{{"ref", RoomId(0)}}, {{"ref", RoomId(1)}}}}}}},
              {{"type", "ObjectContext"}},
              {{"type", "Tessary.Block.BlockInstaller"}, {"fields", {{"_block", {{"ref", BLOCK}}}}}}}}};
        // With 3 for money and 5 for the general size, the pool test can tell which of the two
        // fields a pool took its size from.
        nlohmann::json pools = {{"name", "Workplace Pools"},
                                {"id", POOLS},
                                {"components",
                                 {{{"type", "ObjectContext"}},
                                  {{"type", "Tessary.ConsumablesPoolsInstallerLevel1"},
                                   {"fields",
                                    {{"_carriedMoney", "prefabs/CarriedMoney.json"},
                                     {"_carriedPaper", "prefabs/CarriedPaper.json"},
                                     {"_carriedEmptyPaper", "prefabs/CarriedEmptyPaper.json"},
                                     {"_carriedTualetPaper", "prefabs/CarriedToiletPaper.json"},
                                     {"_carriedCoffee", coffee.string()},
                                     {"_poolInitialSize", 5},
                                     {"_moneyPoolInitialSize", 3},
                                     {"_transformGroupName", "Workplace Goods"}}}}}}};
        // Mover, animator, data and repairer sit on one object, so the installer repeats the same
        // id for fields of different component types. The rooms are listed explicitly because this
        // context stands outside the block and has no enclosing room or block context.
        nlohmann::json repairer = {
            {"name", "Repairer"},
            {"id", REPAIRER},
            {"components",
             {{{"type", "FakeMover"}, {"fields", {{"_frames", 3}}}},
              {{"type", "Animator"}},
              {{"type", "Tessary.NPC.MoveData"}},
              {{"type", "Tessary.NPC.RepairerData"},
               {"fields", {{"_waitPoint", {{"ref", REPAIRER + 1}}}, {"_repairerPower", 1}}}},
              {{"type", "Tessary.NPC.Repairer"}, {"fields", {{"_startDelay", 1000}}}},
              {{"type", "ObjectContext"}},
              {{"type", "Tessary.Block.RepairerInstaller"},
               {"fields",
                {{"_mover", {{"ref", REPAIRER}}},
                 {"_animator", {{"ref", REPAIRER}}},
                 {"_rooms", {{{"ref", RoomId(0)}}, {{"ref", RoomId(1)}}}},
                 {"_repairerData", {{"ref", REPAIRER}}},
                 {"_moveData", {{"ref", REPAIRER}}}}}}}}};
        std::vector<nlohmann::json> objects = {
            block,
            pools,
            repairer,
            {{"name", "Repairer Wait"}, {"id", REPAIRER + 1}, {"position", {-5, 0, 0}}}};
        // The first object of each worker is skipped: it is already nested in its room, and adding
        // it again would put a second object with the same id into the scene.
        for (int r = 0; r < 2; ++r) {
            std::vector<nlohmann::json> worker = WorkerObjects(r);
            objects.insert(objects.end(), worker.begin() + 1, worker.end());
        }
        // The list with the block goes in first, which keeps the block at the front of the result.
        // The suffixes let tests find desk parts by name, such as "Paper In 0", and DeskId
        // supplies the ids that the rooms and the secretary refer to.
        return Join(
            {objects, ToiletRoomObjects(2, 2), DeskObjects(" 0", DeskId(0)), DeskObjects(" 1", DeskId(1))});
    }

    // A secretary in a context of her own over the two desks' paper trays and a stock of paper, who
    // waits for the test to start her.
    static std::vector<nlohmann::json> SecretaryObjects() {
        nlohmann::json stock = StorageObject("Storage", "Paper Stock", SECRETARY + 100, {20});
        stock["children"].push_back(
            {{"name", "Paper Stock Spot"}, {"id", SECRETARY + 105}, {"position", {-10, 0, 0}}});
        // Relies on the storage being the first component StorageObject writes. The spot, id 7105,
        // becomes the stock's usage position and so the target the secretary is expected to walk
        // to.
        stock["components"][0]["fields"]["_usagePositions"] = {{{"ref", SECRETARY + 105}}};
        // The paper trays are referred to as DeskId plus 100, which gives 3300 for desk 0 and 4300
        // for desk 1. The long start delay leaves her idle while the test fills the trays and then
        // starts her by hand.
        nlohmann::json secretary = {
            {"name", "Secretary"},
            {"id", SECRETARY},
            {"children", {{{"name", "Secretary Hands"}, {"id", SECRETARY + 1}}}},
            {"components",
             {{{"type", "SphereCollider"}, {"fields", {{"_radius", 0.1}}}},
              {{"type", "FakeMover"}, {"fields", {{"_frames", 3}}}},
              {{"type", "Animator"}},
              {{"type", "AssistantGatherer"},
               {"fields", {{"_stack", {{"_maxSize", 6}, {"_startPoint", {{"ref", SECRETARY + 1}}}}}}}},
              {{"type", "Tessary.NPC.MoveData"}},
              {{"type", "Tessary.NPC.SecretaryData"},
               {"fields",
                {{"_waitPoint", {{"ref", SECRETARY + 2}}},
                 {"_trashcanPoint", {{"ref", SECRETARY + 2}}},
                 {"_limitMaxStorage", 2}}}},
              {{"type", "Tessary.NPC.Secretary"}, {"fields", {{"_startDelay", 1000}}}},
              {{"type", "ObjectContext"}},
              {{"type", "Tessary.Block.SecretaryInstaller"},
               {"fields",
                {{"_mover", {{"ref", SECRETARY}}},
                 {"_animator", {{"ref", SECRETARY}}},
                 {"_assistantGatherer", {{"ref", SECRETARY}}},
                 {"_resourceStorages", {{{"ref", SECRETARY + 100}}}},
                 {"_resourceLoaders", {{{"ref", DeskId(0) + 100}}, {{"ref", DeskId(1) + 100}}}},
                 {"_secretaryData", {{"ref", SECRETARY}}},
                 {"_moveData", {{"ref", SECRETARY}}}}}}}}};
        return {
            secretary, stock, {{"name", "Secretary Wait"}, {"id", SECRETARY + 2}, {"position", {0, 0, -8}}}};
    }

    // The named object must have a container, because the pointer is dereferenced without a check.
    engine::Container& ContextOf(const std::string& name) { return *engine::ContainerOf(Object(name)); }
    // Reads the pool through the factory bound in the pools' context, so T has to be a goods type
    // which that installer binds.
    template <class T> int PoolSize() {
        return ContextOf("Workplace Pools").Resolve<engine::PooledFactory<T>>().GetPool().Size();
    }
};

// The worker's installer names no room, desk or block, so these have to come from the enclosing
// contexts. Two workers are checked because a binding shared by mistake across the block would
// suit one of them and fail for the other.
TEST_F(CompositionTest, WorkersOfOneBlockGetMachinesOfTheirOwnAndTheBlocksToiletRoom) {
    StopMachines();
    LoadWith(WorkplaceObjects());
    ASSERT_NE(&Machine(0), &Machine(1));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(WorkerAt(i).ToiletRoom(), &Room());
        EXPECT_NE(Machine(i).CurrentState(), nullptr) << "the machine the context built runs";
        engine::Container& worker = ContextOf(Nth("Worker", i));
        auto& desk = Get<MoneyFabric>(Nth("Desk", i));
        // The cast yields the desk's IWorkable part, whose address can differ from the desk's own
        // under multiple inheritance. Equal pointers then mean the very same object.
        EXPECT_EQ(&worker.Resolve<Work::IWorkable>(), static_cast<Work::IWorkable*>(&desk))
            << "the work is the machine of the worker's own room";
        // Comparing the whole list, not just its first entry, also rules out the other room's desk
        // turning up here.
        EXPECT_EQ(worker.ResolveList<Tessary::Bonus::IBonusable>(),
                  std::vector<Tessary::Bonus::IBonusable*>{&desk});
        EXPECT_EQ(&worker.Resolve<BaseRoom>(), &Get<BaseRoom>(Nth("Room", i)));
        EXPECT_EQ(&worker.Resolve<Tessary::Block::Block>(), &Get<Tessary::Block::Block>("Block"));
        EXPECT_EQ(worker.Resolve<std::vector<BaseRoom*>>().size(), 2u) << "the block's rooms";
    }
}

TEST_F(CompositionTest, TheBonusesInAWorkersContextDriveThatWorkerAndSeeItsRoomsMachine) {
    // Registered before the load, since the scene names these types by string and they must be
    // known when the components are created.
    _engine->Types().Register<ComposedBonus<Tessary::Bonus::CoffeeBonus>>("ComposedCoffeeBonus");
    _engine->Types().Register<ComposedBonus<Tessary::Bonus::HappyBonus>>("ComposedHappyBonus");
    std::vector<nlohmann::json> objects = WorkplaceObjects();
    for (int r = 0; r < 2; ++r) {
        // The path runs from the block to holder r, to the holder's single room, to the room's
        // single worker. It is a reference, so the children pushed below land in the scene that is
        // loaded afterwards.
        nlohmann::json& worker = objects.front()["children"][r]["children"][0]["children"][0];
        worker["children"].push_back({{"name", Nth("Coffee Bonus", r)},
                                      {"id", WorkerId(r) + 50},
                                      {"components", {{{"type", "ComposedCoffeeBonus"}}}}});
        worker["children"].push_back({{"name", Nth("Happy Bonus", r)},
                                      {"id", WorkerId(r) + 60},
                                      {"components", {{{"type", "ComposedHappyBonus"}}}}});
    }
    StopMachines();
    LoadWith(objects);
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        const std::vector<Tessary::Bonus::IBonusable*> desk = {&Get<MoneyFabric>(Nth("Desk", r))};
        for (const char* name : {"Coffee Bonus", "Happy Bonus"}) {
            // Fetched through the common base so that one loop body serves both kinds of bonus.
            // Each bonus hangs under its worker, and a mix-up between the two contexts would show
            // as the other room's machine or desk.
            auto& bonus = Get<Tessary::Bonus::WorkerBonus>(Nth(name, r));
            EXPECT_EQ(bonus.Worker(), &Machine(r)) << name;
            EXPECT_EQ(bonus.Bonusable(), desk) << name;
        }
    }
}

// Money takes _moneyPoolInitialSize, 3, and the two paper kinds take _poolInitialSize, 5. Toilet
// paper and coffee follow neither field and are expected at 2 and 1.
TEST_F(CompositionTest, ToiletPaperAndCoffeePoolsKeepTheirOwnSizes) {
    StopMachines();
    LoadWith(WorkplaceObjects());
    EXPECT_EQ(PoolSize<CarriedMoney>(), 3);
    EXPECT_EQ(PoolSize<CarriedPaper>(), 5);
    EXPECT_EQ(PoolSize<CarriedEmptyPaper>(), 5);
    EXPECT_EQ(PoolSize<CarriedToiletPaper>(), 2) << "whatever the fields say";
    EXPECT_EQ(PoolSize<CarriedCoffee>(), 1);
}

TEST_F(CompositionTest, TheRepairerCarriesItsPowerInASecondRepairStateSharingItsTuning) {
    StopMachines();
    LoadWith(WorkplaceObjects());
    auto& repairer = Get<Tessary::NPC::Repairer>("Repairer");
    // The reference is taken before SetPower, so the check shows that an existing state sees the
    // new value: the data starts at power 1, and Priority must read 3 afterwards.
    auto& listed = repairer.StateMachine().State<StateMachine::NPC::RepairNPCState>();
    repairer.SetPower(3);
    EXPECT_EQ(listed.Priority(), 3) << "both repair states read the one tuning record";
    EXPECT_EQ(ContextOf("Repairer").Resolve<std::vector<BaseRoom*>>().size(), 2u);
}

// Her context builds her machine on the loaders and storages her installer lists: started, she
// picks the emptier tray and the stock of its good.
TEST_F(CompositionTest, TheSecretarysMachineWorksTheLoadersAndStoragesOfHerInstaller) {
    StopMachines();
    LoadWith(Join({WorkplaceObjects(), SecretaryObjects()}));
    // The trays are filled before StartWork because she chooses during that call, and no frame is
    // stepped before the checks. With 5 in tray 0 and 1 in tray 1, tray 1 is the emptier.
    Fill(Get<ResourceLoader>("Paper In 0"), 5);
    Fill(Get<ResourceLoader>("Paper In 1"), 1);
    Get<Tessary::NPC::Secretary>("Secretary").StateMachine().StartWork();
    const auto& data = Get<Tessary::NPC::SecretaryData>("Secretary");
    EXPECT_EQ(data.CurrentLoader(), &Get<ResourceLoader>("Paper In 1"));
    EXPECT_EQ(data.CurrentStorage(), &Get<Storage>("Paper Stock"));
    EXPECT_EQ(Get<FakeMover>("Secretary").Target(), &Object("Paper Stock Spot").GetTransform())
        << "she sets out for the stock";
}

} // namespace

namespace {

// A grade place's context with no character grader over room 0, its desk and two model graders.
TEST_F(CompositionTest, AGradeContextWithoutACharacterListsTheRoomTheMachineAndTheGradersInOrder) {
    StopMachines();
    std::vector<nlohmann::json> objects = WorkplaceObjects();
    // Grader B is listed ahead of Grader A, so the expected order follows _graderList and not the
    // names. The list refers to the component's id, 8101, not to the object's, 8100.
    objects.push_back({{"name", "Grader B"},
                       {"id", 8100},
                       {"components", {{{"type", "Tessary.Grade.ModelGrader"}, {"id", 8101}}}}});
    objects.push_back({{"name", "Grader A"},
                       {"id", 8110},
                       {"components", {{{"type", "Tessary.Grade.ModelGrader"}, {"id", 8111}}}}});
    // No character grader is given, and the exact comparison below means that its absence must not
    // leave a null entry: the list is the room, the desk, then the two graders.
    objects.push_back({{"name", "Grade Context"},
                       {"id", 8000},
                       {"components",
                        {{{"type", "ObjectContext"}},
                         {{"type", "Tessary.Block.GradableInstaller"},
                          {"fields",
                           {{"_room", {{"ref", RoomId(0)}}},
                            {"_fabric", {{"ref", DeskId(0)}}},
                            {"_graderList", {{{"ref", 8101}}, {{"ref", 8111}}}}}}}}}});
    LoadWith(objects);
    using Tessary::Grade::IGradable;
    const std::vector<IGradable*> expected = {
        &Get<BaseRoom>(Nth("Room", 0)), &Get<MoneyFabric>(Nth("Desk", 0)),
        &Get<Tessary::Grade::ModelGrader>("Grader B"), &Get<Tessary::Grade::ModelGrader>("Grader A")};
    EXPECT_EQ(ContextOf("Grade Context").ResolveList<IGradable>(), expected);
}

} // namespace
