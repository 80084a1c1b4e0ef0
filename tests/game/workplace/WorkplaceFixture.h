/*
 * Builds workplace scenes as JSON and gives tests short ways to reach what is in them. The static
 * builders return lists of objects that refer to one another by number, Join puts such lists
 * together, and the inherited LoadWith turns the result into a scene. Workers load switched off;
 * StartWorker gathers a worker's parts, builds its state machine, hands that over and only then
 * switches the worker on. The lookups find objects by name and index, so they work only once a
 * scene with those objects is loaded. StepUntil lets game time run until a condition holds.
 */
#pragma once

#include "../goods/FabricFixture.h"
#include "WorkplaceFakes.h"
#include "engine/media/Animator.h"
#include "engine/ui/Image.h"
#include "game/foundation/Indicator/BaseIndicator.h"
#include "game/foundation/Installers/GoodsPoolsInstaller.h"
#include "game/foundation/Utilities/BaseQueue.h"
#include "game/workplace/toilets/Toilet.h"
#include "game/workplace/toilets/ToiletRoom.h"
#include "game/workplace/workers/Worker.h"
#include "game/workplace/workers/WorkerData.h"
#include "game/workplace/workers/WorkerStateMachine.h"

#include <array>
#include <string>
#include <string_view>

// A template argument of the pools installer registered below, hence a constant known at compile
// time.
inline constexpr std::array<std::string_view, 1> TOILET_PAPER_GOODS = {"ToiletPaper"};

// The goods scene with workplace pieces made per test: a toilet room with its line and toilets
// (each with a door, a no-entry sign and a paper holder), workers on fake walkers that wait until the
// test sets them up, and machines the test drives.
class WorkplaceFixture : public FabricFixture {
  protected:
    // First id of the toilet room: the line has 1001 and its places count up from 1010, so up to
    // 90 places fit before the first toilet at 1100.
    static constexpr int ROOM = 1000;
    static constexpr float DOOR_TIME = 0.5f;

    // Registers the fakes and the paper pool before any test loads a scene, because the scene data
    // names these types by text.
    WorkplaceFixture() {
        auto& types = _engine->Types();
        types.Register<FakeMover>("FakeMover");
        types.Register<FakeWork>("FakeWork");
        types.Register<FakeBonus>("FakeBonus");
        types.Register<FakeHappyBonus>("FakeHappyBonus");
        types.Register<GoodsPoolsInstallerOf<TOILET_PAPER_GOODS>>("ToiletPaperPools");
        _extraInstallers.push_back({{"type", "ToiletPaperPools"},
                                    {"fields",
                                     {{"_carriedToiletPaper", "prefabs/CarriedToiletPaper.json"},
                                      {"_poolInitialSize", 2},
                                      {"_transformGroupName", "Goods"}}}});
    }

    // Each toilet has a block of 100 ids. Toilet 8 has 1900 and toilet 9 would land on 2000, the
    // id of worker 0, so a scene with workers can hold nine toilets at most.
    static int ToiletId(int i) { return 1100 + 100 * i; }
    // A worker and its things use offsets 0 to 20 within a block of 100.
    static int WorkerId(int i) { return 2000 + 100 * i; }
    static std::string Nth(const std::string& name, int i) { return name + " " + std::to_string(i); }

    // The room, its line of `places` places and `toilets` toilets.
    static std::vector<nlohmann::json> ToiletRoomObjects(int toilets, int places, int countForUse = 3,
                                                         float toiletTime = 6) {
        // Places are listed twice, as references for the line component and as child objects of
        // the line, and the two lists have to use the same ids.
        nlohmann::json refs = nlohmann::json::array();
        nlohmann::json placeRefs = nlohmann::json::array();
        nlohmann::json placeObjects = nlohmann::json::array();
        for (int i = 0; i < toilets; ++i) {
            refs.push_back({{"ref", ToiletId(i)}});
        }
        for (int k = 0; k < places; ++k) {
            placeRefs.push_back({{"ref", ROOM + 10 + k}});
            // The places stand two units apart along z: place 0 is at (10, 0, 0) and place 3 at
            // (10, 0, 6).
            placeObjects.push_back(
                {{"name", Nth("Place", k)}, {"id", ROOM + 10 + k}, {"position", {10, 0, 2 * k}}});
        }
        nlohmann::json line = {
            {"name", "Line"},
            {"id", ROOM + 1},
            {"children", placeObjects},
            {"components", {{{"type", "Queue.BaseQueue"}, {"fields", {{"_positions", placeRefs}}}}}}};
        // Toilets and holders are added beside the room and not under it, so switching the room's
        // object off leaves their own objects on.
        std::vector<nlohmann::json> objects = {
            {{"name", "Toilet Room"},
             {"id", ROOM},
             {"children", {line}},
             {"components",
              {{{"type", "Tessary.Toilet.ToiletRoom"},
                {"fields", {{"_toilets", refs}, {"_queue", {{"ref", ROOM + 1}}}}}}}}}};
        for (int i = 0; i < toilets; ++i) {
            objects.push_back(ToiletObject(i, countForUse, toiletTime));
            // The holder takes the toilet's id plus 10, which is the loader that the toilet's own
            // record refers to.
            objects.push_back(Good(StorageObject("ResourceLoader", Nth("Holder", i), ToiletId(i) + 10, {2}),
                                   ConsumableType::ToiletPaper));
        }
        return objects;
    }
    // Uses the ids from the toilet's own up to 4 above it. The paper holder it refers to is not
    // made here, so the caller has to add it to the same scene.
    static nlohmann::json ToiletObject(int i, int countForUse, float toiletTime) {
        const int id = ToiletId(i);
        // Toilets stand five units apart, toilet 0 at x = 20 and toilet 1 at x = 25, away from the
        // line at x = 10. The distances keep the fake walker from counting as already arrived when
        // it is sent from one spot to another.
        const float x = 20 + 5 * static_cast<float>(i);
        return {{"name", Nth("Toilet", i)},
                {"id", id},
                {"children",
                 {{{"name", Nth("Banned", i)}, {"id", id + 1}},
                  {{"name", Nth("Door Spot", i)}, {"id", id + 2}, {"position", {x, 0, 2}}},
                  {{"name", Nth("Toilet Seat", i)}, {"id", id + 3}, {"position", {x, 0, 5}}},
                  {{"name", Nth("Door", i)},
                   {"id", id + 4},
                   {"components",
                    {{{"type", "ProceduralAnimation.OpenDoorAnimation"},
                      {"fields",
                       {{"_duration", DOOR_TIME},
                        {"_valueRot", {0, 90, 0}},
                        {"_target", {{"ref", id + 4}}}}}}}}}}},
                {"components",
                 {{{"type", "Tessary.Toilet.Toilet"},
                   {"fields",
                    {{"_banned", {{"ref", id + 1}}},
                     {"_openDoorPosition", {{"ref", id + 2}}},
                     {"_actionPosition", {{"ref", id + 3}}},
                     {"_loaders", {{{"ref", id + 10}}}},
                     {"_openDoorAnimation", {{"ref", id + 4}}},
                     {"_countForUse", countForUse},
                     {"_toiletTime", toiletTime}}}}}}};
    }

    // A worker (inactive until `StartWorker`), its seat, effects, tuning record and a fake machine.
    static std::vector<nlohmann::json> WorkerObjects(int i, float beforeGoToilet = 60, int walkFrames = 3) {
        // Offsets in the block: 1 and 2 are the bubble and the sleep sign, 10 the seat, 11 the
        // coffee effect, 12 the happy object with its bonus component at 14, 13 the data record
        // and 20 the fake machine.
        const int id = WorkerId(i);
        // The worker loads switched off so that its state machine can be set first. It starts at z
        // = -5 and its seat is at z = 5 + 10 * i, so worker 1 sits at 15. Neither effect plays on
        // load: the coffee one is switched off and the happy one is told not to.
        return {{{"name", Nth("Worker", i)},
                 {"id", id},
                 {"active", false},
                 {"position", {0, 0, -5}},
                 {"children",
                  {{{"name", Nth("Bubble", i)},
                    {"id", id + 1},
                    {"active", false},
                    {"components", {{{"type", "Image"}}}}},
                   {{"name", Nth("Sleep Sign", i)},
                    {"id", id + 2},
                    {"components", {{{"type", "Indicator.BaseIndicator"}}}}}}},
                 {"components",
                  {{{"type", "FakeMover"}, {"fields", {{"_frames", walkFrames}}}},
                   {{"type", "Animator"}},
                   {{"type", "Tessary.NPC.Worker"}, {"fields", {{"_beforeGoToiletTime", beforeGoToilet}}}}}}},
                {{"name", Nth("Seat", i)}, {"id", id + 10}, {"position", {0, 0, 5 + 10 * i}}},
                {{"name", Nth("Coffee Effects", i)},
                 {"id", id + 11},
                 {"active", false},
                 {"components", {{{"type", "ParticleSystem"}, {"fields", {{"_duration", 5}}}}}}},
                {{"name", Nth("Happy", i)},
                 {"id", id + 12},
                 {"components",
                  {{{"type", "ParticleSystem"}, {"fields", {{"_duration", 4}, {"_playOnAwake", false}}}},
                   {{"type", "FakeHappyBonus"}, {"id", id + 14}}}}},
                {{"name", Nth("Worker Data", i)},
                 {"id", id + 13},
                 {"components",
                  {{{"type", "Tessary.NPC.WorkerData"},
                    {"fields",
                     {{"_workPoint", {{"ref", id + 10}}},
                      {"_effects", {{"ref", id + 11}}},
                      {"_speedUpgradeCoefficient", 2},
                      {"_happyBonus", {{"ref", id + 14}}},
                      {"_goToiletSmiles", {"sad", "angry"}},
                      {"_goWorkSmiles", {"glad"}},
                      {"_iconImage", {{"ref", id + 1}}}}}}}}},
                {{"name", Nth("Work", i)}, {"id", id + 20}, {"components", {{{"type", "FakeWork"}}}}}};
    }

    // A money desk fed from a paper tray ("Paper In"), with its money pile.
    static std::vector<nlohmann::json> DeskObjects(const std::string& suffix, int id) {
        // The ids reach from the desk's own to 250 above it: with 3200 the tray is 3300, the pile
        // 3400 and its base 3450. The suffix keeps the names apart when a scene has more than one
        // desk, as lookups go by name.
        nlohmann::json fields = {{"_inputStorageInfos", {Input(1, id + 100, id + 1)}},
                                 {"_outputStorage", {{"ref", id + 200}}},
                                 {"_moneyScaleDuration", 0.2}};
        nlohmann::json pile =
            Good(StorageObject("MoneyStorage", "Money Pile" + suffix, id + 200, {100, 100},
                               {{"_timeBeforeSaveMoney", 1}, {"_storageRenderer", {{"ref", id + 250}}}}),
                 ConsumableType::Money);
        // The pile's record already refers to this renderer, so the base has to be added before
        // the pile is returned. Pushing onto a missing list of children would create it.
        pile["children"].push_back({{"name", "Money Pile Base" + suffix},
                                    {"id", id + 250},
                                    {"components", {{{"type", "Renderer"}}}}});
        return {FabricFixture::Machine("Desk" + suffix, id, "MoneyFabric", fields),
                StorageObject("ResourceLoader", "Paper In" + suffix, id + 100, {10}), pile};
    }
    // Keeps the order of the parts and copies each object. Ids are not compared, so the caller has
    // to see that no two parts share one.
    static std::vector<nlohmann::json> Join(std::vector<std::vector<nlohmann::json>> parts) {
        std::vector<nlohmann::json> all;
        for (auto& part : parts) {
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    }

    // Builds the worker's machine on `work` (its fake machine when none) and lets it start.
    Tessary::NPC::Worker& StartWorker(int i, Work::IWorkable* work = nullptr) {
        // Needs a loaded scene that holds the toilet room and all the objects of this worker.
        engine::GameObject& object = Object(Nth("Worker", i));
        // Holds references into the loaded scene. With no machine passed in, the worker's fake one
        // is looked up, so the scene needs it only in that case.
        StateMachine::NPC::WorkerParts parts{work ? *work : Work(i),
                                             Room(),
                                             *object.GetComponent<FakeMover>(),
                                             object.GetComponent<engine::Animator>(),
                                             &Get<Indicator::BaseIndicator>(Nth("Sleep Sign", i)),
                                             Get<Tessary::NPC::WorkerData>(Nth("Worker Data", i))};
        auto& worker = *object.GetComponent<Tessary::NPC::Worker>();
        // The machine is handed over while the object is still off. Switched on first, the worker
        // would start without it.
        worker.SetUp(Room(), StateMachine::NPC::WorkerStateMachine::Make(parts));
        object.SetActive(true);
        return worker;
    }

    Tessary::Toilet::ToiletRoom& Room() { return Get<Tessary::Toilet::ToiletRoom>("Toilet Room"); }
    Tessary::Toilet::Toilet& ToiletAt(int i) { return Get<Tessary::Toilet::Toilet>(Nth("Toilet", i)); }
    ResourceLoader& Holder(int i) { return Get<ResourceLoader>(Nth("Holder", i)); }
    FakeWork& Work(int i) { return Get<FakeWork>(Nth("Work", i)); }
    FakeMover& Mover(int i) { return Get<FakeMover>(Nth("Worker", i)); }
    Tessary::NPC::Worker& WorkerAt(int i) { return Get<Tessary::NPC::Worker>(Nth("Worker", i)); }
    // Valid only after StartWorker, which is where the worker gets its machine.
    StateMachine::NPC::WorkerStateMachine& Machine(int i) { return WorkerAt(i).StateMachine(); }
    engine::Animator& AnimatorOf(int i) { return Get<engine::Animator>(Nth("Worker", i)); }
    // Compares addresses, which works because the machine keeps one object for each state type. A
    // state that is equal but belongs to another worker's machine does not count.
    template <class S> bool In(int i) { return Machine(i).CurrentState() == &Machine(i).State<S>(); }
    // Makes another piece of paper on each call, from the pool installed by the constructor.
    CarriedToiletPaper& Paper() { return Factory<CarriedToiletPaper>().Create(); }
    // Steps until the condition holds, at most `seconds` of game time; whether it came.
    template <class F> bool StepUntil(F&& condition, float seconds) {
        // The condition is tested before the first step, so one that already holds costs no game
        // time.
        const float end = Now() + seconds;
        while (!condition()) {
            // Checked only when the condition has failed, and a time equal to the end still allows
            // a step. The last step can therefore pass the limit slightly, and its result is still
            // tested before giving up.
            if (Now() > end) {
                return false;
            }
            Step();
        }
        return true;
    }
};
