#include "game/foundation/Utilities/StartQuestActivator.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/inject/Composition.h"
#include "engine/inject/Installer.h"
#include "game/GameTypes.h"
#include "game/foundation/Animations/BaseProceduralAnimation.h"
#include "game/goods/movement/IPlayerPosition.h"
#include "game/progression/quests/BaseTutorialPart.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace {

// Its position is that of its transform, so the scene file decides where the player stands.
class TestPlayer : public engine::Component, public IPlayerPosition {
  public:
    engine::Vector3 Position() const override { return GetTransform().Position(); }
    static void Describe(engine::TypeBuilder<TestPlayer>&) {}
};

// A step that starts when the test says so; it asks for no player.
class TestPart : public BaseTutorialPart {
  public:
    void Begin() { StartedEvent.Raise(this); }
    static void Describe(engine::TypeBuilder<TestPart>&) {}
};

// Binds the player of the scene under the IPlayerPosition interface, so that code asking for the
// interface gets the TestPlayer without knowing its type.
class PlayerInstaller : public engine::Installer {
  public:
    void InstallBindings(engine::Container& container) override {
        container.BindInstance(_player, FieldPlace("_player")).As<IPlayerPosition>();
    }
    static void Describe(engine::TypeBuilder<PlayerInstaller>& t) {
        t.Field("_player", &PlayerInstaller::_player);
    }

  private:
    // Stays null until the scene load fills it from the "_player" field.
    TestPlayer* _player = nullptr;
};

// Counts the calls to Play instead of animating. Describe names the base type so that the base's
// own description applies as well.
class CountedAnimation : public BaseProceduralAnimation {
  public:
    int plays = 0;
    void Play() override { ++plays; }
    static void Describe(engine::TypeBuilder<CountedAnimation>& t) { t.Base<BaseProceduralAnimation>(); }
};

// The component gets the object's id plus one: Player 10 carries 11, Part 20 carries 21 and Show
// 40 carries 41. The references in Load and Wired rely on this.
nlohmann::json At(const char* name, int id, float x, const char* type) {
    return {{"name", name},
            {"id", id},
            {"position", {x, 0, 0}},
            {"components", {{{"type", type}, {"id", id + 1}}}}};
}

class StartQuestActivatorTest : public ::testing::Test {
  protected:
    // The test types must be registered before Load, as the scene file refers to them by these
    // names.
    void SetUp() override {
        RegisterGameTypes(_engine->Types());
        _engine->Module<engine::Composition>();
        _engine->Types().Register<TestPlayer>("TestPlayer");
        _engine->Types().Register<TestPart>("TestPart");
        _engine->Types().Register<PlayerInstaller>("PlayerInstaller");
        _engine->Types().Register<CountedAnimation>("CountedAnimation");
    }

    // The player at the origin, the step `distance` units away along x.
    engine::Scene& Load(float distance, const nlohmann::json& activatorFields) {
        nlohmann::json context = {
            {"name", "Context"},
            {"id", 1},
            {"components",
             {{{"type", "SceneContext"}},
              {{"type", "PlayerInstaller"}, {"fields", {{"_player", {{"ref", 11}}}}}}}}};
        // The component has no id because nothing in the scene refers to it.
        nlohmann::json activator = {
            {"name", "Activator"},
            {"id", 30},
            {"components", {{{"type", "Activator.StartQuestActivator"}, {"fields", activatorFields}}}}};
        nlohmann::json objects = {context, At("Player", 10, 0, "TestPlayer"),
                                  At("Part", 20, distance, "TestPart"), At("Show", 40, 0, "CountedAnimation"),
                                  activator};
        std::ofstream(_assets.Path() / "Scene.json")
            << nlohmann::json{{"name", "Quest"}, {"objects", objects}}.dump();
        // No frame is stepped here, so the tests work with the state the load itself leaves
        // behind.
        return *_engine->Scenes().LoadSceneFile("Scene.json");
    }

    static nlohmann::json Wired() {
        return {{"_part", {{"ref", 21}}}, {"_baseProceduralAnimation", {{"ref", 41}}}};
    }

    TempFolder _assets;
    TestEngine _engine{{{}, 1, _assets.Path()}};
};

TEST_F(StartQuestActivatorTest, FarStepsRaiseTheEventNearOnesPlayTheAnimationEachOnce) {
    struct Case {
        float distance;
        int activations;
        int plays;
    };
    // The boundary is 13 and belongs to the far side: 12.99 still plays the animation, 13 raises
    // the event. Each case loads a fresh scene, so the play count starts at 0 again.
    for (Case c : {Case{0, 0, 1}, Case{12.99f, 0, 1}, Case{13, 1, 0}, Case{40, 1, 0}}) {
        SCOPED_TRACE(c.distance);
        engine::Scene& scene = Load(c.distance, Wired());
        auto& activator = *scene.FindByName("Activator")->GetComponent<Activator::BaseActivator>();
        int activations = 0;
        activator.ActivatedEvent.Subscribe([&] { ++activations; });
        auto& part = *scene.FindByName("Part")->GetComponent<TestPart>();
        part.Begin();
        // The second start must change nothing; without that rule the counts would be 2.
        part.Begin();
        EXPECT_EQ(activations, c.activations);
        EXPECT_EQ(scene.FindByName("Show")->GetComponent<CountedAnimation>()->plays, c.plays);
    }
    EXPECT_TRUE(_engine.LogOf(engine::LogKind::Exception).empty());
}

TEST_F(StartQuestActivatorTest, AMissingStepOrNearAnimationIsNamed) {
    struct Case {
        float distance;
        nlohmann::json fields;
        const char* field;
    };
    // The missing step is tried at 40 and the missing animation at 5, since the animation is what
    // a near step needs. Nothing calls Begin here: the fault has to show during the load.
    const Case cases[] = {{40, {{"_baseProceduralAnimation", {{"ref", 41}}}}, "_part"},
                          {5, {{"_part", {{"ref", 21}}}}, "_baseProceduralAnimation"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // The log keeps the entries of earlier cases, so the new exception is counted from this
        // size.
        std::size_t before = _engine.LogOf(engine::LogKind::Exception).size();
        Load(c.distance, c.fields);
        auto exceptions = _engine.LogOf(engine::LogKind::Exception);
        ASSERT_EQ(exceptions.size(), before + 1);
        EXPECT_NE(exceptions.back().message.find(c.field), std::string::npos) << exceptions.back().message;
        EXPECT_NE(exceptions.back().message.find("'Activator'"), std::string::npos)
            << exceptions.back().message;
    }
}

} // namespace
