/*
 * Drives a worker through its state machine: waiting, work, coffee, the toilet trip, happy work
 * and sleep. Most tests load a scene, start worker 0 on a fake machine, then cause a change by
 * starting or stopping that machine, by calling the state machine directly or by letting game time
 * pass. What they read back is the current state, the animator and the events heard on the way.
 * Two tests load the scene again for every case of their loop, so no case starts from what the
 * last one left. The final test uses no state machine and enters and leaves a single move state by
 * hand.
 */
#include "WorkplaceFixture.h"
#include "game/interface/analytics/Analizer.h"
#include "game/workplace/npc/MoveData.h"
#include "game/workplace/npc/MoveNPCState.h"

#include <gmock/gmock.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace StateMachine::NPC;

// One worker with its fake machine, in a toilet room of one toilet and a line of four places.
class WorkerTest : public WorkplaceFixture {
  protected:
    // The analytics object is made before the worker starts, so it is already there for whatever
    // the worker reports. The step at the end gives the scene one update before a test looks at
    // it.
    void LoadWorker(bool withAnalytics = false, float beforeGoToilet = 60) {
        LoadWith(Join({ToiletRoomObjects(1, 4), WorkerObjects(0, beforeGoToilet)}));
        if (withAnalytics) {
            _engine->CreateObject("Analytics").AddComponent<Analizer>();
        }
        StartWorker(0);
        Step();
    }
    // Pairs a printable name with a lookup that takes the machine as its argument, so the list
    // holds no reference to a state and can be built for whichever machine a test has loaded.
    struct Named {
        const char* name;
        std::function<BaseNPCState&(WorkerStateMachine&)> state;
    };
    // The order here is also the order in which the table test joins the names it accepts, so the
    // words in each of its expected rows have to follow this sequence.
    static std::vector<Named> States() {
        return {
            {"WaitWork", [](WorkerStateMachine& m) -> BaseNPCState& { return m.State<WaitWorkNPCState>(); }},
            {"Work", [](WorkerStateMachine& m) -> BaseNPCState& { return m.State<WorkNPCState>(); }},
            {"CoffeeWork",
             [](WorkerStateMachine& m) -> BaseNPCState& { return m.State<CoffeeWorkNPCState>(); }},
            {"GoToilet", [](WorkerStateMachine& m) -> BaseNPCState& { return m.State<GoToiletNPCState>(); }},
            {"ToiletSit",
             [](WorkerStateMachine& m) -> BaseNPCState& { return m.State<ToiletSitNPCState>(); }},
            {"GoWork", [](WorkerStateMachine& m) -> BaseNPCState& { return m.State<GoWorkNPCState>(); }},
            {"HappyWork",
             [](WorkerStateMachine& m) -> BaseNPCState& { return m.State<HappyWorkNPCState>(); }},
            {"Sleep", [](WorkerStateMachine& m) -> BaseNPCState& { return m.State<SleepNPCState>(); }}};
    }
    bool SleepSignShown() { return Object("Sleep Sign 0").ActiveSelf(); }
    // Counts the log entries that begin with the text. A reverse search limited to position 0 can
    // match at the start alone, so a message that merely contains the text further on adds
    // nothing.
    int NeedPaperCount() {
        int count = 0;
        for (const engine::LogEntry& entry : _engine.Log()) {
            count += entry.message.rfind("need_paper : ", 0) == 0 ? 1 : 0;
        }
        return count;
    }
    // The limit of 70 s leaves room for the longest wait expected of a 60 s base, which is 65 s. A
    // failed assertion here ends this helper but not the test that called it.
    void StepUntilInLine() {
        ASSERT_TRUE(StepUntil([this] { return In<GoToiletNPCState>(0); }, 70));
    }
};

TEST_F(WorkerTest, AFreshWorkerDozesAndTheMachinesStartBringsItToWork) {
    LoadWorker();
    EXPECT_TRUE(In<WaitWorkNPCState>(0));
    EXPECT_TRUE(AnimatorOf(0).GetBool("IsSleeping"));
    EXPECT_TRUE(SleepSignShown());
    // The fake machine raises its started event inside this call, so the new state can be read
    // with no step in between. The stop below works the same way.
    Work(0).StartProduce();
    EXPECT_TRUE(In<WorkNPCState>(0));
    EXPECT_TRUE(AnimatorOf(0).GetBool("IsWorking"));
    EXPECT_FALSE(AnimatorOf(0).GetBool("IsSleeping"));
    Work(0).StopProduce();
    EXPECT_TRUE(In<WaitWorkNPCState>(0));
}

// Each row: a state and the states that may follow it. Happy work after walking back and work after
// coffee come by way of the two changes that pass the table by (next tests).
TEST_F(WorkerTest, OnlyTheStatesTheTableListsMayFollowAState) {
    const std::vector<std::pair<std::string, std::string>> allowed = {
        {"WaitWork", "Work CoffeeWork GoToilet Sleep"},
        {"Work", "WaitWork CoffeeWork GoToilet Sleep"},
        {"CoffeeWork", ""},
        {"GoToilet", "CoffeeWork ToiletSit GoWork"},
        {"ToiletSit", "CoffeeWork GoWork"},
        {"GoWork", "WaitWork Work CoffeeWork"},
        {"HappyWork", "WaitWork Work"},
        {"Sleep", "WaitWork Work CoffeeWork"},
    };
    LoadWorker();
    WorkerStateMachine& machine = Machine(0);
    const std::vector<Named> states = States();
    for (const auto& row : allowed) {
        const Named& current = *std::find_if(states.begin(), states.end(),
                                             [&row](const Named& n) { return n.name == row.first; });
        std::ostringstream accepted;
        for (const Named& to : states) {
            // The starting state is forced again before each try, because an accepted try has
            // already moved the machine on. Without it the next target would be judged from the
            // wrong state. Each state is also tried against itself, and no row lists its own name,
            // so that change has to be refused.
            machine.ChangeState(current.state(machine));
            if (machine.TryChangeState(to.state(machine))) {
                // The stream position is 0 until the first name is written, so a space goes before
                // every name but the first and the result compares equal to a row such as
                // "WaitWork Work".
                accepted << (accepted.tellp() > 0 ? " " : "") << to.name;
            }
        }
        // For coffee work the expected text is empty, which means that all eight tries have to be
        // refused.
        EXPECT_EQ(accepted.str(), row.second) << "from " << row.first;
    }
}

TEST_F(WorkerTest, AfterCoffeeTheWorkerWorksOrWaitsWhateverTheTableSaysForCoffeeWork) {
    for (bool workable : {true, false}) {
        LoadWorker();
        Work(0).StartProduce();
        Machine(0).SelectSleep();
        ASSERT_TRUE(In<SleepNPCState>(0));
        Machine(0).SelectCoffeeWork();
        ASSERT_TRUE(In<CoffeeWorkNPCState>(0));
        // The factor 2 is the speed coefficient that the fixture writes into the worker's data
        // record.
        EXPECT_FLOAT_EQ(Work(0).bonusFactor, 2);
        // Set once coffee has begun, so the choice between work and waiting has to be made from
        // the machine's readiness when the coffee ends, not when it started.
        Work(0).workable = workable;
        // The coffee effect in the fixture lasts 5 s, and the extra 0.1 s carries the clock past
        // its end.
        StepFor(5.1f);
        EXPECT_EQ(In<WorkNPCState>(0), workable);
        EXPECT_EQ(In<WaitWorkNPCState>(0), !workable);
        EXPECT_FLOAT_EQ(Work(0).bonusFactor, 1);
        EXPECT_FLOAT_EQ(AnimatorOf(0).Speed(), 1);
    }
}

// Sleep blocks the machine, whose block reaches the still listening wait step inside the change; the
// change to sleep wins and no listener is left on the machine.
TEST_F(WorkerTest, FallingAsleepFromWorkEndsAsleepWithNoMachineListenerLeft) {
    LoadWorker();
    Work(0).StartProduce();
    Machine(0).SelectSleep();
    EXPECT_TRUE(In<SleepNPCState>(0));
    EXPECT_TRUE(Work(0).IsBlocked());
    EXPECT_FALSE(Work(0).StartedEvent.HasHandlers());
    EXPECT_FALSE(Work(0).StopedEvent.HasHandlers());
    EXPECT_FALSE(Work(0).BlockedEvent.HasHandlers());
    EXPECT_TRUE(SleepSignShown());
}

TEST_F(WorkerTest, FallingAsleepWhileWaitingShowsTheSleepSign) {
    LoadWorker();
    Machine(0).SelectSleep();
    EXPECT_TRUE(In<SleepNPCState>(0));
    EXPECT_TRUE(SleepSignShown());
}

// The walk back listens for its arrival before it walks: a walker at its seat already arrives at once.
TEST_F(WorkerTest, WalkingBackFromTheSeatItselfArrivesAtOnce) {
    LoadWorker();
    int arrivals = 0;
    // Leaving the walking state is what gets counted. No step follows the change, so the arrival
    // and the exit both have to happen inside the call below. At least one exit is asked for, not
    // exactly one.
    Machine(0).State<GoWorkNPCState>().ExitedStateEvent.Subscribe([&](BaseNPCState&) { ++arrivals; });
    Machine(0).ChangeState(Machine(0).State<GoWorkNPCState>());
    EXPECT_GE(arrivals, 1);
}

// The reason only labels a failed expectation. The arrangement runs on a freshly loaded scene
// after the worker has started, so it can look up objects by name.
struct StayCase {
    const char* reason;
    std::function<void()> arrange;
};

// Whatever keeps the worker at its seat, its toilet wait starts again with a fresh draw.
TEST_F(WorkerTest, AWorkerThatCannotLeaveWaitsAgainForItsNextTrip) {
    const std::vector<StayCase> cases = {
        {"bonus running",
         [this] {
             auto& bonus = *Object("Happy 0").AddComponent<FakeBonus>();
             bonus.Begin();
             WorkerAt(0).SetBonus(&bonus);
         }},
        {"toilet room shut", [this] { Object("Toilet Room").SetActive(false); }},
        {"asleep", [this] { Machine(0).SelectSleep(); }},
        {"happy", [this] { Machine(0).ChangeState(Machine(0).State<HappyWorkNPCState>()); }},
    };
    for (const StayCase& c : cases) {
        LoadWorker();
        bool left = false;
        WorkerAt(0).WentToiletEvent.Subscribe([&] { left = true; });
        c.arrange();
        // The wait is read after the arrangement, so a new draw made by it would be the one used.
        // The extra 0.1 s lets that wait run out once, after which the timer has to be running
        // again.
        StepFor(WorkerAt(0).GoToiletWait() + 0.1f);
        EXPECT_FALSE(left) << c.reason;
        EXPECT_FALSE(In<GoToiletNPCState>(0)) << c.reason;
        EXPECT_TRUE(WorkerAt(0).GoToiletTimer()->IsProcessing()) << c.reason;
        // With a base of 60 s the draw is expected within five seconds either way, hence 55 to 65.
        EXPECT_GE(WorkerAt(0).GoToiletWait(), 55) << c.reason;
        EXPECT_LE(WorkerAt(0).GoToiletWait(), 65) << c.reason;
    }
}

TEST_F(WorkerTest, ADrawnToiletWaitOfNoTimeIsRaisedSoItCannotEndInsideItsStart) {
    // With the same five seconds of spread, a base of 2 s could be drawn as low as -3 s, so the
    // lower bound is what keeps the wait above nothing.
    LoadWorker(false, 2);
    EXPECT_GE(WorkerAt(0).GoToiletWait(), Tessary::NPC::Worker::MIN_TOILET_TIME);
    StepFor(3);
}

// A whole trip: the worker leaves, queues, is sent in, sits, walks back, is happy and works again.
TEST_F(WorkerTest, AToiletTripRunsInOrderAndTheNextTripIsDrawnAgain) {
    LoadWorker();
    std::vector<std::string> events;
    // The returned handler keeps its own copy of the text, since the parameter is gone once this
    // call returns, while the list is held by reference so that all handlers write to the same
    // one.
    auto note = [&](std::string what) { return [&events, what] { events.push_back(what); }; };
    auto noteVisit = [&](std::string what) {
        return [&events, what](Tessary::Toilet::Toilet&, BaseMover&) { events.push_back(what); };
    };
    WorkerAt(0).WentToiletEvent.Subscribe(note("went to the toilet"));
    WorkerAt(0).ArrivedOnWorkEvent.Subscribe(note("arrived on work"));
    ToiletAt(0).SendedVisitorInsideEvent.Subscribe(noteVisit("sent inside"));
    ToiletAt(0).EnteredEvent.Subscribe(noteVisit("entered"));
    ToiletAt(0).ExitedEvent.Subscribe(noteVisit("exited"));
    Machine(0).State<ToiletSitNPCState>().EnteredStateEvent.Subscribe(
        [&](BaseNPCState&) { events.push_back("sitting"); });
    Machine(0).State<HappyWorkNPCState>().EnteredStateEvent.Subscribe(
        [&](BaseNPCState&) { events.push_back("happy"); });
    Machine(0).State<WorkNPCState>().EnteredStateEvent.Subscribe(
        [&](BaseNPCState&) { events.push_back("working"); });
    // The paper goes in before the trip, so the toilet can take the visitor as soon as it leaves
    // its seat. That is why "sent inside" comes before "went to the toilet" in the expected order.
    ASSERT_TRUE(Holder(0).PushObject(Paper()));
    Work(0).StartProduce();
    const float firstWait = WorkerAt(0).GoToiletWait();
    // Starting the machine has just recorded "working". Left in the list, it would satisfy the
    // loop below before any trip took place.
    events.clear();
    // The 90 s cover a wait of up to 65 s, 6 s on the toilet, 4 s of happy effect and the short
    // walks between them.
    ASSERT_TRUE(StepUntil([&] { return !events.empty() && events.back() == "working"; }, 90));
    EXPECT_THAT(events, testing::ElementsAre("sent inside", "went to the toilet", "entered", "sitting",
                                             "exited", "arrived on work", "happy", "working"));
    EXPECT_GE(firstWait, 55);
    EXPECT_LE(firstWait, 65);
    EXPECT_GE(WorkerAt(0).GoToiletWait(), 55);
    EXPECT_LE(WorkerAt(0).GoToiletWait(), 65);
    EXPECT_TRUE(WorkerAt(0).GoToiletTimer()->IsProcessing());
    EXPECT_EQ(Get<FakeHappyBonus>("Happy 0").prepared, 1);
    // A working worker listens for its machine to stop and no longer for it to start, so a second
    // start cannot trigger another change.
    EXPECT_TRUE(Work(0).StopedEvent.HasHandlers());
    EXPECT_FALSE(Work(0).StartedEvent.HasHandlers());
}

TEST_F(WorkerTest, WithoutAHappyBonusHappyWorkEndsAtOnce) {
    LoadWorker();
    Get<Tessary::NPC::WorkerData>("Worker Data 0").SetHappyBonus(nullptr);
    ASSERT_TRUE(Holder(0).PushObject(Paper()));
    // With the machine not ready, the worker can only end up waiting, which tells the end of happy
    // work apart from a return to work.
    Work(0).workable = false;
    StepUntilInLine();
    ASSERT_TRUE(StepUntil([this] { return In<GoWorkNPCState>(0); }, 20));
    // The condition is checked after a whole step. Finding the worker already waiting therefore
    // means that happy work began and ended within the step that finished the walk back.
    ASSERT_TRUE(StepUntil([this] { return !In<GoWorkNPCState>(0); }, 5));
    EXPECT_TRUE(In<WaitWorkNPCState>(0));
}

TEST_F(WorkerTest, AWorkerWaitingInLineAsksForPaperEveryMinuteUntilItIsSentIn) {
    LoadWorker(true);
    StepUntilInLine();
    ASSERT_TRUE(StepUntil([this] { return !Mover(0).Walking(); }, 1));
    // With no paper in the holder the worker stays in line. In 130 s the minute marks at 60 and
    // 120 pass and the one at 180 does not, so two requests are expected.
    StepFor(130);
    EXPECT_EQ(NeedPaperCount(), 2);
    ASSERT_TRUE(Holder(0).PushObject(Paper()));
    // These 100 s run past the mark at 180 s, where a third request would come if the asking went
    // on. A new trip cannot add one either: 55 s of waiting and a minute in line make 115 s.
    StepFor(100);
    EXPECT_EQ(NeedPaperCount(), 2);
}

TEST_F(WorkerTest, AnotherWorkersVisitLeavesAWorkerWaitingInLine) {
    LoadWith(Join({ToiletRoomObjects(1, 4), WorkerObjects(0), WorkerObjects(1)}));
    StartWorker(0);
    StartWorker(1);
    Step();
    ASSERT_TRUE(Holder(0).PushObject(Paper()));
    // Both are sent directly, without their timers. The order of the calls matters: worker 0 gets
    // the only toilet and worker 1 has to stay in line.
    WorkerAt(0).GoToilet();
    WorkerAt(1).GoToilet();
    ASSERT_TRUE(StepUntil([this] { return In<ToiletSitNPCState>(0); }, 5));
    EXPECT_TRUE(In<GoToiletNPCState>(1));
    ASSERT_TRUE(StepUntil([this] { return In<GoWorkNPCState>(0); }, 10));
    EXPECT_TRUE(In<GoToiletNPCState>(1));
    // No second paper has been pushed, so worker 1 is let in on what the first visit left.
    ASSERT_TRUE(StepUntil([this] { return In<ToiletSitNPCState>(1); }, 5));
}

// A walker already at its target reports its arrival inside the move state's entry, before the entry
// is told.
TEST_F(WorkerTest, TheMoveStateWalksToTheTargetOfItsRecord) {
    LoadWith({{{"name", "Walker"}, {"id", 7000}, {"components", {{{"type", "FakeMover"}}}}},
              {{"name", "Target"}, {"id", 7001}, {"position", {4, 0, 0}}},
              {{"name", "Record"}, {"id", 7002}, {"components", {{{"type", "Tessary.NPC.MoveData"}}}}}});
    FakeMover& walker = Get<FakeMover>("Walker");
    auto& record = Get<Tessary::NPC::MoveData>("Record");
    MoveNPCState move(walker, record);
    std::vector<std::string> log;
    walker.GoalAchievingEvent.Subscribe([&] { log.push_back("arrived"); });
    move.EnteredStateEvent.Subscribe([&](BaseNPCState&) { log.push_back("entered"); });
    // The target is set after the state was built, so the state has to read the record when it is
    // entered and not in its constructor.
    record.SetMoveTarget(&Object("Target").GetTransform());
    move.EnterState();
    EXPECT_EQ(walker.walks.back(), &Object("Target").GetTransform());
    // Five steps are enough for the fake walker's default of three updates.
    Step(5);
    move.ExitState();
    EXPECT_TRUE(walker.walks.size() == 1);
    move.EnterState();
    // The first entry starts a walk, so "entered" comes before "arrived". By the second the walker
    // stands on the target and arrives inside the move call, which turns the pair round.
    EXPECT_EQ(log, (std::vector<std::string>{"entered", "arrived", "arrived", "entered"}));
}

} // namespace
