#include "engine/assets/BuildList.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/inject/Composition.h"
#include "engine/nav/NavWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/JoystickDriver.h"
#include "engine/ui/ScreenJoystick.h"
#include "game/GameTypes.h"
#include "game/goods/ChangeCameraZone.h"
#include "game/goods/HumanGatherer.h"
#include "support/SceneObjects.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using ::testing::IsEmpty;

// The first level of the game's build, set up as the game sets up its engine, its stick held by a
// scripted finger; 60 frames a second.
class Level1Test : public ::testing::Test {
  protected:
    Level1Test() {
        RegisterGameTypes(_engine->Types());
        _engine->Module<engine::Composition>();
        _engine->Module<engine::NavWorld>();
        _scene = _engine->Scenes().LoadSceneNow(1);
        _finger.emplace(Get<engine::ScreenJoystick>("Joystick"));
        _finger->SetRest({240, 200});
    }
    engine::GameObject& Object(const std::string& name) const { return ObjectNamed(_scene, name); }
    template <class T> T& Get(const std::string& name) const { return ComponentNamed<T>(_scene, name); }
    void Walk(engine::Vector2 tilt, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            _finger->Tilt(tilt);
            _engine.Step();
        }
        _finger->Release();
    }
    std::string LiveCamera() {
        engine::VirtualCamera* live = _engine->Module<engine::CameraBrain>().LiveCamera();
        return live ? live->GetGameObject().Name() : "(none)";
    }
    void ExpectACleanLog() const {
        EXPECT_THAT(_engine.LogOf(engine::LogKind::Warning), IsEmpty());
        EXPECT_THAT(_engine.LogOf(engine::LogKind::Error), IsEmpty());
        EXPECT_THAT(_engine.LogOf(engine::LogKind::Exception), IsEmpty());
    }

    TestEngine _engine{{engine::ReadBuildList(TYCOON_ASSET_DIR), 1, TYCOON_ASSET_DIR}};
    engine::Scene* _scene = nullptr;
    std::optional<engine::JoystickDriver> _finger;
};

TEST_F(Level1Test, ThePlayerWalksThroughTheFieldsAndCarriesWhatItHarvests) {
    ASSERT_EQ(_scene->Name(), "Level1");
    engine::Transform& player = Object("Player").GetTransform();
    const engine::Vector3 start = player.Position();
    Walk({0, 1}, 2);
    EXPECT_GT(player.Position().z, Object("Wheat Field").GetTransform().Position().z)
        << "the stick's up walks away from the camera, across the wheat";
    Walk({1, 0}, 2);
    Walk({0, -1}, 2);
    Walk({-1, 0}, 2);
    const GathererObjectsStack& pile = Get<HumanGatherer>("Player").Stack();
    EXPECT_GE(pile.GetCountOf(ConsumableType::Wheat), 1);
    EXPECT_GE(pile.GetCountOf(ConsumableType::Corn), 1);
    EXPECT_LT(engine::Vector3::Distance(player.Position(), start), 2) << "the lap ends near where it began";
    Walk({0, -1}, 10);
    EXPECT_GT(player.Position().z, -14.5f + 0.5f) << "the south wall holds the player in";
    ExpectACleanLog();
}

TEST_F(Level1Test, TheCameraFollowsThePlayerAndTheFieldsButtonShowsTheFields) {
    _engine.Step(60);
    EXPECT_EQ(LiveCamera(), "Follow Camera");
    engine::Transform& camera = Object("Main Camera").GetTransform();
    engine::Transform& player = Object("Player").GetTransform();
    Walk({1, 0}, 2);
    _engine.Step(60);
    engine::Vector3 offset = camera.Position() - player.Position();
    EXPECT_NEAR(offset.x, 0, 0.05f);
    EXPECT_GT(offset.y, 5) << "the camera looks down on the player";
    EXPECT_LT(offset.z, -5) << "from behind";

    Get<engine::Button>("Fields Button").Click();
    _engine.Step(90);
    EXPECT_EQ(LiveCamera(), "Fields Shot");
    _engine.Step(60 * 5);
    EXPECT_EQ(LiveCamera(), "Follow Camera") << "the shot hands the view back";
    ExpectACleanLog();
}

TEST_F(Level1Test, StandingByTheBarnHandsTheViewToTheBarnCameraUntilThePlayerLeaves) {
    _engine.Step(60);
    auto& zone = Get<ChangeCameraZone>("Barn Zone");
    Walk({-1, 0}, 2);
    for (int frame = 0; frame < 5 * 60 && !zone.IsEntered(); ++frame) {
        _finger->Tilt({0, 1});
        _engine.Step();
    }
    _finger->Release();
    ASSERT_TRUE(zone.IsEntered()) << "the walk north from the barn's corner reaches the zone";
    _engine.Step(120);
    EXPECT_EQ(LiveCamera(), "Barn Camera");

    Walk({0, -1}, 2);
    EXPECT_FALSE(zone.IsEntered());
    _engine.Step(120);
    EXPECT_EQ(LiveCamera(), "Follow Camera");
    ExpectACleanLog();
}

} // namespace
