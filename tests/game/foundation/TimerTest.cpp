/*
 * Tests a timer that runs an action after a period of game time, once or repeatedly, and a variant
 * that runs it with a given chance. Each timer hangs on an owner component in a test engine, and
 * the tests move time by stepping frames of a chosen length. They cover when the action runs, how
 * starting and stopping behave, also from inside the action, and what happens when the owner is
 * deactivated, the timer destroyed or an exception thrown. Most frame times are 0.25, which floats
 * hold exactly, so sums and frame counts come out without rounding.
 */
#include "game/foundation/CoroutineWrapper/Timer.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using CoroutineWrapper::Timer;
using CoroutineWrapper::TimerWithProbability;

// Adds nothing of its own; a timer just needs a component to run on.
class Owner : public engine::Component {};

class TimerTest : public ::testing::Test {
  protected:
    void Step(int frames = 1, float dt = TestEngine::FRAME_TIME) { _engine.Step(frames, dt); }

    TestEngine _engine{{{}, 7}};
    // Initialised after _engine, which it is created from. The test holds a plain pointer and does
    // not delete it.
    Owner* _owner = _engine->CreateObject("owner").AddComponent<Owner>();
};

struct PeriodCase {
    float period;
    float frameTime;
    int finishFrame; // 0: finishes inside Start
};

class TimerPeriodTest : public TimerTest, public ::testing::WithParamInterface<PeriodCase> {};

// The action runs in the first frame whose summed scaled frame times (in single precision)
// reach the period, after that frame's time event.
TEST_P(TimerPeriodTest, FinishesInTheFirstFrameThatReachesThePeriod) {
    const PeriodCase c = GetParam();
    // Time events and the action go into one list, so comparing it checks their order as well as
    // their number.
    std::vector<std::string> journal;
    Timer timer(
        _owner, [&] { journal.push_back("action"); }, c.period);
    timer.UpdateTimeEvent.Subscribe([&](float t) { journal.push_back(std::to_string(t)); });
    timer.Start();
    std::vector<std::string> expected;
    // A period of zero or less runs the action inside Start, with no time event before it.
    if (c.finishFrame == 0) {
        expected.push_back("action");
    } else {
        // Summed in float, frame by frame, because rounding can decide the finishing frame. Three
        // times 0.1f rounds to exactly 0.3f, so that case ends in frame 3; with 0.3f the sums 0.3,
        // 0.6, 0.9, 1.2 pass 1.0 in frame 4.
        float sum = 0;
        for (int i = 0; i < c.finishFrame; ++i) {
            sum += c.frameTime;
            expected.push_back(std::to_string(sum));
        }
        expected.push_back("action");
        Step(c.finishFrame - 1, c.frameTime);
        EXPECT_TRUE(timer.IsProcessing());
        // The expected list holds one entry per frame plus the action. One frame before the end,
        // the last time event and the action are still due: for 4 frames, 3 entries out of 5.
        EXPECT_EQ(journal.size(), expected.size() - 2) << "finished early";
        Step(1, c.frameTime);
    }
    EXPECT_EQ(journal, expected);
    EXPECT_FALSE(timer.IsProcessing());
    Step(5, c.frameTime);
    EXPECT_EQ(journal, expected) << "a one-shot timer ran again";
}

INSTANTIATE_TEST_SUITE_P(Periods, TimerPeriodTest,
                         ::testing::Values(PeriodCase{1.0f, 0.3f, 4}, PeriodCase{0.3f, 0.1f, 3},
                                           PeriodCase{0.5f, 0.25f, 2}, PeriodCase{0.0f, 0.1f, 0},
                                           PeriodCase{-2.0f, 0.1f, 0}));

TEST_F(TimerTest, StartOnAnInactiveOwnerDoesNothingUntilStartedAgainWhenActive) {
    int fired = 0;
    Timer timer(
        _owner, [&] { ++fired; }, 0.1f);
    _owner->GetGameObject().SetActive(false);
    timer.Start();
    EXPECT_FALSE(timer.IsProcessing());
    _owner->GetGameObject().SetActive(true);
    // These 0.5 seconds would cover the period five times, so a start merely postponed until
    // activation would show here.
    Step(10, 0.05f);
    EXPECT_EQ(fired, 0);
    timer.Start();
    Step(2, 0.05f);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, RestartBeginsFromZeroAndStopNeverRunsTheAction) {
    int fired = 0;
    Timer timer(
        _owner, [&] { ++fired; }, 1.0f);
    timer.Start();
    Step(3, 0.25f);
    // The first run has reached 0.75 of 1.0. If the restart did not go back to zero, the next
    // frame would already run the action.
    timer.Start();
    EXPECT_EQ(timer.CurrentTime, 0.0f);
    Step(3, 0.25f);
    EXPECT_EQ(fired, 0);
    timer.Stop();
    EXPECT_EQ(timer.CurrentTime, 0.75f) << "Stop keeps the elapsed time";
    Step(10, 0.25f);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(timer.IsProcessing());
}

TEST_F(TimerTest, OneShotRestartedFromItsOwnActionEndsStopped) {
    int fired = 0;
    // Declared before it is filled, so that the action can capture it by reference and reach the
    // timer it belongs to.
    std::unique_ptr<Timer> timer;
    timer = std::make_unique<Timer>(
        _owner,
        [&] {
            ++fired;
            timer->Start();
        },
        0.1f);
    timer->Start();
    // Ten frames cover the 0.1 period five times; a restart that took hold would run the action
    // again.
    Step(10, 0.05f);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer->IsProcessing());
}

TEST_F(TimerTest, RepeatingTimerRunsOnceAPeriodAndIgnoresAStopFromItsOwnAction) {
    int fired = 0;
    std::unique_ptr<Timer> timer;
    timer = std::make_unique<Timer>(
        _owner,
        [&] {
            ++fired;
            timer->Stop();
        },
        0.5f, true);
    timer->Start();
    Step(10, 0.25f);
    // 10 frames of 0.25 make 2.5 seconds, or five periods of 0.5. Had the stop inside the action
    // worked, the count would be 1.
    EXPECT_EQ(fired, 5);
    EXPECT_TRUE(timer->IsProcessing());
    timer->Stop();
    Step(10, 0.25f);
    EXPECT_EQ(fired, 5);
}

TEST_F(TimerTest, DeactivatingTheOwnerEndsTheRunForGoodButLeavesItReportedAsRunning) {
    int fired = 0;
    Timer timer(
        _owner, [&] { ++fired; }, 0.5f);
    timer.Start();
    Step(1, 0.25f);
    // Half the period has passed. Reactivating does not resume the run, so only the explicit Start
    // below brings the action.
    _owner->GetGameObject().SetActive(false);
    _owner->GetGameObject().SetActive(true);
    Step(10, 0.25f);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(timer.IsProcessing());
    timer.Start();
    Step(2, 0.25f);
    EXPECT_EQ(fired, 1);
}

// Deactivation ends the run but leaves the handle set; IsAlive tells the two apart.
TEST_F(TimerTest, IsAliveReadsWhetherTheRunStillExists) {
    Timer timer(
        _owner, [] {}, 0.5f);
    EXPECT_FALSE(timer.IsAlive());
    timer.Start();
    EXPECT_TRUE(timer.IsAlive());
    _owner->GetGameObject().SetActive(false);
    EXPECT_TRUE(timer.IsProcessing());
    EXPECT_FALSE(timer.IsAlive());
    _owner->GetGameObject().SetActive(true);
    timer.Start();
    EXPECT_TRUE(timer.IsAlive());
    Step(2, 0.25f);
    EXPECT_FALSE(timer.IsAlive());
    EXPECT_FALSE(timer.IsProcessing());
}

// The run writes the elapsed time into its timer every frame: a timer destroyed while it waits must
// take its run with it.
TEST_F(TimerTest, DestroyingARunningTimerEndsItsRun) {
    int fired = 0;
    auto timer = std::make_unique<Timer>(
        _owner, [&] { ++fired; }, 0.5f, true);
    timer->Start();
    Step(1, 0.25f);
    timer.reset();
    // Checked before another frame is stepped: the destructor itself has to end the run.
    EXPECT_EQ(_engine->Routines().RunningCount(), 0u);
    Step(10, 0.25f);
    EXPECT_EQ(fired, 0);
}

// A repeating timer whose action throws: the exception ends the run, so the timer reads as
// stopped and starts again normally.
TEST_F(TimerTest, AnActionThatThrowsLeavesTheTimerStopped) {
    int fired = 0;
    Timer timer(
        _owner,
        [&] {
            if (++fired == 1) {
                throw std::runtime_error("action failed");
            }
        },
        0.5f, true);
    timer.Start();
    // The exception does not come out of Step; it ends up in the engine's log, where one entry is
    // expected below.
    Step(2, 0.25f);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer.IsProcessing());
    EXPECT_EQ(_engine.LogOf(engine::LogKind::Exception).size(), 1u);
    timer.Start();
    Step(4, 0.25f);
    // One run before the exception plus two from the 4 frames after the restart. The action throws
    // on its first call only.
    EXPECT_EQ(fired, 3);
    EXPECT_TRUE(timer.IsProcessing());
}

TEST_F(TimerTest, DisablingOnlyTheOwnerComponentKeepsTheTimerRunning) {
    int fired = 0;
    Timer timer(
        _owner, [&] { ++fired; }, 0.5f);
    timer.Start();
    // The component alone is disabled and its object stays active; deactivating the object would
    // end the run.
    _owner->SetEnabled(false);
    Step(2, 0.25f);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, RepeatingTimerWithoutAPositivePeriodIsRefusedAndLogged) {
    std::vector<engine::LogEntry> log;
    // Subscribed before Start, so the refusal is caught whenever it is logged.
    _engine->GetLog().MessageEvent.Subscribe([&](const engine::LogEntry& e) { log.push_back(e); });
    int fired = 0;
    Timer timer(
        _owner, [&] { ++fired; }, 0.0f, true);
    timer.Start();
    Step(3);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(timer.IsProcessing());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].kind, engine::LogKind::Error);
    EXPECT_NE(log[0].message.find("owner"), std::string::npos);
}

// A repeating timer whose action starts another timer on the same owner: the new run must keep
// its handle, and the first timer must not recurse.
TEST_F(TimerTest, ActionStartingAnotherTimerOnTheSameOwnerKeepsBothRunning) {
    int second = 0;
    // Declared before the timer whose action starts it, so it is destroyed after that timer.
    Timer other(
        _owner, [&] { ++second; }, 0.25f);
    Timer first(
        _owner, [&] { other.Start(); }, 0.5f, true);
    first.Start();
    Step(2, 0.25f);
    EXPECT_TRUE(other.IsProcessing());
    EXPECT_TRUE(first.IsProcessing());
    // Frame 3 completes the other timer's 0.25. The first timer fires again in frame 4 and starts
    // it anew, and frame 5 completes it a second time.
    Step(1, 0.25f);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(other.IsProcessing());
    Step(2, 0.25f);
    EXPECT_EQ(second, 2);
    EXPECT_TRUE(first.IsProcessing());
}

// Both bounds are inclusive and count the firings over 200 periods.
struct ChanceCase {
    float probability;
    int minFires;
    int maxFires;
};

class TimerChanceTest : public TimerTest, public ::testing::WithParamInterface<ChanceCase> {};

TEST_P(TimerChanceTest, FiresWithItsChanceEachPeriodAndNeverStopsByItself) {
    const ChanceCase c = GetParam();
    int fired = 0;
    TimerWithProbability timer(
        _owner, [&] { ++fired; }, 0.5f, c.probability);
    timer.Start();
    Step(400, 0.25f); // 200 periods
    EXPECT_GE(fired, c.minFires);
    EXPECT_LE(fired, c.maxFires);
    EXPECT_TRUE(timer.IsProcessing());
}

// A chance above 1 acts like 1, and 0 never fires. For 0.5 about 100 firings are expected with a
// standard deviation near 7, so 70 to 130 leaves more than four deviations on either side.
INSTANTIATE_TEST_SUITE_P(Chances, TimerChanceTest,
                         ::testing::Values(ChanceCase{1.0f, 200, 200}, ChanceCase{2.0f, 200, 200},
                                           ChanceCase{0.5f, 70, 130}, ChanceCase{0.0f, 0, 0}));

TEST_F(TimerTest, ProbabilityTimerIsReproducibleFromTheSeed) {
    auto run = [&] {
        // Seeding inside the run gives both calls the same random sequence, whichever is evaluated
        // first.
        _engine->GetRandom().Seed(42);
        std::vector<long> frames;
        // The period equals one frame, so the 100 frames give 100 draws.
        TimerWithProbability timer(
            _owner, [&] { frames.push_back(_engine->GetTime().FrameCount()); }, 0.25f, 0.3f);
        timer.Start();
        Step(100, 0.25f);
        timer.Stop();
        // The engine's frame count goes on between the runs, so frames are compared relative to
        // the first firing. The base is a copy, because the loop below turns the first entry into
        // 0.
        long base = frames.empty() ? 0 : frames.front();
        for (long& f : frames) {
            f -= base;
        }
        return frames;
    };
    EXPECT_EQ(run(), run());
}

} // namespace
