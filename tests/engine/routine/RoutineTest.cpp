/*
 * Checks how engine routines, coroutines started on a component, are stepped, timed, nested and
 * ended. The fixture owns a test engine with one owner object; routines write short entries to the
 * engine's journal, and tests advance frames with Step and compare what Take returns. Many entries
 * end in the frame count, so a resumption in the wrong frame shows up as a different string.
 * Counting starts from 0 before the first Step, so a frame wait made before it resumes with the
 * suffix 1. Parameterized fixtures run one test body over tables of timing, ending and exception
 * cases.
 */
#include "engine/routine/Routine.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Owner : public engine::Component {};

class RoutineTest : public ::testing::Test {
  protected:
    void Write(std::string entry) { _engine.GetJournal().Add(std::move(entry)); }
    // Taking also empties the journal, so each expectation covers just what was written since the
    // previous call.
    std::vector<std::string> Take() { return _engine.GetJournal().Take(); }
    // Writes "name" at every step and "name:frame" after each resumption, for ever.
    template <class Wait> engine::Routine Repeat(std::string name, Wait wait) {
        // Both parameters are taken by value because the coroutine keeps its own copies; a
        // reference to the caller's temporary string would dangle after the first suspension. The
        // one wait object is awaited again in every round.
        Write(name);
        for (;;) {
            co_await wait;
            Write(name + ":" + std::to_string(_engine->GetTime().FrameCount()));
        }
    }
    // Unlike Repeat, this writes nothing in its first step, so an entry appears only if the wait
    // ends. Real-time waits can be passed as well, which lets one helper cover both clocks.
    engine::Routine Once(std::string name, engine::WaitSeconds wait) {
        co_await wait;
        Write(name + ":" + std::to_string(_engine->GetTime().FrameCount()));
    }

    TestEngine _engine;
    // Must stay declared after _engine: members are initialized in declaration order, and this one
    // is created through the engine.
    Owner& _owner = *_engine->CreateObject("owner").AddComponent<Owner>();
};

TEST_F(RoutineTest, TheFirstStepRunsInsideTheStartCall) {
    // No Step comes before the Take below, so the entry "r" can only have been written during
    // StartRoutine itself.
    engine::RoutineHandle handle = _owner.StartRoutine(Repeat("r", engine::NextFrame{}));
    EXPECT_THAT(Take(), ElementsAre("r"));
    EXPECT_TRUE(handle.IsAlive());
}

TEST_F(RoutineTest, StartingOnAnInactiveOwnerDoesNothingAndReportsNothing) {
    _owner.GetGameObject().SetActive(false);
    engine::RoutineHandle handle = _owner.StartRoutine(Repeat("r", engine::NextFrame{}));
    // Reactivating the owner and running two frames shows that the start was dropped rather than
    // postponed until the owner became active.
    _owner.GetGameObject().SetActive(true);
    _engine.Step(2);
    EXPECT_FALSE(handle);
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_THAT(_engine.Log(), IsEmpty());
}

// Waits of length zero and conditions already true, made in an update, still wait for the routine
// step of the next frame; there frame and condition waits resume before timed ones, each in the
// order they were made.
TEST_F(RoutineTest, FrameWaitsResumeBeforeTimedWaitsInTheOrderTheyWereMadeFromTheNextFrame) {
    Recorder& phases = _engine.AddRecorder("phases");
    // This frame runs before the callbacks exist, so the routines start in frame 2 and their
    // resumptions carry the number 3.
    _engine.Step();
    bool started = false;
    phases.On("Update", [&] {
        Write("update");
        // The callback runs in every frame; the exchange returns false just the first time, so the
        // four routines are started once.
        if (!std::exchange(started, true)) {
            _owner.StartRoutine(Once("timed a", engine::WaitSeconds{0}));
            _owner.StartRoutine(Repeat("frame b", engine::NextFrame{}));
            _owner.StartRoutine(Once("timed c", engine::WaitRealSeconds(0)));
            _owner.StartRoutine(Repeat("until d", engine::WaitUntil{[] { return true; }}));
        }
    });
    phases.On("LateUpdate", [this] { Write("late update"); });
    // Empties the journal so that the comparisons below begin with the frame that starts the
    // routines.
    Take();
    _engine.Step();
    // "frame b" and "until d" come from the first steps of Repeat, run inside the update. The
    // timed routines are waiting too, but Once is silent until it resumes.
    EXPECT_THAT(Take(), ElementsAre("update", "frame b", "until d", "late update"));
    _engine.Step();
    // The start order was a, b, c, d and the resume order is b, d, a, c. All four land between the
    // update and the late update.
    EXPECT_THAT(Take(),
                ElementsAre("update", "frame b:3", "until d:3", "timed a:3", "timed c:3", "late update"));
}

struct TimedCase {
    float frameTime;
    float length;
    // Counted from the frame in which the wait is made, so 1 means the very next frame.
    long resumeFrame;
};

// GoogleTest finds this overload by the argument's namespace and uses it to describe the parameter
// in its output.
void PrintTo(const TimedCase& c, std::ostream* os) {
    *os << c.length << " s in " << c.frameTime << " s frames";
}

class TimedWaitTest : public RoutineTest, public ::testing::WithParamInterface<TimedCase> {};

// The frame times after the wait are summed in single precision from 0; summed in double, or
// compared against the game time, some of these would come a frame early or late.
TEST_P(TimedWaitTest, ResumesInTheFirstFrameWhoseSummedTimesReachTheLength) {
    const TimedCase& c = GetParam();
    // Moves the game clock well away from 0 first, to about 51 seconds, so a wait measured as a
    // difference of large clock readings would round differently from a sum that starts at 0.
    _engine.Step(30, 1.7f);
    long madeIn = _engine->GetTime().FrameCount();
    _owner.StartRoutine(Once("wait", engine::WaitSeconds{c.length}));
    // Stops one frame short of the expected one. For a resumeFrame of 1 this runs zero frames, and
    // the Step below is the first after the wait.
    _engine.Step(static_cast<int>(c.resumeFrame) - 1, c.frameTime);
    EXPECT_THAT(Take(), IsEmpty()) << "resumed early";
    _engine.Step(1, c.frameTime);
    // For the first case the wait is made in frame 30 and lasts 3 frames, so the entry is
    // "wait:33".
    EXPECT_THAT(Take(), ElementsAre("wait:" + std::to_string(madeIn + c.resumeFrame)));
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, TimedWaitTest,
                         ::testing::Values(TimedCase{0.1f, 0.3f, 3}, TimedCase{0.1f, 3.0f, 31},
                                           TimedCase{1.0f / 60, 1.0f, 61}, TimedCase{0.02f, 0.5f, 25},
                                           TimedCase{0.25f, 1.0f, 4}, TimedCase{0.5f, 0.1f, 1}));

TEST_F(RoutineTest, RealTimeWaitsRunUnderATimeScaleOfZero) {
    _engine->GetTime().SetTimeScale(0);
    _owner.StartRoutine(Once("real", engine::WaitRealSeconds(0.5f)));
    _owner.StartRoutine(Once("scaled", engine::WaitSeconds{0.5f}));
    _engine.Step(1, 0.25f);
    EXPECT_THAT(Take(), IsEmpty());
    // Real time reaches 0.25 + 0.25 = 0.5 in frame 2, giving "real:2". Scaled time gains 0 per
    // frame, so the other wait is still pending after 21 frames.
    _engine.Step(20, 0.25f);
    EXPECT_THAT(Take(), ElementsAre("real:2"));
}

TEST_F(RoutineTest, ANestedRoutineResumesItsCallerInTheSameStepWhenItEnds) {
    // A lambda coroutine reaches its captures through the closure object, not through a copy in
    // the coroutine. The closure must therefore outlive the run, which is why it is a named local
    // here and outer holds its own copy.
    auto inner = [this]() -> engine::Routine {
        Write("inner first");
        co_await engine::NextFrame{};
        Write("inner last:" + std::to_string(_engine->GetTime().FrameCount()));
    };
    auto outer = [this, inner]() -> engine::Routine {
        Write("outer first");
        co_await inner();
        Write("outer after:" + std::to_string(_engine->GetTime().FrameCount()));
    };
    _owner.StartRoutine(outer());
    EXPECT_THAT(Take(), ElementsAre("outer first", "inner first"));
    _engine.Step();
    EXPECT_THAT(Take(), ElementsAre("inner last:1", "outer after:1"));
}

struct EndCase {
    // Also becomes the suffix of the generated test name, so it may hold only letters and digits.
    const char* name;
    // Ends the run from inside its own step.
    std::function<void(Owner& owner, engine::RoutineHandle run)> end;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class EndFromInsideTest : public RoutineTest, public ::testing::WithParamInterface<EndCase> {};

// The step that ends its own run goes on to its next suspension and nothing resumes after it, not
// even the caller of a nested routine; a later stop of the ended run touches no other run.
TEST_P(EndFromInsideTest, TheStepRunsToItsSuspensionAndNothingResumesAfter) {
    // Declared ahead of the lambdas and captured by reference, because the handle exists only once
    // StartRoutine has returned. The inner routine reads it after its first frame wait, when it
    // has been assigned.
    engine::RoutineHandle run;
    auto inner = [&]() -> engine::Routine {
        co_await engine::NextFrame{};
        Write("before end");
        GetParam().end(_owner, run);
        Write("after end");
        co_await engine::NextFrame{};
        Write("resumed");
    };
    auto outer = [&]() -> engine::Routine {
        co_await inner();
        Write("caller resumed");
    };
    run = _owner.StartRoutine(outer());
    // Frame 1 runs the step that ends the run; frames 2 and 3 give the inner routine and its
    // caller the chance to resume, which would add entries.
    _engine.Step(3);
    EXPECT_THAT(Take(), ElementsAre("before end", "after end"));
    EXPECT_FALSE(run.IsAlive());
    // Needed for the Deactivate case, where the owner would otherwise refuse the new routine.
    _owner.GetGameObject().SetActive(true);
    engine::RoutineHandle other = _owner.StartRoutine(Repeat("other", engine::NextFrame{}));
    _owner.StopRoutine(run);
    _engine.Step();
    EXPECT_TRUE(other.IsAlive());
    // Three frames have passed already, so the new routine's first resumption is in frame 4.
    EXPECT_THAT(Take(), ElementsAre("other", "other:4"));
}

INSTANTIATE_TEST_SUITE_P(
    Ends, EndFromInsideTest,
    ::testing::Values(
        EndCase{"Stop", [](Owner& owner, engine::RoutineHandle run) { owner.StopRoutine(run); }},
        EndCase{"StopAll", [](Owner& owner, engine::RoutineHandle) { owner.StopAllRoutines(); }},
        EndCase{"Deactivate",
                [](Owner& owner, engine::RoutineHandle) { owner.GetGameObject().SetActive(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, AnExceptionInANestedRoutineEndsTheRunAndIsLogged) {
    auto inner = []() -> engine::Routine {
        co_await engine::NextFrame{};
        throw std::runtime_error("inner failed");
    };
    auto outer = [this, inner]() -> engine::Routine {
        // The exception leaves the inner routine through this await, which does not catch it, so
        // the line after it is skipped and the whole run ends.
        co_await inner();
        Write("caller resumed");
    };
    engine::RoutineHandle run = _owner.StartRoutine(outer());
    // Started after the failing run, so its entry for frame 1 shows that the exception did not cut
    // short the stepping of other routines.
    engine::RoutineHandle bystander = _owner.StartRoutine(Repeat("bystander", engine::NextFrame{}));
    _engine.Step(2);
    EXPECT_FALSE(run.IsAlive());
    EXPECT_TRUE(bystander.IsAlive());
    EXPECT_THAT(Take(), ElementsAre("bystander", "bystander:1", "bystander:2"));
    auto exceptions = _engine.LogOf(engine::LogKind::Exception);
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_EQ(exceptions[0].message, "inner failed");
    EXPECT_THAT(exceptions[0].origin, ::testing::HasSubstr("owner"));
}

struct HookCase {
    const char* name;
    // The run's body, given a way to end it from outside.
    std::function<engine::Routine(Owner& owner, engine::RoutineHandle& run)> body;
    int hookCalls;
};

void PrintTo(const HookCase& c, std::ostream* os) {
    *os << c.name;
}

class ExceptionHookTest : public RoutineTest, public ::testing::WithParamInterface<HookCase> {};

// Only an exception tells the holder that its run ended: a stop or a deactivation is the holder's
// own doing, and a run that was stopped before it threw had ended already.
TEST_P(ExceptionHookTest, IsCalledOnceWhenAnExceptionEndsTheRun) {
    engine::RoutineHandle run;
    // The body gets a reference to the handle that this same statement assigns. That works because
    // each body suspends in its first step before it reads the handle.
    run = _owner.StartRoutine(GetParam().body(_owner, run));
    int calls = 0;
    // The hook is attached after the start, so a case must not throw in its first step: that would
    // be over before the hook exists.
    _engine->Routines().OnException(run, [&] { ++calls; });
    // Runs more frames than any case needs, so a hook called repeatedly would be counted.
    _engine.Step(4);
    EXPECT_EQ(calls, GetParam().hookCalls);
    EXPECT_FALSE(run.IsAlive());
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ExceptionHookTest,
    ::testing::Values(
        HookCase{"StepThrows",
                 [](Owner&, engine::RoutineHandle&) -> engine::Routine {
                     co_await engine::NextFrame{};
                     throw std::runtime_error("step failed");
                 },
                 1},
        HookCase{"ConditionThrows",
                 [](Owner&, engine::RoutineHandle&) -> engine::Routine {
                     // Here the exception comes from evaluating the condition, not from a
                     // statement of the body, and it has to end the run in the same way.
                     co_await engine::WaitUntil{
                         []() -> bool { throw std::runtime_error("condition failed"); }};
                 },
                 1},
        HookCase{"EndsByItself",
                 [](Owner&, engine::RoutineHandle&) -> engine::Routine { co_await engine::NextFrame{}; }, 0},
        HookCase{"StoppedThenThrows",
                 [](Owner& owner, engine::RoutineHandle& run) -> engine::Routine {
                     co_await engine::NextFrame{};
                     owner.StopRoutine(run);
                     throw std::runtime_error("after the stop");
                 },
                 0},
        HookCase{"Deactivated",
                 [](Owner& owner, engine::RoutineHandle&) -> engine::Routine {
                     co_await engine::NextFrame{};
                     owner.GetGameObject().SetActive(false);
                     // The step carries on after the deactivation and suspends here, but the run
                     // has ended by then and is not resumed.
                     co_await engine::NextFrame{};
                 },
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
