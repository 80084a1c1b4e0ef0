/*
 * Drives the engine with chosen frame times and checks the order of the frame's phases, the number
 * of fixed steps and the clocks. Journal entries show the order, while counters and tweened values
 * show how much time each part was given. Frame time is first clamped to a maximum, then
 * multiplied by the time scale. Fixed steps of 0.02 s consume the result, and what is left over
 * carries into the next frame. Unscaled time skips both the clamp and the scale.
 */
#include "engine/tween/TweenManager.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using ::testing::ElementsAre;

// Holds a reference to the journal across its suspensions, so the journal must outlive the
// routine.
engine::Routine WriteEveryFrame(Journal& journal) {
    for (;;) {
        co_await engine::NextFrame{};
        journal.Add("routine");
    }
}

// One frame of 0.04 s holds two fixed steps; a component added in the first starts before the second.
TEST(FrameTest, OneFrameRunsItsPhasesInOrder) {
    TestEngine engine;
    Journal& journal = engine.GetJournal();
    Recorder& r = engine.AddRecorder("r");
    r.SetFrameSteps(true);
    bool added = false;
    r.On("FixedUpdate", [&] {
        if (!std::exchange(added, true)) {
            // Awake and OnEnable run inside this call, and Start just before the trigger pass of
            // the second fixed step, so the new component already takes part in that step.
            AttachRecorder(r.GetGameObject(), "late", true);
        }
    });
    const std::pair<engine::FramePhase, const char*> phases[] = {
        {engine::FramePhase::TriggerPass, "triggers"},
        {engine::FramePhase::Navigation, "navigation"},
        {engine::FramePhase::CameraBrain, "camera"},
        {engine::FramePhase::Draw, "draw"}};
    for (auto [phase, name] : phases) {
        engine->SetPhaseHook(phase, [&journal, name = std::string(name)] { journal.Add(name); });
    }
    float value = 0;
    engine->Tweens().To([&] { return value; },
                        [&](float v) {
                            value = v;
                            journal.Add("tween");
                        },
                        1, 10, nullptr, r.GetGameObject());
    r.StartRoutine(WriteEveryFrame(journal));
    // Drops r's creation entries. Its Start is still to come, as no frame has run yet.
    journal.Take();
    engine.Step(1, 0.04f);
    EXPECT_THAT(journal.Take(),
                ElementsAre("r.Start", "triggers", "r.FixedUpdate", "late.Awake", "late.OnEnable",
                            "late.Start", "triggers", "r.FixedUpdate", "late.FixedUpdate", "r.Update",
                            "late.Update", "navigation", "tween", "routine", "r.LateUpdate",
                            "late.LateUpdate", "camera", "draw"));
}

struct FixedStepCase {
    float frameTime;
    float timeScale;
    // Expected fixed steps of each successive frame; the length also sets how many frames the test
    // runs.
    std::vector<int> stepsPerFrame;
};

void PrintTo(const FixedStepCase& c, std::ostream* os) {
    *os << c.frameTime << " s frames at time scale " << c.timeScale;
}

class FixedStepTest : public ::testing::TestWithParam<FixedStepCase> {};

TEST_P(FixedStepTest, TakesTheFixedStepsThatScaledTimeHasAccrued) {
    const FixedStepCase& c = GetParam();
    TestEngine engine;
    int steps = 0;
    engine.AddRecorder("counter").On("FixedUpdate", [&] { ++steps; });
    engine->GetTime().SetTimeScale(c.timeScale);
    std::vector<int> perFrame;
    for (std::size_t i = 0; i < c.stepsPerFrame.size(); ++i) {
        steps = 0;
        engine.Step(1, c.frameTime);
        perFrame.push_back(steps);
    }
    EXPECT_EQ(perFrame, c.stepsPerFrame);
}

// Frames of 0.03 s give one step and leave 0.01 s, so the next frame has 0.04 s to spend and takes
// two. A 0.5 s frame at scale 2 is clamped to 1/3 s and then doubled to 0.667 s, which gives 33
// steps; clamping after the scaling would give 16.
INSTANTIATE_TEST_SUITE_P(
    FrameTimes, FixedStepTest,
    ::testing::Values(FixedStepCase{1.0f / 60, 1, {0, 1, 1, 1, 1, 1, 0, 1}},
                      FixedStepCase{0.01f, 1, {0, 1, 0, 1}}, FixedStepCase{0.02f, 1, {1, 1, 1}},
                      FixedStepCase{0.03f, 1, {1, 2, 1, 2}}, FixedStepCase{0.05f, 1, {2, 3, 2, 3}},
                      FixedStepCase{0.16f, 1, {8, 8}},
                      // A hitch runs all the steps of its clamped frame time.
                      FixedStepCase{0.5f, 1, {16, 17, 17}}, FixedStepCase{1.0f / 3, 1, {16, 17, 17}},
                      FixedStepCase{0.5f, 2, {33, 33, 34}}, FixedStepCase{0.04f, 0.5f, {1, 1, 1}},
                      FixedStepCase{0.02f, 4, {4, 4}}, FixedStepCase{0.1f, 0, {0, 0}}));

TEST(TimeTest, ScaledTimeFollowsTheTimeScaleAndUnscaledTimeDoesNot) {
    const float scales[] = {1, 0.5f, 0, 2};
    for (float scale : scales) {
        SCOPED_TRACE(scale);
        TestEngine engine;
        engine::Time& time = engine->GetTime();
        time.SetTimeScale(scale);
        // 0.25 s is below the 1/3 s maximum and exact in binary, so the sums can be compared with
        // EXPECT_EQ. At scale 2 the scaled delta of 0.5 s exceeds that maximum and still stands,
        // because the limit applies before the scale.
        engine.Step(4, 0.25f);
        EXPECT_EQ(time.DeltaTime(), 0.25f * scale);
        EXPECT_EQ(time.GameTime(), 1.0f * scale);
        EXPECT_EQ(time.UnscaledDeltaTime(), 0.25f);
        EXPECT_EQ(time.UnscaledTime(), 1.0f);
        EXPECT_EQ(time.RealtimeSinceStartup(), 1.0);
        EXPECT_EQ(time.FrameCount(), 4);
    }
}

// The name is taken by value so that it lives in the routine until the wait ends, whereas resumed
// is a reference and must still exist then.
engine::Routine Resume(float seconds, bool real, std::vector<std::string>& resumed, std::string name) {
    co_await engine::WaitSeconds{seconds, real};
    resumed.push_back(std::move(name));
}

// A 0.5 s frame counts as 1/3 s for game time, timers, tweens and physics alike; real-time waits
// and tweens count the whole 0.5 s.
TEST(TimeTest, AHitchMovesGameTimeTimersTweensAndPhysicsByTheSameClampedAmount) {
    TestEngine engine;
    engine::Time& time = engine->GetTime();
    Recorder& r = engine.AddRecorder("r");
    int fixedSteps = 0;
    r.On("FixedUpdate", [&] { ++fixedSteps; });
    float scaled = 0;
    float real = 0;
    // Going linearly from 0 to 10 in 10 s, the value equals the seconds the tween has been given.
    auto tween = [&](float& value) -> engine::Tween& {
        return engine->Tweens()
            .To([&value] { return value; }, [&value](float v) { value = v; }, 10, 10, &value,
                r.GetGameObject())
            .SetEase(engine::Ease::Linear);
    };
    tween(scaled);
    tween(real).SetRealTime();
    std::vector<std::string> resumed;
    r.StartRoutine(Resume(0.34f, false, resumed, "scaled 0.34"));
    r.StartRoutine(Resume(0.36f, false, resumed, "scaled 0.36"));
    r.StartRoutine(Resume(0.5f, true, resumed, "real 0.5"));
    engine.Step();
    // The 1/60 s frame took no fixed step but left its time over: 1/60 + 1/3 = 0.35 s holds 17
    // steps of 0.02 s. The same 0.35 s ends the 0.34 s wait and not the 0.36 s one.
    fixedSteps = 0;
    engine.Step(1, 0.5f);

    const float clamped = 1.0f / 3;
    EXPECT_EQ(time.DeltaTime(), clamped);
    EXPECT_EQ(time.UnscaledDeltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(time.GameTime(), TestEngine::FRAME_TIME + clamped);
    EXPECT_FLOAT_EQ(time.UnscaledTime(), TestEngine::FRAME_TIME + 0.5f);
    EXPECT_FLOAT_EQ(scaled, TestEngine::FRAME_TIME + clamped);
    EXPECT_FLOAT_EQ(real, TestEngine::FRAME_TIME + 0.5f);
    EXPECT_EQ(fixedSteps, 17) << "the steps of 1/3 s and of the 1/60 s frame before";
    EXPECT_THAT(resumed, ElementsAre("scaled 0.34", "real 0.5"));
}

// The limit in force when a frame begins decides: 0.9 s passes whole under a maximum of 1 s and is
// cut to 0.1 s under the lower one.
TEST(TimeTest, TheMaximumFrameTimeIsSettable) {
    TestEngine engine;
    engine::Time& time = engine->GetTime();
    EXPECT_EQ(time.MaximumDeltaTime(), 1.0f / 3);
    time.SetMaximumDeltaTime(1);
    engine.Step(1, 0.9f);
    EXPECT_EQ(time.DeltaTime(), 0.9f);
    time.SetMaximumDeltaTime(0.1f);
    engine.Step(1, 0.9f);
    EXPECT_EQ(time.DeltaTime(), 0.1f);
}

// The engine's clocks sum in double precision; in single precision an hour of 1/60 s frames read
// 3,597 s.
TEST(TimeTest, AnHourOfFramesReadsAnHourOnTheGameAndRealClocks) {
    // The clock works without an engine: BeginFrame alone advances it, here 216,000 times.
    engine::Time time;
    for (int i = 0; i < 60 * 60 * 60; ++i) {
        time.BeginFrame(TestEngine::FRAME_TIME);
    }
    EXPECT_NEAR(time.GameTime(), 3600.0f, 0.001f);
    EXPECT_NEAR(time.UnscaledTime(), 3600.0f, 0.001f);
    EXPECT_NEAR(time.RealtimeSinceStartup(), 3600.0, 0.001);
}

} // namespace
