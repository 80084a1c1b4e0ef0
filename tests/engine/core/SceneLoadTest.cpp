/*
 * Checks when a requested scene load or quit takes effect and what survives it. Requests made in a
 * frame wait until the frame has been drawn; then the old scene is taken down and the new one
 * built, and its Start steps come in the next frame. Recorders write their steps to a shared
 * journal whose entries the tests compare in order, so the fixtures empty it before a test begins.
 * The broken-file tests check that a load which fails before the old scene is taken down leaves it
 * running, while a failure after that point ends the run.
 */
#include "engine/assets/Probes.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::SizeIs;

// Build indices 0, 1 and 2: Other.json (one recorder, "other"), Third.json (one recorder, "third") and
// LifeCycle.json. A watcher kept across loads reports what it sees in each frame.
class SceneLoadTest : public ::testing::Test {
  protected:
    // The watcher is made in scene 0 and then moved out of it, so it lives through the loads in
    // the tests. The step gets the Start calls over with, and Take() drops what was written so
    // far, so a test finds just its own entries.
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
    engine::Routine LoadInTheNextFrame(int buildIndex) {
        co_await engine::NextFrame{};
        // Inside a routine step LoadSceneNow() gives null and the load is put off, so the expected
        // entry is "asked" with the old scene still active.
        engine::Scene* built = _engine->Scenes().LoadSceneNow(buildIndex);
        Write(std::string(built ? "built" : "asked") + " in " + ActiveName());
    }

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
    // The scene changes after the draw: the old one is disabled and destroyed, and the new one
    // wakes in the same frame, while third.Start is left to the next.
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
    // The first update still sees Other; the swap follows that frame, and the second update, after
    // third.Start, sees Third and a finished operation.
    EXPECT_THAT(Take(), ElementsAre("Other loading", "other.OnDisable", "other.OnDestroy", "third.Awake",
                                    "third.OnEnable", "third.Start", "Third done"));
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
}

TEST_F(SceneLoadTest, ABackgroundLoadReplacedInTheSameFrameCompletesWithTheLoadThatReplacedIt) {
    std::shared_ptr<engine::AsyncOperation> replaced = _engine->Scenes().LoadSceneAsync(1);
    _engine->Scenes().LoadScene(2);
    _engine.Step();
    EXPECT_EQ(ActiveName(), "LifeCycle");
    // Scene 1 was not loaded, yet its operation is marked done, so code waiting on it is not left
    // waiting for ever.
    EXPECT_TRUE(replaced->isDone);
    EXPECT_FLOAT_EQ(replaced->progress, 1.0f);
}

// A load or a quit asked for inside a step would free the asker under its own running step.
TEST_F(SceneLoadTest, ALoadAskedForInARoutineStepWaitsForTheEndOfTheFrame) {
    _watcher->StartRoutine(LoadInTheNextFrame(1));
    _engine->SetPhaseHook(engine::FramePhase::Draw, [this] { Write("draw"); });
    _engine.Step();
    EXPECT_THAT(Take(), ElementsAre("asked in Other", "draw", "other.OnDisable", "other.OnDestroy",
                                    "third.Awake", "third.OnEnable"));
}

TEST_F(SceneLoadTest, AQuitAskedForInAnUpdateLetsTheFrameEndFirst) {
    AttachRecorder(_engine->CreateObject("later"), "later");
    _engine.Step();
    _watcher->On("Update", [this] {
        _engine->Quit();
        Write(_engine->HasQuit() ? "quit at once" : "quit asked");
    });
    _watcher->On("LateUpdate", [this] { Write("late update"); });
    Take();
    _engine.Step();
    // Within a scene, the OnDisable calls come before the first OnDestroy. The level's objects go
    // before the watcher, which lives in the persistent scene.
    EXPECT_THAT(Take(),
                ElementsAre("quit asked", "late update", "other.OnDisable", "later.OnDisable",
                            "other.OnDestroy", "later.OnDestroy", "watcher.OnDisable", "watcher.OnDestroy"));
    EXPECT_TRUE(_engine->HasQuit());
}

TEST_F(SceneLoadTest, KeptObjectsLeaveTheirSceneWithTheirSubtreeAndKeepTheirRoutinesAndTweens) {
    engine::Scene& level = *_engine->Scenes().LoadSceneNow(2);
    engine::GameObject& root = *level.FindByName("Root");
    // Asked for Child alone, the engine moves the whole tree from its root, so Root and the others
    // must leave the level too.
    _engine->DontDestroyOnLoad(*level.FindByName("Child"));
    for (const char* name : {"Root", "Child", "Sleeper", "Dreamer"}) {
        EXPECT_EQ(level.FindByName(name), nullptr) << name << " stayed in the level";
        EXPECT_NE(_engine->Scenes().PersistentScene().FindByName(name), nullptr) << name;
    }
    int frames = 0;
    // The counter is passed as a parameter, not captured. The lambda object is gone at the end of
    // this statement, while the parameter lives on in the coroutine's frame; a capture would be
    // read after its owner was destroyed.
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
    // One frame before the load and 40 after it make 41; a routine dropped with the level would
    // have stopped at 1.
    EXPECT_EQ(frames, 41);
    EXPECT_TRUE(completed);
    EXPECT_EQ(value, 1.0f);
}

struct BrokenScene {
    std::string name;
    // Empty: no file at all.
    std::string text;
    std::string fault;
};

void PrintTo(const BrokenScene& c, std::ostream* os) {
    *os << c.name;
}

// A load asked for in a frame of a file that cannot be built leaves the running scene alone.
class BrokenSceneLoadTest : public ::testing::TestWithParam<BrokenScene> {
  protected:
    // Probe types are registered so that the dangling-reference case gets past its component type
    // and fails on the reference itself.
    BrokenSceneLoadTest() {
        RegisterProbes(_engine->Types());
        _engine->Scenes().LoadSceneNow(0);
        _engine.Step();
        _engine.GetJournal().Take();
    }
    // Asks for `path` from the running scene's update, once.
    void AskInAnUpdate(const std::string& path) {
        // Needs Other.json to be the running scene. Each call hooks a closure with its own flag,
        // so a later call asks again.
        auto& other = *_engine->Scenes().ActiveScene()->FindByName("Other")->GetComponent<Recorder>();
        other.On("Update", [this, path, asked = false]() mutable {
            if (!std::exchange(asked, true)) {
                _engine->Scenes().LoadSceneFile(path);
            }
        });
    }

    TestEngine _engine{{{"scenes/Other.json", "scenes/Third.json"}}};
};

TEST_P(BrokenSceneLoadTest, KeepsTheRunningSceneAndLogsTheErrorNamingTheFile) {
    const BrokenScene& c = GetParam();
    std::filesystem::path file = _engine.DataFolder() / (c.name + ".json");
    if (!c.text.empty()) {
        std::ofstream(file) << c.text;
    }
    AskInAnUpdate(file.string());
    EXPECT_NO_THROW(_engine.Step());
    EXPECT_EQ(_engine->Scenes().ActiveScene()->Name(), "Other");
    EXPECT_FALSE(_engine->HasQuit());
    // No OnDisable means that the failure showed before anything of the running scene was taken
    // down.
    EXPECT_THAT(_engine.GetJournal().Take(), Not(Contains("other.OnDisable")));
    auto errors = _engine.LogOf(engine::LogKind::Error);
    ASSERT_THAT(errors, SizeIs(1));
    EXPECT_THAT(errors[0].message, HasSubstr(file.filename().string()));
    EXPECT_THAT(errors[0].message, HasSubstr(c.fault));
    _engine->Scenes().LoadScene(1);
    _engine.Step();
    EXPECT_EQ(_engine->Scenes().ActiveScene()->Name(), "Third") << "the next load works";
}

// Each case fails at a later stage: reading the file, parsing it, finding a component type and
// resolving a reference. The last one points at id 99 when 7 is the one id in the file.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenSceneLoadTest,
    ::testing::Values(BrokenScene{"Missing", "", "cannot read the file"},
                      BrokenScene{"BadJson", R"({"objects": [)", "not valid JSON"},
                      BrokenScene{
                          "UnknownType",
                          R"({"objects": [{"name": "Lamp", "id": 7, "components": [{"type": "Lantern"}]}]})",
                          "unknown component type"},
                      BrokenScene{"DanglingReference",
                                  R"({"objects": [{"name": "Lamp", "id": 7, "components": [
                        {"type": "FieldProbe", "fields": {"_object": {"ref": 99}}}]}]})",
                                  "id 99"}),
    [](const auto& info) { return info.param.name; });

// A scene path that names no regular file, or a file far too long, fails like a broken file: a pipe
// would block the frame for ever, /dev/zero fill memory, and a folder threw out of the frame step.
TEST_F(BrokenSceneLoadTest, APathThatNamesNoRegularFileKeepsTheRunningScene) {
    const std::tuple<const char*, std::function<void(const std::filesystem::path&)>, const char*> cases[] = {
        {"Folder", [](const auto& path) { std::filesystem::create_directory(path); }, "a folder"},
        {"Pipe", [](const auto& path) { ::mkfifo(path.c_str(), 0644); }, "a named pipe"},
        {"Zero", [](const auto& path) { std::filesystem::create_symlink("/dev/zero", path); }, "a device"},
        {"Huge",
         [](const auto& path) {
             std::ofstream{path};
             // Sets the length to 1 << 30 = 1,073,741,824 bytes without writing them.
             std::filesystem::resize_file(path, std::uintmax_t{1} << 30);
         },
         "longer than"},
    };
    std::size_t logged = 0;
    for (const auto& [name, make, fault] : cases) {
        SCOPED_TRACE(name);
        std::filesystem::path file = _engine.DataFolder() / (std::string(name) + ".json");
        make(file);
        AskInAnUpdate(file.string());
        EXPECT_NO_THROW(_engine.Step());
        EXPECT_EQ(_engine->Scenes().ActiveScene()->Name(), "Other");
        auto errors = _engine.LogOf(engine::LogKind::Error);
        // One engine runs all the cases, so its error log grows by one each round and is not
        // emptied: 1 entry after Folder, 4 after Huge.
        ASSERT_THAT(errors, SizeIs(++logged));
        EXPECT_THAT(errors.back().message, HasSubstr(file.filename().string()));
        EXPECT_THAT(errors.back().message, HasSubstr(fault));
    }
}

// What fails only once the running scene is gone (its composition) ends the run: there is no scene
// left to go on with.
TEST_F(BrokenSceneLoadTest, AFailureWhileComposingEndsTheRunWithAnErrorNamingTheFile) {
    // The composer runs once the old scene is gone, so throwing here reaches the point where the
    // engine has no scene to fall back on.
    _engine->AddSceneComposer([](engine::Scene& scene) {
        if (scene.Name() == "Third") {
            throw std::runtime_error("no binding for the clock");
        }
    });
    AskInAnUpdate("scenes/Third.json");
    EXPECT_NO_THROW(_engine.Step());
    EXPECT_TRUE(_engine->HasQuit());
    ASSERT_TRUE(_engine->Failure());
    EXPECT_THAT(*_engine->Failure(), HasSubstr("scenes/Third.json"));
    EXPECT_THAT(*_engine->Failure(), HasSubstr("no binding for the clock"));
    auto errors = _engine.LogOf(engine::LogKind::Error);
    ASSERT_THAT(errors, SizeIs(1));
    EXPECT_EQ(errors[0].message, *_engine->Failure());
    // No scene is active after such a failure, so the usual ActiveScene()->Name() would follow a
    // null pointer here.
    EXPECT_EQ(_engine->Scenes().ActiveScene(), nullptr);
}

} // namespace
