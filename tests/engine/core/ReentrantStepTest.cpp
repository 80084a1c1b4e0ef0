/*
 * Makes an actor change the engine from inside a step, one test for each pairing of action and
 * step, and checks that the step still runs to its end and that the change is carried out. The
 * composer calls Arrange() while the scene loads; that hooks the action to the chosen step, and
 * Act() performs it and writes to the journal. The test body loads the scene, runs three frames
 * and compares journal and scene with what the action should leave. The hooks must be in place
 * before the load reaches Awake, or the creation steps would pass without acting.
 */
#include "engine/core/Scene.h"
#include "engine/inject/Composition.h"
#include "engine/inject/InjectTestTypes.h"
#include "support/SceneObjects.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <utility>

namespace {

using ::testing::Contains;

// What the actor does to the engine from inside one of its steps.
enum class Action { Keep, Reparent, Destroy, Despawn, Load, Quit };
// The step it does it from: its creation and enabled steps during the scene build, its disabled step
// when a later object deactivates it in an update, its update, or a routine step.
enum class Within { Awake, OnEnable, OnDisable, Update, Routine };

const char* ActionName(Action a) {
    // Indexed by the enum's value, so the order must follow Action: Despawn is 3 and gives
    // NAMES[3].
    static const char* const NAMES[] = {"Keep", "Reparent", "Destroy", "Despawn", "Load", "Quit"};
    return NAMES[static_cast<int>(a)];
}

const char* StepName(Within s) {
    // All but Routine are also handed to On() as step names, so they must match the names the
    // recorder uses.
    static const char* const NAMES[] = {"Awake", "OnEnable", "OnDisable", "Update", "Routine"};
    return NAMES[static_cast<int>(s)];
}

// Reentrant.json: a pool of tokens (inject/Token.json, group "Tokens"); Actor, a spawner with a child
// Kid; then Later and Shelf. Build index 1 is Other.json.
class ReentrantStepTest : public ::testing::TestWithParam<std::tuple<Action, Within>> {
  protected:
    ReentrantStepTest() {
        _engine->Module<engine::Composition>();
        injecttest::RegisterTypes(_engine->Types());
        _engine->AddSceneComposer([this](engine::Scene& scene) {
            // Other.json passes through the composer too and has no Actor to look up.
            if (scene.Name() == "Reentrant") {
                Arrange(scene);
            }
        });
    }

    void Arrange(engine::Scene& scene) {
        _actor = &ComponentNamed<injecttest::Spawner>(&scene, "Actor");
        Recorder& later = ComponentNamed<Recorder>(&scene, "Later");
        switch (std::get<Within>(GetParam())) {
        case Within::Awake:
        case Within::OnEnable:
        case Within::Update:
            ActOnce(*_actor, StepName(std::get<Within>(GetParam())));
            break;
        case Within::OnDisable:
            ActOnce(*_actor, "OnDisable");
            // The actor does not disable itself; Later's first update does it, and the flag keeps
            // the following updates from doing it again.
            later.On("Update", [this, asked = false]() mutable {
                if (!std::exchange(asked, true)) {
                    _actor->GetGameObject().SetActive(false);
                }
            });
            break;
        case Within::Routine:
            _actor->On("Start", [this] { _actor->StartRoutine(ActInARoutine()); });
            break;
        }
    }

    void ActOnce(Recorder& recorder, const std::string& step) {
        recorder.On(step, [this, step, done = false]() mutable {
            // The flag is set before Act() runs, so an action that brings the same step about
            // again does not act a second time.
            if (!std::exchange(done, true)) {
                Act(step);
            }
        });
    }

    engine::Routine ActInARoutine() {
        // Waiting first moves the action out of Start and into a resumed routine step.
        co_await engine::NextFrame{};
        Act("Routine");
    }

    // Does the action, then writes that the step went on and in which scene.
    void Act(const std::string& step) {
        engine::GameObject& actor = _actor->GetGameObject();
        switch (std::get<Action>(GetParam())) {
        case Action::Keep:
            _engine->DontDestroyOnLoad(actor);
            break;
        case Action::Reparent:
            actor.GetTransform().SetParent(&ObjectNamed(&actor.GetScene(), "Shelf").GetTransform());
            break;
        case Action::Destroy:
            _engine->Destroy(actor);
            break;
        case Action::Despawn: {
            injecttest::Token& token = _actor->Factory().Create();
            token.GetTransform().SetParent(&actor.GetTransform());
            token.Despawn();
            // Kept for the checks after the run; the pointer stays good because a despawned token
            // goes back to its pool.
            _token = &token;
            break;
        }
        case Action::Load:
            // Called from inside a step, the load gives null and is put off; a scene pointer here
            // would mean that it ran on the spot.
            Write(_engine->Scenes().LoadSceneNow(1) ? "loaded at once" : "load asked");
            break;
        case Action::Quit:
            _engine->Quit();
            Write(_engine->HasQuit() ? "quit at once" : "quit asked");
            break;
        }
        // Reentrant in this entry shows that the running scene was not swapped under the step.
        Write(step + " went on in " + _engine->Scenes().ActiveScene()->Name());
    }

    void Write(std::string entry) { _engine.GetJournal().Add(std::move(entry)); }

    TestEngine _engine{{{"scenes/Reentrant.json", "scenes/Other.json"}}};
    injecttest::Spawner* _actor = nullptr;
    injecttest::Token* _token = nullptr;
};

TEST_P(ReentrantStepTest, TheStepGoesOnAndTheEngineCarriesTheChangeOutInOrder) {
    auto [action, step] = GetParam();
    engine::Scene* level = _engine->Scenes().LoadSceneNow(0);
    ASSERT_NE(level, nullptr);
    // Three frames leave room for the slowest pairing, Load from Routine: Start in the first, the
    // resumed routine in the second, other.Start in the third.
    _engine.Step(3);
    // Taken before the switch, since the Keep branch loads another scene and adds entries of its
    // own.
    auto journal = _engine.GetJournal().Take();
    EXPECT_THAT(journal, Contains(std::string(StepName(step)) + " went on in Reentrant"));
    EXPECT_THAT(journal, Contains("later.Awake")) << "an object after the actor was created";
    engine::SceneManager& scenes = _engine->Scenes();
    switch (action) {
    case Action::Keep:
        scenes.LoadSceneNow(1);
        EXPECT_NE(scenes.PersistentScene().FindByName("Actor"), nullptr);
        EXPECT_NE(scenes.PersistentScene().FindByName("Kid"), nullptr);
        EXPECT_THAT(journal, Contains("kid.Awake"));
        break;
    case Action::Reparent:
        EXPECT_EQ(ObjectNamed(level, "Actor").GetTransform().Parent(),
                  &ObjectNamed(level, "Shelf").GetTransform());
        EXPECT_THAT(journal, Contains("kid.Awake"));
        break;
    case Action::Destroy:
        EXPECT_EQ(level->FindByName("Actor"), nullptr);
        EXPECT_EQ(level->FindByName("Kid"), nullptr);
        EXPECT_THAT(journal, Contains("actor.OnDestroy"));
        break;
    case Action::Despawn: {
        engine::GameObject& group = ObjectNamed(level, "Tokens");
        ASSERT_NE(_token, nullptr);
        // The token was last placed under the actor, so finding it under the group shows that
        // despawning moved it back.
        EXPECT_EQ(_token->GetTransform().Parent(), &group.GetTransform());
        EXPECT_FALSE(_token->GetGameObject().ActiveSelf());
        EXPECT_EQ(_actor->Factory().GetPool().FreeCount(), _actor->Factory().GetPool().Size());
        break;
    }
    // Load and Quit do not touch level, whose scene has been replaced or shut down by now.
    case Action::Load:
        EXPECT_THAT(journal, Contains("load asked"));
        EXPECT_EQ(scenes.ActiveScene()->Name(), "Other");
        EXPECT_THAT(journal, Contains("other.Start"));
        break;
    case Action::Quit:
        EXPECT_THAT(journal, Contains("quit asked"));
        EXPECT_TRUE(_engine->HasQuit());
        EXPECT_THAT(journal, Contains("later.OnDestroy"));
        break;
    }
}

// Six actions by five steps give 30 tests, with names such as DespawnFromOnEnable.
INSTANTIATE_TEST_SUITE_P(ActionsFromSteps, ReentrantStepTest,
                         ::testing::Combine(::testing::Values(Action::Keep, Action::Reparent, Action::Destroy,
                                                              Action::Despawn, Action::Load, Action::Quit),
                                            ::testing::Values(Within::Awake, Within::OnEnable,
                                                              Within::OnDisable, Within::Update,
                                                              Within::Routine)),
                         [](const auto& info) {
                             return std::string(ActionName(std::get<Action>(info.param))) + "From" +
                                    StepName(std::get<Within>(info.param));
                         });

} // namespace
