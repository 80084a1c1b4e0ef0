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

INSTANTIATE_TEST_SUITE_P(FrameTimes, FixedStepTest,
                         ::testing::Values(FixedStepCase{1.0f / 60, 1, {0, 1, 1, 1, 1, 1, 0, 1}},
                                           FixedStepCase{0.01f, 1, {0, 1, 0, 1}},
                                           FixedStepCase{0.02f, 1, {1, 1, 1}},
                                           FixedStepCase{0.03f, 1, {1, 2, 1, 2}},
                                           FixedStepCase{0.05f, 1, {2, 3, 2, 3}},
                                           FixedStepCase{0.16f, 1, {8, 8}}, FixedStepCase{0.5f, 1, {8, 8}},
                                           FixedStepCase{0.04f, 0.5f, {1, 1, 1}},
                                           FixedStepCase{0.02f, 4, {4, 4}}, FixedStepCase{0.1f, 0, {0, 0}}));

TEST(TimeTest, ScaledTimeFollowsTheTimeScaleAndUnscaledTimeDoesNot) {
    const float scales[] = {1, 0.5f, 0, 2};
    for (float scale : scales) {
        SCOPED_TRACE(scale);
        TestEngine engine;
        engine::Time& time = engine->GetTime();
        time.SetTimeScale(scale);
        engine.Step(4, 0.25f);
        EXPECT_EQ(time.DeltaTime(), 0.25f * scale);
        EXPECT_EQ(time.GameTime(), 1.0f * scale);
        EXPECT_EQ(time.UnscaledDeltaTime(), 0.25f);
        EXPECT_EQ(time.UnscaledTime(), 1.0f);
        EXPECT_EQ(time.RealtimeSinceStartup(), 1.0);
        EXPECT_EQ(time.FrameCount(), 4);
    }
}

} // namespace
