/*
 * Runs production machines through whole cycles in stepped game time and checks the events,
 * timings, stock counts and pooled items that come out. The usual path is LoadMill for a fresh
 * scene, the Fill helpers for stock, Watch for the timeline, then StartProduce and StepFor.
 * LoadMill replaces the machine and clears the timeline, so Watch has to come after it and be
 * repeated for a new load. At speed 1 a cycle is a 1 s arrival wait and a 12 s production wait,
 * hence the recurring 13.1 s: one cycle and a little over. The wheat count decides how many cycles
 * can begin.
 */
#include "FabricFixture.h"
#include "engine/media/Animation.h"
#include "engine/media/Animator.h"
#include "engine/media/ParticleSystem.h"
#include "game/goods/fabrics/FabricLeaves.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Two frames of slack: waits resume in the first frame whose summed frame times reach their length.
constexpr float SLACK = 2.5f / 60.0f;

// A mill fed by a wheat loader (and, when asked, a corn loader), its flour going to an output.
class FabricTest : public FabricFixture {
  protected:
    // Ids are wired by number: loaders 200 and 210, output 230, mill 260, and 261 for the end
    // point child that Machine creates as id + 1. Extra components must use other ids; the tests
    // use 270. The wheat loader feeds input 0 and the corn loader input 1.
    void LoadMill(std::vector<int> amounts, int outputSize, const std::string& type = "FlourFabric",
                  nlohmann::json extraFields = nlohmann::json::object(),
                  nlohmann::json extraComponents = nlohmann::json::array()) {
        nlohmann::json inputs = nlohmann::json::array();
        // Two loaders exist, so `amounts` may hold at most two entries; an empty list gives a mill
        // without inputs, with both loaders still in the scene.
        const int loaders[] = {200, 210};
        for (std::size_t i = 0; i < amounts.size(); ++i) {
            inputs.push_back(Input(amounts[i], loaders[i], 261));
        }
        nlohmann::json fields = {{"_inputStorageInfos", inputs}, {"_outputStorage", {{"ref", 230}}}};
        // Merges by key: an extra field with the same name as one above replaces it.
        fields.update(extraFields);
        // Machines of the scene about to be replaced hand back the items inside them first. Before
        // the first load there may be no active scene, and then this does nothing.
        StopMachines();
        LoadWith({StorageObject("ResourceLoader", "Wheat In", 200, {10}),
                  Good(StorageObject("ResourceLoader", "Corn In", 210, {10}), ConsumableType::Corn),
                  Good(StorageObject("Storage", "Flour Out", 230, {outputSize}), ConsumableType::Flour),
                  Machine("Mill", 260, type, fields, extraComponents)});
        // Drops what an earlier, watched mill noted, including anything raised while it was being
        // stopped, so case loops start from an empty list.
        _timeline.clear();
    }
    // Looks the mill up anew on each call, so it follows a reload where a kept reference would
    // not.
    BaseFabric& Mill() { return Get<BaseFabric>("Mill"); }
    void FillWheat(int count) { Fill(Get<ResourceLoader>("Wheat In"), count); }
    // A failed ASSERT_TRUE leaves only this helper, not the calling test, which then goes on with
    // fewer items and a recorded failure.
    void FillCorn(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(Get<ResourceLoader>("Corn In").PushObjectInTime(Factory<CarriedCorn>().Create()));
        }
    }
    void FillFlour(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(Get<Storage>("Flour Out").PushObjectInTime(Factory<CarriedFlour>().Create()));
        }
    }
};

// Expected waits in seconds after the speeds are applied in order. The last speed counts, not the
// product: 2 then 4 gives 12 / 4 = 3 s of production, where multiplying would give 12 / 8 = 1.5 s.
struct TimingCase {
    std::vector<float> speeds;
    float arrival;
    float production;
};

// "activated" belongs to the start call and is not raised again by the follow-on cycle, so it
// appears once in the expected list.
TEST_F(FabricTest, ACycleWaitsItsArrivalAndProductionTimesAndStartsTheNextAtOnce) {
    const TimingCase cases[] = {
        {{}, 1, 12},
        {{2}, 0.5f, 6},
        {{2, 4}, 0.25f, 3},
    };
    for (const TimingCase& c : cases) {
        LoadMill({1}, 10);
        // One item for each of the two cycles; with a single one the second would stop instead of
        // reaching its "arrive 0".
        FillWheat(2);
        for (float speed : c.speeds) {
            Mill().UpgradeSpeed(speed);
        }
        Watch(Mill());
        const float start = Now();
        Mill().StartProduce();
        // The extra 0.1 s covers the frame slack of two waits, about 0.083 s, yet is shorter than
        // the smallest arrival wait, 0.25 s, so the second cycle cannot reach "produce".
        StepFor(c.arrival + c.production + 0.1f);
        const std::string label = "speeds " + std::to_string(c.speeds.size());
        EXPECT_THAT(Events(), ElementsAre("started", "arrive 0", "activated", "produce", "after produce",
                                          "started", "arrive 0"))
            << label;
        EXPECT_NEAR(TimeOf("arrive 0", 0, start), 0, 1e-6f) << label;
        EXPECT_NEAR(TimeOf("produce", 0, start), c.arrival, SLACK) << label;
        EXPECT_NEAR(TimeOf("after produce", 0, start), c.arrival + c.production, 2 * SLACK) << label;
        // Exact equality works because both entries carry the game time of the same frame.
        EXPECT_EQ(TimeOf("started", 1), TimeOf("after produce"))
            << label << ": the next cycle starts in that frame";
        EXPECT_EQ(Get<Storage>("Flour Out").Count(), 1) << label;
    }
}

// At 2 s the first cycle is inside its production wait, which runs from 1 s to 13 s. Speed 2 then
// shapes the second cycle: arrival 13 + 0.5 = 13.5 s, production 13.5 + 6 = 19.5 s. Had 0 or -1
// been taken, these times would not hold.
TEST_F(FabricTest, ASpeedChangeDuringTheProductionWaitAppliesFromTheNextWaitAndZeroIsRefused) {
    LoadMill({1}, 10);
    FillWheat(2);
    Watch(Mill());
    const float start = Now();
    Mill().StartProduce();
    StepFor(2);
    Mill().UpgradeSpeed(2);
    Mill().UpgradeSpeed(0);
    Mill().UpgradeSpeed(-1);
    EXPECT_EQ(_engine.LogOf(engine::LogKind::Warning).size(), 2u) << "each refused speed says so";
    _engine.Step();
    // Brings the total to just over 20 s, past 19.5 s and its slack of four waits.
    StepFor(18);
    EXPECT_NEAR(TimeOf("after produce", 0, start), 13, 2 * SLACK) << "the wait in progress keeps its 12 s";
    EXPECT_NEAR(TimeOf("produce", 1, start), 13.5f, 3 * SLACK);
    EXPECT_NEAR(TimeOf("after produce", 1, start), 19.5f, 4 * SLACK);
}

// The bonus replaces the speed rather than multiplying it: 12 / 3 = 4 s becomes 6 s, a speed of 2,
// so here the bonus even slows the mill. Deactivate has to bring back the 3, not the default 1,
// which would give 12 s.
TEST_F(FabricTest, ABonusEndRestoresTheSpeedItReplaced) {
    LoadMill({1}, 10);
    Mill().UpgradeSpeed(3);
    Mill().Activate();
    EXPECT_FLOAT_EQ(Mill().ProduceWaiter(), 6);
    Mill().Deactivate();
    EXPECT_FLOAT_EQ(Mill().ProduceWaiter(), 4);
}

// Stock before the start, then the events and the active state expected directly after
// StartProduce, with no frame stepped in between.
struct StartCase {
    const char* what;
    std::vector<int> amounts;
    int wheat;
    int corn;
    int flourOnOutput;
    std::vector<std::string> events;
    bool active;
};

// Input 0 with amount 2 raises "arrive 0" once per item, before input 1 has its turn. A start that
// cannot run still ends with "activated", after "stoped".
TEST_F(FabricTest, AStartRaisesItsEventsInOrderAndStopsAtOnceWhenInputsAreShortOrTheOutputFull) {
    const StartCase cases[] = {
        {"amounts 2 and 1",
         {2, 1},
         2,
         1,
         0,
         {"started", "arrive 0", "arrive 0", "arrive 1", "activated"},
         true},
        {"short input", {2}, 1, 0, 0, {"started", "stoped", "activated"}, false},
        {"full output", {1}, 1, 0, 2, {"started", "stoped", "activated"}, false},
        {"no inputs", {}, 0, 0, 0, {"started", "activated"}, true},
    };
    for (const StartCase& c : cases) {
        LoadMill(c.amounts, 2);
        FillWheat(c.wheat);
        FillCorn(c.corn);
        FillFlour(c.flourOnOutput);
        Watch(Mill());
        Mill().StartProduce();
        EXPECT_THAT(Events(), ElementsAreArray(c.events)) << c.what;
        EXPECT_EQ(Mill().IsActive(), c.active) << c.what;
        EXPECT_FALSE(Mill().IsReady()) << c.what << ": once started, a machine is never ready again";
        Mill().StartProduce();
        // A running machine ignores the second start. A stopped one tries again and fails the same
        // way, adding its three events: 3 + 3 = 6.
        EXPECT_EQ(Events().size(), c.events.size() + (c.active ? 0 : 3)) << c.what << ": a second start";
    }
    // Reads the mill left by the last case, so "no inputs" has to stay at the end of the table.
    EXPECT_EQ(&Mill().EndPosition(), &Mill().GetTransform())
        << "without inputs products appear at the machine";
}

// The event follows each call with true, even when the machine is already blocked; a call with
// false raises nothing.
TEST_F(FabricTest, BlockingRaisesOnlyWhenSetAndKeepsStartsOutButNotTheCycle) {
    LoadMill({1}, 10);
    FillWheat(3);
    Watch(Mill());
    Mill().SetIsBlocked(true);
    Mill().SetIsBlocked(true);
    Mill().SetIsBlocked(false);
    EXPECT_THAT(Events(), ElementsAre("blocked", "blocked"));
    EXPECT_TRUE(Mill().IsWorkable());
    Mill().SetIsBlocked(true);
    EXPECT_FALSE(Mill().IsWorkable());
    _timeline.clear();
    Mill().StartProduce();
    EXPECT_TRUE(Events().empty()) << "a blocked machine ignores starts";
    Mill().SetIsBlocked(false);
    Mill().StartProduce();
    Mill().SetIsBlocked(true);
    StepFor(13.1f);
    // TimeOf gives -1 for an event that did not come, so a positive time proves a second "started"
    // after the block was set.
    EXPECT_GT(TimeOf("started", 1), 0) << "a blocked machine at work goes on cycling";
}

// Three wheat serve three runs: one interrupted after StartProduce, one interrupted after Restart,
// and one that finishes. Only the last makes flour, hence the single item at the end.
TEST_F(FabricTest, AStartOnAHiddenMachineWaitsForItAndAMachineHiddenMidCycleRestartsWhenShown) {
    LoadMill({1}, 10);
    FillWheat(3);
    Watch(Mill());
    Object("Mill").SetActive(false);
    Mill().StartProduce();
    EXPECT_FALSE(Mill().IsActive()) << "no cycle runs on a hidden machine, so it must stay startable";
    Object("Mill").SetActive(true);
    Mill().StartProduce();
    EXPECT_TRUE(Mill().IsActive());
    // Only the start on the visible machine took an item; had the hidden one taken one too, 1
    // would be left.
    EXPECT_EQ(Get<ResourceLoader>("Wheat In").Count(), 2);
    // Still within the 1 s arrival wait, so the item is inside the machine when it is hidden.
    StepFor(0.5f);
    Object("Mill").SetActive(false);
    EXPECT_TRUE(Mill().Arrivals().empty()) << "the interrupted cycle's item went back to its pool";
    EXPECT_FALSE(Mill().IsActive());
    Object("Mill").SetActive(true);
    _timeline.clear();
    Mill().Restart();
    // Restart raises no "activated", unlike StartProduce.
    EXPECT_THAT(Events(), ElementsAre("started", "arrive 0")) << "the ended run does not count as running";
    Object("Mill").SetActive(false);
    Object("Mill").SetActive(true);
    Mill().StartProduce();
    EXPECT_TRUE(Mill().IsActive()) << "a loader's start runs a machine shown again";
    StepFor(13.1f);
    EXPECT_EQ(Get<Storage>("Flour Out").Count(), 1);
}

// The stopped cycle uses two of the four wheat and the finished one the other two. The loader is
// then empty, so no third cycle holds items when the ledger is read last.
TEST_F(FabricTest, EveryArrivalOfACycleGoesBackToItsPoolWhenProducedOrStopped) {
    LoadMill({2}, 10);
    FillWheat(4);
    Mill().StartProduce();
    ASSERT_EQ(Mill().Arrivals().size(), 2u);
    StepFor(0.5f);
    EXPECT_EQ(_ledger.Unaccounted(_holders, 2), 0) << "two items in flight";
    Mill().ForceStop();
    EXPECT_TRUE(Mill().Arrivals().empty());
    EXPECT_EQ(_ledger.Unaccounted(_holders), 0) << "a stop mid-cycle returns both";
    Mill().StartProduce();
    StepFor(13.1f);
    EXPECT_EQ(Get<Storage>("Flour Out").Count(), 1);
    EXPECT_EQ(_ledger.Unaccounted(_holders), 0) << "after producing, both arrivals are back";
}

// `fields` and `components` go to LoadMill as extras; the reference to 270 in the fields must
// match the id of the display component.
struct DisplayCase {
    const char* type;
    nlohmann::json fields;
    nlohmann::json components;
    // Reads the work display of the mill: true when it shows work.
    std::function<bool(engine::GameObject&)> working;
};

TEST_F(FabricTest, EachKindShowsItsWorkWhileItemsArriveAndStopsAfterProducing) {
    auto animator = [](engine::GameObject& o) { return o.GetComponent<engine::Animator>()->Enabled(); };
    auto eating = [](engine::GameObject& o) { return o.GetComponent<engine::Animator>()->GetBool("IsEat"); };
    auto particles = [](engine::GameObject& o) {
        return o.GetComponent<engine::ParticleSystem>()->IsPlaying();
    };
    // The clip shows work through its speed, 1 when running, rather than through a playing flag.
    auto clip = [](engine::GameObject& o) {
        return o.GetComponent<engine::Animation>()->State("Grind")->speed == 1;
    };
    // The particle systems have `_playOnAwake` off, as they would otherwise be playing before any
    // work and fail the first check.
    const DisplayCase cases[] = {
        {"AnimatorsMill",
         {{"_animators", {{{"ref", 270}}}}},
         {{{"type", "Animator"}, {"id", 270}}},
         animator},
        {"EggMill", {{"_animators", {{{"ref", 270}}}}}, {{{"type", "Animator"}, {"id", 270}}}, eating},
        {"ParticlesMill",
         {{"_particles", {{{"ref", 270}}}}},
         {{{"type", "ParticleSystem"}, {"id", 270}, {"fields", {{"_playOnAwake", false}}}}},
         particles},
        {"CoffeeMill",
         {{"_particles", {{{"ref", 270}}}}},
         {{{"type", "ParticleSystem"}, {"id", 270}, {"fields", {{"_playOnAwake", false}}}}},
         particles},
        {"FlourFabric",
         {{"_animations", {{{"ref", 270}}}}},
         {{{"type", "Animation"}, {"id", 270}, {"fields", {{"_clip", "Grind"}, {"_clips", {"Grind"}}}}}},
         clip},
        {"BeefMill",
         {{"_cowsAnimators", {{{"ref", 270}}}}, {"_eatingWheals", {{{"ref", 261}}}}},
         {{{"type", "Animator"}, {"id", 270}}},
         eating},
    };
    for (const DisplayCase& c : cases) {
        LoadMill({1}, 10, c.type, c.fields, c.components);
        engine::GameObject& mill = Object("Mill");
        _engine.Step();
        // A single item, so no second cycle can switch the display on again before the last check.
        FillWheat(1);
        EXPECT_FALSE(c.working(mill)) << c.type << " before any work";
        Mill().StartProduce();
        EXPECT_TRUE(c.working(mill)) << c.type << " while the item arrives";
        StepFor(13.1f);
        EXPECT_FALSE(c.working(mill)) << c.type << " after producing";
        EXPECT_EQ(Get<Storage>("Flour Out").Count(), 1) << c.type;
        EXPECT_TRUE(_engine.LogOf(engine::LogKind::Error).empty()) << c.type;
    }
}

// Two wheat, one for each start, since the stopped cycle has already used its own. A clip that
// rewound would stand near 1 s at the end, well short of `played` + 0.9; the missing 0.1 s is room
// for frame timing.
TEST_F(FabricTest, AFrozenMillResumesItsClipWhereItStopped) {
    LoadMill({1}, 10, "FlourFabric", {{"_animations", {{{"ref", 270}}}}},
             {{{"type", "Animation"}, {"id", 270}, {"fields", {{"_clip", "Grind"}, {"_clips", {"Grind"}}}}}});
    _engine.Step();
    auto& clip = *Object("Mill").GetComponent<engine::Animation>()->State("Grind");
    FillWheat(2);
    Mill().StartProduce();
    StepFor(2);
    const float played = clip.time;
    EXPECT_GT(played, 1.5f);
    Mill().ForceStop();
    // TurnAnimaion is reached through BaseJumpFabric; the reference cast throws std::bad_cast if
    // the loaded type does not derive from it.
    dynamic_cast<BaseJumpFabric&>(Mill()).TurnAnimaion(false);
    StepFor(2);
    EXPECT_FLOAT_EQ(clip.time, played) << "speed 0 freezes the clip";
    Mill().StartProduce();
    StepFor(1);
    EXPECT_GT(clip.time, played + 0.9f) << "and speed 1 resumes it from there";
}

// Covers a list that is empty and one that is left out, on two machine types. The error must name
// `_eatingWheals`, so a load failing for some unrelated reason does not pass.
TEST_F(FabricTest, IndexParallelListsOfUnequalLengthFailTheLoad) {
    struct Case {
        const char* type;
        nlohmann::json fields;
    };
    const Case cases[] = {
        {"BeefMill", {{"_cowsAnimators", {{{"ref", 270}}}}, {"_eatingWheals", nlohmann::json::array()}}},
        {"BeefMill", {{"_eatingWheals", {{{"ref", 261}}}}}},
        {"MilkFabric", {{"_eatingWheals", {{{"ref", 261}}}}, {"_cowsAnimators", nlohmann::json::array()}}},
    };
    for (const Case& c : cases) {
        try {
            LoadMill({1}, 10, c.type, c.fields, {{{"type", "Animator"}, {"id", 270}}});
            // Reached only when LoadMill did not throw; the failure is recorded and the remaining
            // cases still run.
            ADD_FAILURE() << c.type << " " << c.fields.dump() << " loaded";
        } catch (const std::exception& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr("_eatingWheals")) << c.type;
        }
        _holder = nullptr;
    }
    // The same fields with one entry each do load, which ties the failures above to the lengths
    // and not to the fields themselves.
    LoadMill({1}, 10, "BeefMill", {{"_cowsAnimators", {{{"ref", 270}}}}, {"_eatingWheals", {{{"ref", 261}}}}},
             {{{"type", "Animator"}, {"id", 270}}});
    EXPECT_TRUE(_engine.LogOf(engine::LogKind::Error).empty());
}

// No loaders here: the car brings the supply. Object 261 is both the end point and the cargo that
// gets hidden.
TEST_F(FabricTest, ACarMachineFillsItsOutputSendsItsCarAndProducesAgainOnceThereIsRoom) {
    LoadWith({Good(StorageObject("Storage", "Flour Out", 230, {2}), ConsumableType::Flour),
              Machine("Car Mill", 260, "CarFlourFabric",
                      {{"_outputStorage", {{"ref", 230}}},
                       {"_endPosition", {{"ref", 261}}},
                       {"_recources", {{"ref", 261}}}})});
    auto& car = Get<CarFlourFabric>("Car Mill");
    auto& output = Get<Storage>("Flour Out");
    StepFor(1.9f);
    EXPECT_FALSE(car.IsActive()) << "the first start comes 2 s after the first frame";
    StepFor(0.2f);
    EXPECT_TRUE(car.IsActive());
    // From about 2 s there is time for two cycles of some 13 s, filling the output of size 2; the
    // next attempt finds no room.
    StepFor(26.5f);
    EXPECT_EQ(output.Count(), 2);
    EXPECT_FALSE(car.IsActive()) << "stopped at the full output";
    EXPECT_EQ(car.Counter(), 0) << "and the car was sent for more";
    EXPECT_FALSE(Object("Car Mill End").ActiveSelf())
        << "it left with its cargo hidden, having made products";
    // Taking one flour leaves 1 of 2 places filled, so the new run can add one product and the
    // count returns to 2.
    output.GetObject()->ReturnToPool();
    car.StartProduce();
    EXPECT_TRUE(car.IsActive()) << "a start finding room produces again";
    StepFor(13.1f);
    EXPECT_EQ(output.Count(), 2);
}

} // namespace
