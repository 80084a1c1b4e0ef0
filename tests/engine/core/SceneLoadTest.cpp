#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Build indices 0, 1 and 2: Other.json (one recorder, "other"), Third.json (one recorder, "third") and
// LifeCycle.json. A watcher kept across loads reports what it sees in each frame.
class SceneLoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        _engine->Scenes().LoadSceneNow(0);
        _watcher = &_engine.AddRecorder("watcher");
        _engine->DontDestroyOnLoad(_watcher->GetGameObject());
        _engine.Step();
        Take();
    }
    std::string ActiveName() { return _engine->Scenes().ActiveScene()->Name(); }
    void Write(std::string entry) { _engine.GetJournal().Add(std::move(entry)); }
    std::vector<std::string> Take() { return _engine.GetJournal().Take(); }

    TestEngine _engine{{{"scenes/Other.json", "scenes/Third.json", "scenes/LifeCycle.json"}}};
    Recorder* _watcher = nullptr;
};

TEST_F(SceneLoadTest, APlainLoadHappensAfterTheFrameIsDrawnAndItsSceneStartsInTheNext) {
    bool asked = false;
    _watcher->On("Update", [&] {
        if (!std::exchange(asked, true)) {
            _engine->Scenes().LoadScene(1);
        }
    });
    _watcher->On("LateUpdate", [this] { Write("late update in " + ActiveName()); });
    _engine->SetPhaseHook(engine::FramePhase::Draw, [this] { Write("draw"); });
    _engine.Step();
    EXPECT_THAT(Take(), ElementsAre("late update in Other", "draw", "other.OnDisable", "other.OnDestroy",
                                    "third.Awake", "third.OnEnable"));
    _engine.Step();
    EXPECT_THAT(Take(), ElementsAre("third.Start", "late update in Third", "draw"));
}

TEST_F(SceneLoadTest, ALaterRequestInTheSameFrameReplacesAnEarlierOne) {
    _engine->Scenes().LoadScene(1);
    _engine->Scenes().LoadScene(2);
    _engine.Step();
    EXPECT_EQ(ActiveName(), "LifeCycle");
    EXPECT_THAT(Take(), Not(Contains("third.Awake")));
}

TEST_F(SceneLoadTest, ABackgroundLoadReportsProgressAtOnceAndDoneFromTheNextFrame) {
    std::shared_ptr<engine::AsyncOperation> load = _engine->Scenes().LoadSceneAsync(1);
    EXPECT_GE(load->progress, 0.0f);
    EXPECT_LE(load->progress, 1.0f);
    EXPECT_FALSE(load->isDone);
    _watcher->On("Update", [&] { Write(ActiveName() + (load->isDone ? " done" : " loading")); });
    _engine.Step(2);
    EXPECT_THAT(Take(), ElementsAre("Other loading", "other.OnDisable", "other.OnDestroy", "third.Awake",
                                    "third.OnEnable", "third.Start", "Third done"));
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
}

TEST_F(SceneLoadTest, KeptObjectsLeaveTheirSceneWithTheirSubtreeAndKeepTheirRoutinesAndTweens) {
    engine::Scene& level = _engine->Scenes().LoadSceneNow(2);
    engine::GameObject& root = *level.FindByName("Root");
    _engine->DontDestroyOnLoad(*level.FindByName("Child"));
    for (const char* name : {"Root", "Child", "Sleeper", "Dreamer"}) {
        EXPECT_EQ(level.FindByName(name), nullptr) << name << " stayed in the level";
        EXPECT_NE(_engine->Scenes().PersistentScene().FindByName(name), nullptr) << name;
    }
    int frames = 0;
    root.GetComponent<Recorder>()->StartRoutine([](int& count) -> engine::Routine {
        for (;;) {
            co_await engine::NextFrame{};
            ++count;
        }
    }(frames));
    float value = 0;
    bool completed = false;
    _engine->Tweens()
        .To([&] { return value; }, [&](float v) { value = v; }, 1, 0.5f, &value, root)
        .OnComplete([&] { completed = true; });
    _engine.Step();
    _engine->Scenes().LoadSceneNow(0);
    _engine.Step(40);
    EXPECT_EQ(frames, 41);
    EXPECT_TRUE(completed);
    EXPECT_EQ(value, 1.0f);
}

} // namespace
