#include "game/foundation/Boot/Transition.h"
#include "engine/core/Scene.h"
#include "game/GameSceneChecks.h"
#include "game/foundation/Boot/LevelPreferences.h"
#include "game/goods/zones/ActivationZone.h"
#include "game/progression/LevelFixture.h"
#include "game/progression/pointers/BaseTutorPointer.h"

#include <gmock/gmock.h>

namespace {

namespace Keys = LevelPreferences;
using ::testing::HasSubstr;

// Points where it is told to.
class FakePointer final : public BaseTutorPointer {
  public:
    void PointToTarget(engine::Transform& target) override { _target = &target; }
    void EndPointToTarget() override { _target = nullptr; }

    static void Describe(engine::TypeBuilder<FakePointer>&) {}
};

// The level scene with its exit, in a build of the boot scene and `levels` levels.
class TransitionTest : public LevelFixture {
  protected:
    TransitionTest() { _engine->Types().Register<FakePointer>("FakePointer"); }
    void SetUpEngine() override {
        LevelFixture::SetUpEngine();
        _engine->Types().Register<FakePointer>("FakePointer");
    }

    void LoadExit(int levels) {
        std::vector<std::string> build{"scenes/Boot.json"};
        build.resize(static_cast<std::size_t>(levels) + 1, "scenes/Level1.json");
        _engine->Scenes().SetBuildList(build);
        _withExit = true;
        LoadLevel();
    }
    Transition::Transition& Exit() { return Get<Transition::Transition>("Exit"); }
};

// Taking the exit remembers it, writes the switch for the boot scene and the player's teardown,
// and goes through the boot scene.
TEST_F(TransitionTest, TakingTheExitGoesThroughTheBootSceneToTheNextLevel) {
    LoadExit(2);
    EXPECT_EQ(_engine->Prefs().GetInt(Keys::IS_TRANSITION, -1), 0);
    Exit().GoToNextLevel(Get<BaseActivationZone>("Exit"));
    EXPECT_EQ(_engine->Prefs().GetInt(Keys::TransitionLevel(2)), 1);
    EXPECT_EQ(_engine->Prefs().GetInt(Keys::LEVEL_TRANSITION), 2);
    EXPECT_EQ(_engine->Prefs().GetInt(Keys::IS_TRANSITION), 1);
    EXPECT_TRUE(_player->IsTransition());
    Step();
    // The level's pools went with it.
    _holder = nullptr;
    ASSERT_EQ(_engine->Scenes().ActiveScene()->BuildIndex(), 0);
    EXPECT_EQ(_engine->Prefs().GetInt(Keys::IS_TRANSITION), 1) << "the player leaves it set";
    EXPECT_TRUE(Stored(1)._isUnlcok);
    EXPECT_NE(Stored(2)._exitTime, engine::DateTimeValue{}) << "every record written on the way out";
}

// The exit clears a switch mark left over before the level list reads it, so a revisit after a
// while still opens the level window.
TEST_F(TransitionTest, ALevelWithAnExitReadsNoSwitchAtItsFirstFrame) {
    LoadExit(2);
    LevelModel record = Stored(1);
    record._exitTime = SecondsAgo(60);
    SwitchScene();
    SaveSystem::Saver::SaveAsync(record, LevelPlate::SaveKey(1));
    _engine->Prefs().SetInt(Keys::IS_TRANSITION, 1);
    _engine->Scenes().LoadSceneFile((_folder.Path() / "Goods.json").string(), 1);
    Step();
    EXPECT_TRUE(Shown("Level Window"));
}

// The pointer shows the way out until the exit has been taken once.
TEST_F(TransitionTest, ThePointerShowsTheExitUntilItIsTaken) {
    _exitPointer = "FakePointer";
    LoadExit(2);
    EXPECT_EQ(Get<FakePointer>("Exit Pointer").Target(), &Object("Exit").GetTransform());
    Exit().GoToLevel(2);
    Step();
    _holder = nullptr;
    _engine->Scenes().LoadSceneFile((_folder.Path() / "Goods.json").string(), 1);
    Step();
    EXPECT_EQ(Get<FakePointer>("Exit Pointer").Target(), nullptr);
}

TEST_F(TransitionTest, AnExitToALevelOutsideTheBuildFailsTheLoad) {
    InstallGameSceneCheck(_engine.Get());
    try {
        LoadExit(1);
        FAIL() << "the scene loaded";
    } catch (const engine::SceneFileError& e) {
        EXPECT_THAT(std::string(e.what()), HasSubstr("build index 2"));
    }
}

} // namespace
