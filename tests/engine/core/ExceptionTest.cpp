/*
 * Checks that an exception thrown in one step of a frame is logged once and stops neither the rest
 * of that frame nor the next one. The parameter list supplies ways to make "boom" surface in a
 * component step, a routine, a tween or an event handler. The shared test body arranges one of
 * them, runs two frames, then compares the log with the expected origin and the journal with two
 * late updates of an uninvolved witness.
 */
#include "engine/core/Event.h"
#include "engine/tween/TweenManager.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The flag lives inside the closure and is set before the throw, so a second call returns quietly.
// Without it, an update hook would throw in both frames and log two exceptions.
std::function<void()> ThrowOnce() {
    return [thrown = false]() mutable {
        if (!std::exchange(thrown, true)) {
            throw std::runtime_error("boom");
        }
    };
}

// The throw lies behind a suspension, so it surfaces when the engine resumes the routine and not
// inside StartRoutine.
engine::Routine ThrowAfterAFrame() {
    co_await engine::NextFrame{};
    throw std::runtime_error("boom");
}

engine::Routine WaitFor(std::function<bool()> condition) {
    co_await engine::WaitUntil{std::move(condition)};
}

// Throws at each poll, so a single logged exception over two frames also means that the wait isn't
// polled again.
bool ThrowingCondition() {
    throw std::runtime_error("boom");
}

class ThrowingAwake : public engine::Component {
    void Awake() override { throw std::runtime_error("boom"); }
};

// Runs `action` in the first update of `recorder` only.
void OnFirstUpdate(Recorder& recorder, std::function<void()> action) {
    recorder.On("Update", [action = std::move(action), done = false]() mutable {
        if (!std::exchange(done, true)) {
            action();
        }
    });
}

struct ThrowCase {
    const char* name;
    // Arranges for "boom" to be thrown once in the next frame, from a step of or for `thrower`.
    std::function<void(Recorder& thrower, engine::Engine& engine)> arrange;
    const char* origin;
};

void PrintTo(const ThrowCase& c, std::ostream* os) {
    *os << c.name;
}

class ExceptionTest : public ::testing::TestWithParam<ThrowCase> {};

TEST_P(ExceptionTest, IsLoggedAsAnExceptionAndTheFrameGoesOn) {
    const ThrowCase& c = GetParam();
    TestEngine engine;
    Recorder& thrower = engine.AddRecorder("thrower");
    engine.AddRecorder("witness").On("LateUpdate", [&] { engine.GetJournal().Add("witness.LateUpdate"); });
    engine.Step();
    // Drops the creation and start entries and the witness's first late update, so that the final
    // list covers just the two frames below.
    engine.GetJournal().Take();
    c.arrange(thrower, engine.Get());
    engine.Step(2);
    auto exceptions = engine.LogOf(engine::LogKind::Exception);
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_EQ(exceptions[0].message, "boom");
    EXPECT_THAT(exceptions[0].origin, HasSubstr(c.origin));
    EXPECT_THAT(engine.GetJournal().Take(), ElementsAre("witness.LateUpdate", "witness.LateUpdate"));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ExceptionTest,
    ::testing::Values(
        ThrowCase{"Awake",
                  [](Recorder& thrower, engine::Engine&) {
                      // AddComponent runs Awake inside the thrower's update, yet the logged origin
                      // must name Awake, the inner step.
                      OnFirstUpdate(thrower,
                                    [&thrower] { thrower.GetGameObject().AddComponent<ThrowingAwake>(); });
                  },
                  "Awake"},
        ThrowCase{"Update", [](Recorder& thrower, engine::Engine&) { thrower.On("Update", ThrowOnce()); },
                  "Update"},
        ThrowCase{"RoutineStep",
                  [](Recorder& thrower, engine::Engine&) { thrower.StartRoutine(ThrowAfterAFrame()); },
                  "routine"},
        ThrowCase{
            "WaitCondition",
            [](Recorder& thrower, engine::Engine&) { thrower.StartRoutine(WaitFor(ThrowingCondition)); },
            "routine"},
        ThrowCase{"TweenSetter",
                  [](Recorder& thrower, engine::Engine& engine) {
                      // The setter throws at each call and the tween lasts 1 s, so one log entry
                      // means that the tween takes no further step after it.
                      engine.Tweens().To([] { return 0.0f; }, [](float) { throw std::runtime_error("boom"); },
                                         1, 1, nullptr, thrower.GetGameObject());
                  },
                  "tween"},
        ThrowCase{"TweenCallback",
                  [](Recorder& thrower, engine::Engine& engine) {
                      // A duration of 0 completes the tween within the two frames, which is what
                      // calls the throwing callback.
                      engine.Tweens()
                          .To([] { return 0.0f; }, [](float) {}, 1, 0, nullptr, thrower.GetGameObject())
                          .OnComplete(ThrowOnce());
                  },
                  "tween"},
        ThrowCase{"EventHandler",
                  [](Recorder& thrower, engine::Engine&) {
                      auto event = std::make_shared<engine::Event<>>();
                      event->Subscribe(ThrowOnce());
                      OnFirstUpdate(thrower, [event] { event->Raise(); });
                  },
                  "event"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
