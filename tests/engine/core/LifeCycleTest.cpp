/*
 * Checks when components are created, enabled, started, disabled and destroyed as scenes load and
 * unload and as objects are switched, moved, destroyed or kept. Recorders write these steps into
 * one shared journal, which the tests empty with Take and compare in order. Hooks set with On make
 * changes from inside a step, often while the engine is walking its object lists. The recorders
 * here don't journal their updates by themselves, so a test that needs them writes an entry from a
 * hook.
 */
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// LifeCycle.json: Root (recorders root.a, and root.b disabled) with children Child and Sleeper
// (inactive, with child Dreamer), then Second. Other.json holds one recorder, other.
class LifeCycleTest : public ::testing::Test {
  protected:
    // The number is the position in the list given to _engine: 0 is LifeCycle and 1 is Other.
    engine::Scene& Load() { return *_engine->Scenes().LoadSceneNow(0); }
    engine::GameObject& Object(const std::string& name) {
        // The active scene is searched before the kept objects. There is no active scene until one
        // is loaded, hence the null check. A miss throws, which fails the test at once instead of
        // binding a reference to null.
        for (engine::Scene* scene : {_engine->Scenes().ActiveScene(), &_engine->Scenes().PersistentScene()}) {
            if (engine::GameObject* found = scene ? scene->FindByName(name) : nullptr) {
                return *found;
            }
        }
        throw std::runtime_error("no object " + name);
    }
    // The index picks among the object's recorders: for Root, 0 is root.a and 1 is root.b. An
    // index out of range throws.
    Recorder& RecorderOf(const std::string& name, std::size_t index = 0) {
        return *Object(name).GetComponents<Recorder>().at(index);
    }
    std::vector<std::string> Take() { return _engine.GetJournal().Take(); }
    void Write(std::string entry) { _engine.GetJournal().Add(std::move(entry)); }
    // A routine that writes `entry` in every frame until it ends.
    engine::Routine EveryFrame(std::string entry) {
        for (;;) {
            co_await engine::NextFrame{};
            Write(entry);
        }
    }

    TestEngine _engine{{{"scenes/LifeCycle.json", "scenes/Other.json"}}};
};

TEST_F(LifeCycleTest, LoadInjectsEveryObjectThenCreatesTheActiveOnesInFileOrder) {
    // The composer runs once the objects exist and before the first Awake, so hooks set in it can
    // catch creation steps. It sees inactive objects too.
    _engine->AddSceneComposer([this](engine::Scene& scene) {
        for (const auto& object : scene.Objects()) {
            Write("inject " + object->Name());
        }
    });
    Load();
    // root.b is disabled, so it gets Awake but neither OnEnable nor Start. Sleeper and Dreamer are
    // injected, yet take no steps while they are inactive.
    EXPECT_THAT(Take(), ElementsAre("inject Root", "inject Child", "inject Sleeper", "inject Dreamer",
                                    "inject Second", "root.a.Awake", "root.a.OnEnable", "root.b.Awake",
                                    "child.Awake", "child.OnEnable", "second.Awake", "second.OnEnable"));
    _engine.Step();
    EXPECT_THAT(Take(), ElementsAre("root.a.Start", "child.Start", "second.Start"));
}

TEST_F(LifeCycleTest, ObjectsCountAsActiveDuringInjectionSoTheirRoutinesRun) {
    _engine->AddSceneComposer([this](engine::Scene& scene) {
        // Started before Child's own Awake, the routine still writes once in both frames, after
        // the Start steps of the first.
        scene.FindByName("Child")->GetComponent<Recorder>()->StartRoutine(EveryFrame("child routine"));
    });
    Load();
    _engine.Step(2);
    EXPECT_THAT(Take(), ElementsAre("root.a.Awake", "root.a.OnEnable", "root.b.Awake", "child.Awake",
                                    "child.OnEnable", "second.Awake", "second.OnEnable", "root.a.Start",
                                    "child.Start", "second.Start", "child routine", "child routine"));
}

TEST_F(LifeCycleTest, AnObjectInactiveAtLoadIsCreatedAtItsFirstActivation) {
    Load();
    _engine.Step();
    Take();
    bool activeDuringAwake = false;
    // Sleeper hasn't had its Awake yet, so the hook can still be set here. It shows that the
    // object already counts as active while Awake runs.
    RecorderOf("Sleeper").On("Awake", [&] { activeDuringAwake = Object("Sleeper").ActiveInHierarchy(); });
    RecorderOf("Dreamer").On("Update", [this] { Write("dreamer.Update"); });
    Object("Sleeper").SetActive(true);
    EXPECT_THAT(Take(),
                ElementsAre("sleeper.Awake", "sleeper.OnEnable", "dreamer.Awake", "dreamer.OnEnable"));
    EXPECT_TRUE(activeDuringAwake);
    _engine.Step();
    EXPECT_THAT(Take(), ElementsAre("sleeper.Start", "dreamer.Start", "dreamer.Update"));
}

TEST_F(LifeCycleTest, DeactivationDisablesAtOnceAndEndsRoutinesForGood) {
    Load();
    _engine.Step();
    RecorderOf("Child").StartRoutine(EveryFrame("child routine"));
    // Shared, as the quit at the end of the test runs the step again.
    auto activeDuringDisable = std::make_shared<bool>(true);
    RecorderOf("Root").On("OnDisable", [this, activeDuringDisable] {
        *activeDuringDisable = Object("Root").ActiveInHierarchy();
    });
    Take();
    Object("Root").SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("root.a.OnDisable", "child.OnDisable"));
    // The flag began as true, so false shows both that the hook ran and that Root already counted
    // as inactive in it.
    EXPECT_FALSE(*activeDuringDisable);
    Object("Root").SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("root.a.OnEnable", "child.OnEnable"));
    // Start isn't repeated after the reactivation either, so three frames write nothing.
    _engine.Step(3);
    EXPECT_THAT(Take(), IsEmpty()) << "the routine ended with the deactivation";
}

TEST_F(LifeCycleTest, TheEnabledFlagRunsItsStepAtOnceAndLeavesRoutinesRunning) {
    Load();
    _engine.Step();
    Recorder& b = RecorderOf("Root", 1);
    b.On("Update", [this] { Write("root.b.Update"); });
    Take();
    // root.b had its Awake at load although it was disabled, so enabling it runs just OnEnable now
    // and leaves Start to the next frame.
    b.SetEnabled(true);
    EXPECT_THAT(Take(), ElementsAre("root.b.OnEnable"));
    _engine.Step();
    EXPECT_THAT(Take(), ElementsAre("root.b.Start", "root.b.Update"))
        << "first enabled: started before updating";
    b.StartRoutine(EveryFrame("root.b routine"));
    b.SetEnabled(false);
    EXPECT_THAT(Take(), ElementsAre("root.b.OnDisable"));
    _engine.Step(2);
    EXPECT_THAT(Take(), ElementsAre("root.b routine", "root.b routine"))
        << "no updates, but the routine goes on";
}

TEST_F(LifeCycleTest, AComponentAddedDuringAnUpdateStartsBeforeItsFirstUpdateInTheNextFrame) {
    Recorder& host = _engine.AddRecorder("host");
    _engine.Step();
    bool added = false;
    host.On("Update", [&] {
        if (!std::exchange(added, true)) {
            // Awake and OnEnable run within the host's update, but neither Start nor the new
            // Update hook runs in the frame already under way.
            AttachRecorder(host.GetGameObject(), "late").On("Update", [this] { Write("late.Update"); });
        }
    });
    Take();
    _engine.Step();
    EXPECT_THAT(Take(), ElementsAre("late.Awake", "late.OnEnable"));
    _engine.Step();
    EXPECT_THAT(Take(), ElementsAre("late.Start", "late.Update"));
}

// Objects destroyed during the teardown go with the scene.
TEST_F(LifeCycleTest, UnloadDisablesEverythingThenDestroysWhatWasCreatedWhileTheSceneStaysReadable) {
    Load();
    _engine.Step();
    std::string activeAtTeardown;
    bool objectsReadable = false;
    // Second comes after Root in the teardown, so this hook looks back at Root when Root's own
    // OnDestroy has already run.
    RecorderOf("Second").On("OnDestroy", [&] {
        activeAtTeardown = _engine->Scenes().ActiveScene()->Name();
        objectsReadable = Object("Root").GetComponent<Recorder>() != nullptr;
    });
    // A routine started from a disabled step of the teardown must not run: its entry is missing
    // from the 60 frames that follow.
    RecorderOf("Child").On("OnDisable", [this] { RecorderOf("Child").StartRoutine(EveryFrame("too late")); });
    // Destroying Second while the teardown is under way must not tear it down twice:
    // second.OnDestroy appears once, at its usual place.
    RecorderOf("Root").On("OnDestroy", [this] { _engine->Destroy(Object("Second")); });
    bool completed = false;
    float value = 0;
    // The tween lasts 0.5 s and runs for one frame before the unload. The 60 frames afterwards,
    // about 1 s, would complete it if it were still alive.
    _engine->Tweens()
        .To([&] { return value; }, [&](float v) { value = v; }, 1, 0.5f, &value, Object("Child"))
        .OnComplete([&] { completed = true; });
    _engine.Step();
    Take();
    _engine->Scenes().LoadSceneNow(1);
    // root.b was created but is disabled, so it gets OnDestroy without OnDisable. Sleeper and
    // Dreamer were never created and get neither.
    EXPECT_THAT(Take(), ElementsAre("root.a.OnDisable", "child.OnDisable", "second.OnDisable",
                                    "root.a.OnDestroy", "root.b.OnDestroy", "child.OnDestroy",
                                    "second.OnDestroy", "other.Awake", "other.OnEnable"));
    EXPECT_EQ(activeAtTeardown, "LifeCycle");
    EXPECT_TRUE(objectsReadable);
    _engine.Step(60);
    EXPECT_THAT(Take(), ElementsAre("other.Start"));
    EXPECT_FALSE(completed) << "a tween of the unloaded scene ran its callback";
    EXPECT_EQ(_engine->Tweens().ActiveCount(), 0u);
}

TEST_F(LifeCycleTest, ADestroyedObjectTakesNoMoreStepsAndIsTornDownAtTheEndOfTheFrame) {
    engine::GameObject& doomed = _engine->CreateObject("doomed");
    Recorder& a = AttachRecorder(doomed, "a");
    Recorder& b = AttachRecorder(doomed, "b");
    b.StartRoutine(EveryFrame("b routine"));
    _engine.Step();
    // Destroy marks the object and returns, so the rest of this hook still runs, while b's update
    // and routine are passed over in the same frame.
    a.On("Update", [&] {
        Write("a.Update");
        _engine->Destroy(doomed);
        // Neither step runs on a destroyed object.
        b.SetEnabled(false);
        // Leaves b with its enabled flag set, and b.OnDisable still comes in the teardown after
        // the draw.
        b.SetEnabled(true);
    });
    b.On("Update", [this] { Write("b.Update"); });
    _engine->SetPhaseHook(engine::FramePhase::Draw, [this] { Write("draw"); });
    Take();
    _engine.Step();
    EXPECT_THAT(Take(),
                ElementsAre("a.Update", "draw", "a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"));
    EXPECT_EQ(_engine->Scenes().PersistentScene().FindByName("doomed"), nullptr);
    _engine->SetPhaseHook(engine::FramePhase::Draw, {});
    _engine.Step(2);
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(LifeCycleTest, AnObjectDestroyedBeforeItsFirstFrameNeverStarts) {
    Recorder& r = _engine.AddRecorder("short-lived");
    // Awake and OnEnable ran when the recorder was added, so the teardown at the end of the first
    // frame answers them with OnDisable and OnDestroy, with no Start in between.
    _engine->Destroy(r.GetGameObject());
    _engine.Step(2);
    EXPECT_THAT(Take(), ElementsAre("short-lived.Awake", "short-lived.OnEnable", "short-lived.OnDisable",
                                    "short-lived.OnDestroy"));
}

// The later copy of a kept object removes itself in its creation step; it is gone before the first
// frame of the scene, and an object destroyed before its turn is never created.
TEST_F(LifeCycleTest, ObjectsDestroyedDuringTheBuildAreTornDownRightAfterIt) {
    _engine->AddSceneComposer([this](engine::Scene& scene) {
        engine::GameObject& second = *scene.FindByName("Second");
        // Second is marked in its own Awake, so it gets no OnEnable and later no OnDisable, just
        // OnDestroy. Child is marked before its turn and, having had no Awake, gets no OnDestroy
        // either.
        second.GetComponent<Recorder>()->On("Awake", [this, &second] { _engine->Destroy(second); });
        engine::GameObject& child = *scene.FindByName("Child");
        scene.FindByName("Root")->GetComponent<Recorder>()->On("Awake",
                                                               [this, &child] { _engine->Destroy(child); });
    });
    Load();
    EXPECT_THAT(Take(), ElementsAre("root.a.Awake", "root.a.OnEnable", "root.b.Awake", "second.Awake",
                                    "second.OnDestroy"));
    EXPECT_EQ(_engine->Scenes().ActiveScene()->FindByName("Second"), nullptr);
    _engine.Step();
    EXPECT_THAT(Take(), ElementsAre("root.a.Start"));
}

// Keeping an object moves it out of the scene's object list while the build walks that list.
TEST_F(LifeCycleTest, AnObjectKeptFromItsCreationStepLeavesItsChildrenAndLaterSiblingsTheirSteps) {
    _engine->AddSceneComposer([this](engine::Scene& scene) {
        engine::GameObject& root = *scene.FindByName("Root");
        // Root takes its children along, so the list shrinks under the walk. Root's second
        // recorder, Child and Second must still get their steps once, in the order of an ordinary
        // load.
        root.GetComponent<Recorder>()->On("Awake", [this, &root] { _engine->DontDestroyOnLoad(root); });
    });
    Load();
    EXPECT_THAT(Take(), ElementsAre("root.a.Awake", "root.a.OnEnable", "root.b.Awake", "child.Awake",
                                    "child.OnEnable", "second.Awake", "second.OnEnable"));
    _engine.Step();
    EXPECT_THAT(Take(), ElementsAre("root.a.Start", "child.Start", "second.Start"));
    EXPECT_NE(_engine->Scenes().PersistentScene().FindByName("Child"), nullptr);
}

TEST_F(LifeCycleTest, AnObjectThatLeavesForTheKeptSetDuringTheTeardownIsEnabledAgainWhenItEnds) {
    Load();
    engine::GameObject& kept = _engine->CreateObject("kept", &_engine->Scenes().PersistentScene());
    // With no scene given, the object joins the active scene, here behind Second. Its OnDisable
    // shows that the walk doesn't skip it when Root leaves the list.
    AttachRecorder(_engine->CreateObject("late"), "late");
    _engine.Step();
    // Second's disabled step moves an earlier object out of the list the teardown walks.
    RecorderOf("Second").On("OnDisable",
                            [&] { Object("Root").GetTransform().SetParent(&kept.GetTransform()); });
    Take();
    _engine->Scenes().LoadSceneNow(1);
    // Root and Child had OnDisable before the move, so they get OnEnable once the remaining
    // objects are destroyed and before the new scene is created. They get no OnDestroy.
    EXPECT_THAT(Take(), ElementsAre("root.a.OnDisable", "child.OnDisable", "second.OnDisable",
                                    "late.OnDisable", "second.OnDestroy", "late.OnDestroy", "root.a.OnEnable",
                                    "child.OnEnable", "other.Awake", "other.OnEnable"));
    EXPECT_TRUE(RecorderOf("Child").IsActiveAndEnabled());
    EXPECT_FALSE(RecorderOf("Root", 1).Enabled()) << "a disabled component stays disabled";
    RecorderOf("Child").On("Update", [this] { Write("child.Update"); });
    _engine.Step();
    EXPECT_THAT(Take(), ElementsAre("other.Start", "child.Update"));
}

TEST_F(LifeCycleTest, DisablingAComponentNotYetCreatedKeepsItsCreationAtItsTurn) {
    _engine->AddSceneComposer([](engine::Scene& scene) {
        Recorder& child = *scene.FindByName("Child")->GetComponent<Recorder>();
        // Child is still to be created at this point, so the call runs no OnDisable. Awake then
        // comes in its turn, and OnEnable is left out.
        scene.FindByName("Root")->GetComponent<Recorder>()->On("Awake",
                                                               [&child] { child.SetEnabled(false); });
    });
    Load();
    EXPECT_THAT(Take(), ElementsAre("root.a.Awake", "root.a.OnEnable", "root.b.Awake", "child.Awake",
                                    "second.Awake", "second.OnEnable"));
}

// An object destroyed takes its subtree as it stands once its own teardown steps have run: what
// left it before, or during those steps (a pool member despawned back under its group), is no longer
// destroyed and lives on, with its enabled step if it is active again.
class DestroyedSubtreeTest : public LifeCycleTest {
  protected:
    // The base class holds _engine and is built first, so the member initializers below may use
    // it. The frame gets the Start steps over with before the journal is emptied.
    DestroyedSubtreeTest() {
        AttachRecorder(_doomed, "doomed");
        _kid.GetTransform().SetParent(&_doomed.GetTransform());
        AttachRecorder(_kid, "kid");
        _engine.Step();
        Take();
    }

    engine::GameObject& _doomed = _engine->CreateObject("doomed");
    engine::GameObject& _kid = _engine->CreateObject("kid");
    engine::GameObject& _home = _engine->CreateObject("home");
};

TEST_F(DestroyedSubtreeTest, AChildMovedOutAfterTheCallLivesOn) {
    _engine->Destroy(_doomed);
    // Leaving a destroyed parent disables kid at once, but its OnEnable waits for the end of the
    // frame, after doomed has been torn down.
    _kid.GetTransform().SetParent(&_home.GetTransform());
    EXPECT_THAT(Take(), ElementsAre("kid.OnDisable"));
    _engine.Step();
    EXPECT_THAT(Take(), ElementsAre("doomed.OnDisable", "doomed.OnDestroy", "kid.OnEnable"));
    EXPECT_FALSE(_kid.IsDestroyed());
    EXPECT_TRUE(_kid.ActiveInHierarchy());
    _kid.GetComponent<Recorder>()->On("Update", [this] { Write("kid.Update"); });
    _engine.Step();
    EXPECT_THAT(Take(), ElementsAre("kid.Update"));
}

TEST_F(DestroyedSubtreeTest, AChildPutBackUnderItsGroupDuringTheTeardownStepsLivesOnInactive) {
    _doomed.GetComponent<Recorder>()->On("OnDisable", [this] {
        // Deactivated before the move, kid gets no OnEnable after the teardown and stays inactive
        // under home until SetActive is called on it.
        _kid.SetActive(false);
        _kid.GetTransform().SetParent(&_home.GetTransform());
    });
    _engine->Destroy(_doomed);
    _engine.Step();
    EXPECT_THAT(Take(), ElementsAre("doomed.OnDisable", "kid.OnDisable", "doomed.OnDestroy"));
    ASSERT_EQ(_home.GetTransform().ChildCount(), 1);
    EXPECT_FALSE(_kid.IsDestroyed());
    _kid.SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("kid.OnEnable"));
}

TEST_F(DestroyedSubtreeTest, WhatStaysUnderTheRootIsFreedAndItsParentNoLongerListsIt) {
    _doomed.GetTransform().SetParent(&_home.GetTransform());
    _engine->Destroy(_doomed);
    _engine.Step();
    EXPECT_THAT(Take(),
                ElementsAre("doomed.OnDisable", "kid.OnDisable", "doomed.OnDestroy", "kid.OnDestroy"));
    EXPECT_EQ(_home.GetTransform().ChildCount(), 0);
    // The object behind _kid has been freed by now, so the check goes by name and must not touch
    // the reference.
    EXPECT_EQ(_engine->Scenes().PersistentScene().FindByName("kid"), nullptr);
}

TEST_F(LifeCycleTest, QuitUnloadsTheScenesThenTheKeptObjectsThenWritesThePreferences) {
    Load();
    _engine->DontDestroyOnLoad(Object("Second"));
    _engine.Step();
    // Second now belongs to the kept objects, which are torn down after the scene's own. It sets
    // the preference in the last step of the quit, so reading 7 after the restart shows that the
    // preferences are written later than that.
    RecorderOf("Second").On("OnDestroy", [this] { _engine->Prefs().SetInt("written at quit", 7); });
    Take();
    _engine->Quit();
    EXPECT_THAT(Take(),
                ElementsAre("root.a.OnDisable", "child.OnDisable", "root.a.OnDestroy", "root.b.OnDestroy",
                            "child.OnDestroy", "second.OnDisable", "second.OnDestroy"));
    _engine.Restart();
    EXPECT_EQ(_engine->Prefs().GetInt("written at quit"), 7);
}

} // namespace
