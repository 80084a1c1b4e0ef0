/*
 * Sends a walker across an open floor and checks when it reports an arrival, how it turns and
 * animates, and how a list of waypoints advances on those reports. Load builds the scene,
 * subscribes a counter to the mover's arrival event and another to the path's finish event, and
 * keeps pointers to both components. A test then gives an order, steps until a counter moves or a
 * frame limit runs out, and compares positions on the ground plane. The consumer's mover is tested
 * in a scene of its own.
 */
#include "game/goods/movement/NPCMover.h"
#include "WalkFixture.h"
#include "game/goods/movement/ConsumerMover.h"
#include "game/goods/movement/MoveTo.h"

#include <gmock/gmock.h>

namespace {

using engine::Vector3;

// Ids of the points a walker can be sent to.
enum PointId { START = 2, NEAR = 3, ABOVE = 4, FAR = 5, OTHER = 6 };

// A walker of the game's prefab on an open floor, with points to walk to and, if asked, a waypoint
// path over them.
class NPCMoverTest : public WalkFixture {
  protected:
    // The mover and agent objects override fields of the prefab's components, and path lists
    // PointId values in walking order. The arrival and finish counters are not reset here, so a
    // second Load in one test would go on counting.
    void Load(Vector3 walker, const nlohmann::json& mover = nlohmann::json::object(),
              const nlohmann::json& agent = nlohmann::json::object(), const std::vector<int>& path = {}) {
        // A caller's {} arrives as a JSON null, not as an empty object, so it is turned into one
        // here.
        nlohmann::json overrides = {{"NPCMover", mover.is_null() ? nlohmann::json::object() : mover}};
        // The agent's entry is added only if it has fields; otherwise the prefab's own values
        // stand.
        if (!agent.is_null() && !agent.empty()) {
            overrides["NavMeshAgent"] = agent;
        }
        // Near lies about 0.14 from the walker. Above is 0.1 away on the ground but 5 up, so it is
        // near only if height is ignored.
        nlohmann::json objects = {Floor(),
                                  Marker("Start", START, walker),
                                  Marker("Near", NEAR, {walker.x + 0.1f, 0, walker.z + 0.1f}, 90),
                                  Marker("Above", ABOVE, {walker.x + 0.1f, 5, walker.z}, 90),
                                  Marker("Far", FAR, {6, 0, 6}, 90),
                                  Marker("Other", OTHER, {6, 0, -6}, 180),
                                  {{"prefab", "prefabs/Walker.json"},
                                   {"name", "Walker"},
                                   {"id", 10},
                                   {"position", {walker.x, walker.y, walker.z}},
                                   {"overrides", overrides}}};
        // Each id becomes a reference for _targets; with no path the array stays empty, which is a
        // case of its own below.
        nlohmann::json targets = nlohmann::json::array();
        for (int id : path) {
            targets.push_back({{"ref", id}});
        }
        objects.push_back(
            {{"name", "Path"},
             {"id", 20},
             {"components",
              {{{"type", "MoveTo"}, {"fields", {{"_mover", {{"ref", 10}}}, {"_targets", targets}}}}}}});
        LoadText({{"name", "Movers"}, {"objects", objects}});
        _mover = &Get<NPCMover>("Walker");
        // Subscribed after the load and before any order from the test, so even a report made
        // inside MoveToTarget is counted.
        _mover->GoalAchievingEvent.Subscribe([this] { ++_arrivals; });
        _path = &Get<MoveTo>("Path");
        _path->FinishPathEvent.Subscribe([this] { ++_finishes; });
    }
    engine::Transform& Point(const std::string& name) { return Object(name).GetTransform(); }
    Vector3 WalkerPosition() { return _mover->GetTransform().Position(); }
    engine::Animator& Animator() { return *_mover->Animator(); }

    NPCMover* _mover = nullptr;
    MoveTo* _path = nullptr;
    int _arrivals = 0;
    int _finishes = 0;
};

TEST_F(NPCMoverTest, ATargetWithinTheStopDistanceIsReportedAtOnceWithoutATurn) {
    Load({-6, 0, -6});
    Step();
    for (const char* target : {"Near", "Above"}) {
        // Counted from zero for each target, so neither can pass on the other's report. No frame
        // runs before the check: the report comes from within the call.
        _arrivals = 0;
        _mover->MoveToTarget(&Point(target));
        EXPECT_EQ(_arrivals, 1) << target << ": arrival is judged on the ground plane";
    }
    // Long enough for a whole turn. Both points face 90 degrees, so a turn would show in the
    // rotation.
    Step(30);
    EXPECT_EQ(_mover->GetTransform().Rotation(), engine::Quaternion::Identity());
}

TEST_F(NPCMoverTest, AWalkIsReportedOnceThenTheWalkerTurnsToTheTargetsRotation) {
    Load({-6, 0, -6});
    _mover->MoveToTarget(&Point("Far"));
    EXPECT_FALSE(Animator().GetBool("IsIdle"));
    ASSERT_TRUE(StepUntil([&] { return _arrivals > 0; }, 900));
    EXPECT_LT(FlatDistance(WalkerPosition(), Point("Far").Position()), 0.3f);
    EXPECT_TRUE(Animator().GetBool("IsIdle"));
    // The turn is checked on both sides of its end: after 19 frames it is still short of 90
    // degrees, after 21 it is there.
    Step(19);
    EXPECT_NE(_mover->GetTransform().EulerAngles().y, 90) << "the turn lasts 0.3 s";
    Step(2);
    EXPECT_NEAR(_mover->GetTransform().EulerAngles().y, 90, 0.01f);
    // Standing at the goal for another 300 frames must not bring a second report.
    Step(300);
    EXPECT_EQ(_arrivals, 1);
}

TEST_F(NPCMoverTest, TheWalkAnimationSpeedIsTheAgentsSpeedOverTheNormalOne) {
    Load({-6, 0, -6}, {{"_startSpedCoef", 1}}, {{"_speed", 3}});
    // Raised after the load, so the speed of 3 the agent was made with stays the normal one: 6 / 3
    // = 2.
    _mover->Agent()->SetSpeed(6);
    _mover->MoveToTarget(&Point("Far"));
    EXPECT_FLOAT_EQ(Animator().GetFloat("moveSpeed"), 2);
}

TEST_F(NPCMoverTest, AWalkerMadeWithoutASpeedWalksWithoutAnimationSpeed) {
    Load({-6, 0, -6}, {{"_startSpedCoef", 0}});
    _mover->MoveToTarget(&Point("Far"));
    // The parameter is not even set in this case, and the walk must still reach its goal.
    EXPECT_FALSE(Animator().HasFloat("moveSpeed"));
    EXPECT_TRUE(StepUntil([&] { return _arrivals > 0; }, 900));
}

TEST_F(NPCMoverTest, ANewTargetReplacesTheOldOneWithoutAReport) {
    Load({-6, 0, -6});
    _mover->MoveToTarget(&Point("Far"));
    // The walker is under way to Far when the order changes. The first report must then find it at
    // Other; one for Far would fail the distance check.
    Step(30);
    _mover->MoveToTarget(&Point("Other"));
    ASSERT_TRUE(StepUntil([&] { return _arrivals > 0; }, 900));
    EXPECT_LT(FlatDistance(WalkerPosition(), Point("Other").Position()), 0.3f);
    Step(60);
    EXPECT_EQ(_arrivals, 1);
}

TEST_F(NPCMoverTest, AnArrivalHandlerThatSendsTheWalkerOnLeavesOneArrivalCheckRunning) {
    Load({-6, 0, -6});
    // Lets the handler act once; without it the arrival at Other would send the walker to Other
    // again.
    bool sentOn = false;
    _mover->GoalAchievingEvent.Subscribe([&] {
        if (!sentOn) {
            sentOn = true;
            _mover->MoveToTarget(&Point("Other"));
        }
    });
    _mover->MoveToTarget(&Point("Far"));
    ASSERT_TRUE(StepUntil([&] { return _arrivals > 0; }, 900));
    Step();
    // The new order is given from inside the arrival event. If the old check went on beside the
    // new one, two routines would run here.
    EXPECT_EQ(_engine->Routines().RunningCount(), 1u);
    ASSERT_TRUE(StepUntil([&] { return _arrivals > 1; }, 900));
    EXPECT_LT(FlatDistance(WalkerPosition(), Point("Other").Position()), 0.3f);
    Step(60);
    EXPECT_EQ(_arrivals, 2);
    EXPECT_EQ(_engine->Routines().RunningCount(), 1u) << "only the watch over the place it stands at";
}

TEST_F(NPCMoverTest, AWalkerStoppedMidWayReportsNothingAndStaysPut) {
    Load({-6, 0, -6});
    _mover->MoveToTarget(&Point("Far"));
    Step(40);
    _mover->StopMove();
    // Gives the walker time to come to rest, since the position noted next is later compared for
    // exact equality.
    Step(60);
    Vector3 stoppedAt = WalkerPosition();
    Step(300);
    EXPECT_EQ(_arrivals, 0);
    EXPECT_EQ(WalkerPosition(), stoppedAt);
    EXPECT_TRUE(Animator().GetBool("IsIdle"));
}

TEST_F(NPCMoverTest, AWalkerPushedOffItsPlaceWalksBackAndReportsItsArrivalAgain) {
    Load({-6, 0, -6});
    _mover->MoveToTarget(&Point("Far"));
    ASSERT_TRUE(StepUntil([&] { return _arrivals > 0; }, 900));
    Step(60);
    // Moves the walker directly, without an order. An offset of 0.3 is tolerated, while the 1.5
    // below makes it walk back.
    _mover->GetTransform().SetPosition(Point("Far").Position() + Vector3{0.3f, 0, 0});
    Step(60);
    EXPECT_EQ(_arrivals, 1) << "a small push is no reason to walk";
    _mover->GetTransform().SetPosition(Point("Far").Position() + Vector3{1.5f, 0, 0});
    ASSERT_TRUE(StepUntil([&] { return _arrivals > 1; }, 900));
    EXPECT_LT(FlatDistance(WalkerPosition(), Point("Far").Position()), 0.3f);
    _mover->MoveToTarget(&Point("Other"));
    ASSERT_TRUE(StepUntil([&] { return _arrivals > 2; }, 900));
    // Far is an earlier target, so standing there must not satisfy a walker that was last sent to
    // Other.
    _mover->GetTransform().SetPosition(Point("Far").Position());
    ASSERT_TRUE(StepUntil([&] { return _arrivals > 3; }, 900)) << "it keeps the place it was last sent to";
    EXPECT_LT(FlatDistance(WalkerPosition(), Point("Other").Position()), 0.3f);
}

TEST_F(NPCMoverTest, AWalkerOffTheMeshLeavesItsAgentAlone) {
    Load({30, 0, 30});
    engine::NavMeshAgent& agent = *_mover->Agent();
    _mover->MoveToTarget(&Point("Far"));
    // Neither order may touch the agent: after the walk order it has no destination, and after the
    // stop it is not marked as stopped.
    EXPECT_FALSE(agent.HasDestination());
    _mover->StopMove();
    EXPECT_FALSE(agent.IsStopped());
    Step(60);
    EXPECT_EQ(WalkerPosition(), (Vector3{30, 0, 30}));
    EXPECT_EQ(_arrivals, 0);
}

TEST_F(NPCMoverTest, APathOfOneWaypointFinishesAtTheFirstArrival) {
    Load({-6, 0, -6}, {}, {}, {FAR});
    _path->StartMove();
    EXPECT_TRUE(_path->InProces());
    ASSERT_TRUE(StepUntil([&] { return _finishes > 0; }, 900));
    EXPECT_EQ(_arrivals, 1);
    EXPECT_FALSE(_path->InProces());
}

TEST_F(NPCMoverTest, APathWhoseWalkerStandsAtItsFirstWaypointWalksTheRest) {
    Load({-6, 0, -6}, {}, {}, {START, OTHER, FAR});
    _path->StartMove();
    // Start lies where the walker stands, so the path moves on to index 1 inside StartMove. The
    // three arrivals below are Start, Other and Far.
    EXPECT_EQ(_path->CurrentPoint(), 1) << "the first waypoint was reached at once";
    // Twice the usual frame limit, as two legs are left to walk.
    ASSERT_TRUE(StepUntil([&] { return _finishes > 0; }, 1800));
    EXPECT_LT(FlatDistance(WalkerPosition(), Point("Far").Position()), 0.3f);
    EXPECT_EQ(_arrivals, 3);
    EXPECT_FALSE(_path->InProces());
    Step(120);
    EXPECT_EQ(_finishes, 1);
}

TEST_F(NPCMoverTest, ARestartedPathAdvancesOneWaypointPerArrival) {
    Load({-6, 0, -6}, {}, {}, {OTHER, FAR});
    _path->StartMove();
    Step(30);
    // Started again in mid-leg. If the first start still listened for arrivals, one arrival would
    // advance the path by two and the index below would not be 1.
    _path->StartMove();
    ASSERT_TRUE(StepUntil([&] { return _arrivals > 0; }, 900));
    EXPECT_EQ(_path->CurrentPoint(), 1);
    ASSERT_TRUE(StepUntil([&] { return _finishes > 0; }, 1800));
    EXPECT_LT(FlatDistance(WalkerPosition(), Point("Far").Position()), 0.3f);
}

TEST_F(NPCMoverTest, AnEmptyPathIsFinishedAtOnce) {
    Load({-6, 0, -6});
    // Load was given no path, so there is no arrival to wait for and the finish event must come
    // from within this call.
    _path->StartMove();
    EXPECT_EQ(_finishes, 1);
    EXPECT_FALSE(_path->InProces());
}

TEST_F(NPCMoverTest, AConsumerWalkerReportsOnItsOwnEventWhileItStandsAtTheTarget) {
    // This scene does not go through Load, so _mover and _path stay null and the helpers that use
    // them are off limits here.
    LoadText({{"name", "Consumer"},
              {"objects",
               {Floor(),
                Marker("Far", FAR, {4, 0, -6}),
                {{"name", "Consumer"},
                 {"id", 10},
                 {"position", {-6, 0, -6}},
                 {"components",
                  {{{"type", "NavMeshAgent"}, {"id", 11}, {"fields", {{"_stoppingDistance", 0.5}}}},
                   {{"type", "ConsumerMover"},
                    {"fields", {{"_agent", {{"ref", 11}}}, {"_target", {{"ref", FAR}}}}}}}}}}}});
    auto& mover = Get<ConsumerMover>("Consumer");
    int own = 0;
    int base = 0;
    mover.GoalAchievingEvent.Subscribe([&] { ++own; });
    // ConsumerMover has an event of the same name that hides the base one; the cast is what
    // reaches the event of BaseMover.
    static_cast<BaseMover&>(mover).GoalAchievingEvent.Subscribe([&] { ++base; });
    mover.MoveToTarget();
    ASSERT_TRUE(StepUntil([&] { return own > 0; }, 900));
    // Sixty frames are about one second, so around ten reports are due; the limit of 9 allows for
    // one lost to rounding.
    Step(60);
    EXPECT_GE(own, 9) << "one report each 0.1 s";
    EXPECT_EQ(base, 0);
    mover.StopMove();
    int stoppedAt = own;
    Step(60);
    EXPECT_EQ(own, stoppedAt);
}

} // namespace
