/*
 * Walks a real avatar, steered through a simulated joystick, into and out of zones that respond to
 * the player. The base fixture builds floor, joystick, avatar and one zone of the wanted type, and
 * collects the zone's events in order. Tests push or release the stick, step frames until a
 * condition holds, and then compare events, fill, scale or camera state. The standing zone counts
 * only while the avatar is not being steered, so releasing the stick is what starts its clock. The
 * camera tests load a composed level on the same base.
 */
#include "WalkFixture.h"
#include "engine/camera/CameraBrain.h"
#include "engine/inject/Composition.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Image.h"
#include "engine/ui/JoystickDriver.h"
#include "game/goods/movement/Player.h"
#include "game/goods/zones/ChangeCameraZone.h"
#include "game/goods/zones/PlayerStandingActivationZone.h"
#include "game/goods/zones/ScaleZone.h"

#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The avatar on an open floor, 3 m in front of a 4 m zone of `type` that takes 1 s. It steers
// relative to object 12, by default a frame looking along +z, so pushing the stick up walks it
// through the zone. Frames of 1/60 s.
class AvatarZoneTest : public WalkFixture {
  protected:
    // The avatar's mover refers to object 12, so a caller that passes its own `moreObjects` must
    // include one with that id, as the camera tests do with their main camera.
    void Load(const std::string& type, nlohmann::json zoneFields,
              nlohmann::json moreObjects = {Marker("Camera Frame", 12, {0, 14, -16})}) {
        zoneFields["_durationToActivate"] = 1;
        nlohmann::json objects = {
            Floor(),
            {{"name", "Canvas"},
             {"id", 20},
             {"components", {{{"type", "Canvas"}}}},
             {"children",
              {{{"name", "Joystick"},
                {"id", 21},
                {"components",
                 {{{"type", "ScreenJoystick"},
                   {"id", 2101},
                   {"fields", {{"_deadZone", 0.1}, {"_backgroundHalfSize", {100, 100}}}}}}}}}}},
            Marker("Player Target", 11, {0, 0, 0}),
            Avatar(),
            {{"name", "Fill"}, {"id", 30}, {"components", {{{"type", "Image"}, {"id", 31}}}}},
            {{"name", "Zone"},
             {"id", 40},
             {"components",
              {{{"type", "BoxCollider"}, {"fields", {{"_isTrigger", true}, {"_size", {4, 2, 4}}}}},
               {{"type", type}, {"fields", zoneFields}}}}}};
        objects.insert(objects.end(), moreObjects.begin(), moreObjects.end());
        LoadText({{"name", "Zones"}, {"objects", objects}});
        _zone = &Get<BaseActivationZone>("Zone");
        // Subscribed before the first frame, so an entry during that frame would be recorded too.
        _zone->EnteringPlaceEvent.Subscribe([this](BaseActivationZone&) { _events.push_back("Entering"); });
        _zone->LeavingEvent.Subscribe([this](BaseActivationZone&) { _events.push_back("Leaving"); });
        _zone->ActivatingEvent.Subscribe([this](BaseActivationZone&) { _events.push_back("Activating"); });
        // Tied to the joystick of the scene just loaded, so it is rebuilt on each Load.
        _driver.emplace(Get<engine::ScreenJoystick>("Joystick"));
        _driver->SetRest({300, 300});
        Step();
    }
    // Starts at z = -5, and the box of 4 m begins at z = -2, which leaves 3 m to walk. The refs
    // tie the mover to the agent (1001), animator (1002), target (11), joystick (2101) and
    // steering frame (12).
    static nlohmann::json Avatar() {
        return {{"name", "Player"},
                {"id", 10},
                {"position", {0, 0, -5}},
                {"components",
                 {{{"type", "NavMeshAgent"},
                   {"id", 1001},
                   {"fields",
                    {{"_speed", 4},
                     {"_acceleration", 40},
                     {"_radius", 0.4},
                     {"_height", 1.8},
                     {"_updateRotation", false},
                     {"_obstacleAvoidance", false}}}},
                  {{"type", "Animator"}, {"id", 1002}},
                  {{"type", "CapsuleCollider"},
                   {"fields", {{"_center", {0, 0.9, 0}}, {"_radius", 0.4}, {"_height", 1.8}}}},
                  {{"type", "PlayerMover"},
                   {"id", 1003},
                   {"fields",
                    {{"_agent", {{"ref", 1001}}},
                     {"_animator", {{"ref", 1002}}},
                     {"_target", {{"ref", 11}}},
                     {"_dynamicJoystick", {{"ref", 2101}}},
                     {"_relativeTransform", {{"ref", 12}}}}}},
                  {{"type", "Player"}, {"id", 1004}, {"fields", {{"_mover", {{"ref", 1003}}}}}}}}};
    }
    // Walks with the stick pushed by `tilt` (a quarter of the speed at 0.5) for `frames` frames.
    void Walk(engine::Vector2 tilt, int frames) {
        _driver->Tilt(tilt);
        Step(frames);
    }
    // Gives up after 600 frames, 10 s. The stick stays pushed on return, so the avatar keeps
    // walking until StandStill is called.
    template <class F> void WalkUntil(engine::Vector2 tilt, F done) {
        _driver->Tilt(tilt);
        ASSERT_TRUE(StepUntil(done, 600));
    }
    void StandStill() { _driver->Release(); }
    float Fill() { return Get<engine::Image>("Fill").FillAmount(); }
    // Hands over the list and leaves it empty, so successive checks each see only the events since
    // the one before.
    std::vector<std::string> Events() { return std::exchange(_events, {}); }

    BaseActivationZone* _zone = nullptr;
    std::optional<engine::JoystickDriver> _driver;
    std::vector<std::string> _events;
};

// Half a tilt gives a quarter of the agent's 4, so 1 m/s: slow enough to spend several seconds in
// the zone.
const engine::Vector2 SLOWLY{0, 0.5f};
const engine::Vector2 BACK{0, -0.5f};

class StandingZoneTest : public AvatarZoneTest {
  protected:
    void SetUp() override { Load("PlayerStandingActivationZone", {{"_fillImage", {{"ref", 31}}}}); }
    bool Inside() { return _zone->IsEntered(); }
};

// Crossing 4 m at 1 m/s keeps the avatar inside for at least four times the duration, yet the fill
// must stay near zero because the stick is pushed throughout.
TEST_F(StandingZoneTest, WalkingThroughNeverActivatesIt) {
    WalkUntil(SLOWLY, [this] { return Inside(); });
    WalkUntil(SLOWLY, [this] { return !Inside(); });
    EXPECT_THAT(Events(), ElementsAre("Entering", "Leaving"));
    EXPECT_LT(Fill(), 0.1f);
}

TEST_F(StandingZoneTest, StandingStillForTheDurationActivatesItHoweverLongItWalkedInsideBefore) {
    WalkUntil(SLOWLY, [this] { return Inside(); });
    // 1.5 s of walking is longer than the duration but covers only 1.5 m, so the avatar is still
    // inside when it stops.
    Walk(SLOWLY, 90);
    StandStill();
    Step(30);
    EXPECT_NEAR(Fill(), 0.5f, 0.05f);
    // Starts at 30 for the frames already stepped above, so the total is counted from the moment
    // the stick was released.
    int frames = 30;
    for (; frames < 100 && !_zone->IsActivated(); ++frames) {
        Step();
    }
    EXPECT_NEAR(frames, 60, 1);
    EXPECT_THAT(Events(), ElementsAre("Entering", "Activating"));
    EXPECT_FALSE(_zone->IsEnabled());
    // The fill is cleared on firing, and no Leaving was raised although the zone is now disabled.
    EXPECT_FLOAT_EQ(Fill(), 0);
}

TEST_F(StandingZoneTest, ItActivatesAgainAfterTheAvatarLeftAndCameBack) {
    WalkUntil(SLOWLY, [this] { return Inside(); });
    StandStill();
    // Standing on after the activation does not fire it again.
    Step(190);
    EXPECT_THAT(Events(), ElementsAre("Entering", "Activating"));
    // Nothing here calls Enable: walking out and coming back is enough to make the zone ready
    // again.
    WalkUntil(BACK, [this] { return !Inside(); });
    WalkUntil(SLOWLY, [this] { return Inside(); });
    StandStill();
    Step(70);
    EXPECT_THAT(Events(), ElementsAre("Leaving", "Entering", "Activating"));
}

TEST_F(AvatarZoneTest, AnAvatarThatComesInWithoutSteeringActivatesAStandingZone) {
    struct Case {
        const char* name;
        std::function<void()> arrive;
    };
    // In both cases the stick is already released when the entry is reported, so no change in
    // steering happens inside the zone. It has to start counting from the entry itself.
    const Case cases[] = {
        {"the zone is shown under the standing avatar",
         [this] {
             Object("Zone").SetActive(false);
             Get<engine::NavMeshAgent>("Player").Warp({0, 0, 0});
             Step(5);
             Object("Zone").SetActive(true);
         }},
        {"the avatar coasts in after the finger lifted",
         [this] {
             // Braking this slowly from 1 m/s carries it a metre on.
             Get<engine::NavMeshAgent>("Player").SetAcceleration(0.5f);
             // Released at z = -3, the avatar coasts 1 / (2 * 0.5) = 1 m towards the edge at -2,
             // and its capsule of radius 0.4 touches the box before that.
             WalkUntil(SLOWLY, [this] { return Object("Player").GetTransform().Position().z > -3; });
             StandStill();
         }},
    };
    for (const Case& c : cases) {
        Load("PlayerStandingActivationZone", {{"_fillImage", {{"ref", 31}}}});
        c.arrive();
        ASSERT_TRUE(StepUntil([this] { return _zone->IsEntered(); }, 60)) << c.name;
        // Steering means that the stick is pushed; the coasting avatar may still be moving here.
        EXPECT_FALSE(Get<PlayerMover>("Player").IsActive().Value()) << c.name << ": not steering";
        Step(62);
        EXPECT_THAT(Events(), ElementsAre("Entering", "Activating")) << c.name;
    }
}

// The avatar stops at about z = -1, a metre past the edge, and waits two durations there.
TEST_F(StandingZoneTest, ADisabledZoneIgnoresTheAvatar) {
    _zone->Disable();
    WalkUntil(SLOWLY, [this] { return Object("Player").GetTransform().Position().z > -1; });
    StandStill();
    Step(120);
    EXPECT_THAT(Events(), IsEmpty());
    EXPECT_FALSE(_zone->IsEntered());
    EXPECT_FALSE(_zone->IsActivated());
}

TEST_F(StandingZoneTest, AZoneWithdrawnWhileTheAvatarStandsInItDoesNotFireAndCountsAfreshWhenOffered) {
    WalkUntil(SLOWLY, [this] { return Inside(); });
    StandStill();
    Step(30);
    // Withdrawn half way through the count. The count is dropped and the fill cleared, with
    // neither Activating nor Leaving raised.
    _zone->Disable();
    Step(120);
    EXPECT_THAT(Events(), ElementsAre("Entering"));
    EXPECT_FLOAT_EQ(Fill(), 0);
    _zone->Enable();
    // If the earlier half second had been kept, the zone would fire after about 30 frames. It must
    // still be waiting at 55 and have fired by 65, and without a second Entering.
    Step(55);
    EXPECT_FALSE(_zone->IsActivated());
    Step(10);
    EXPECT_THAT(Events(), ElementsAre("Activating"));
}

TEST_F(StandingZoneTest, AZoneActivatedDirectlyWhileCountingFiresOnce) {
    WalkUntil(SLOWLY, [this] { return Inside(); });
    StandStill();
    Step(30);
    // Fires at once, in the middle of the count; the count still under way must not fire a second
    // time when its second is over.
    _zone->Activate();
    Step(120);
    EXPECT_THAT(Events(), ElementsAre("Entering", "Activating"));
}

TEST_F(AvatarZoneTest, AScaleZoneGrowsWhileTheAvatarIsInsideAndShrinksBackWhenItLeaves) {
    Load("ScaleZone", {{"_scaleValue", {1.5, 1, 1.5}}});
    engine::Transform& zone = Object("Zone").GetTransform();
    WalkUntil(SLOWLY, [this] { return _zone->IsEntered(); });
    StandStill();
    // One frame more than the 1 s duration, so that the scale has reached its end value, which is
    // compared exactly.
    Step(61);
    EXPECT_EQ(zone.LocalScale(), engine::Vector3(1.5f, 1, 1.5f));
    WalkUntil(BACK, [this] { return !_zone->IsEntered(); });
    StandStill();
    Step(61);
    EXPECT_EQ(zone.LocalScale(), engine::Vector3(1, 1, 1));
    EXPECT_THAT(Events(), ElementsAre("Entering", "Leaving"));
}

// A composed level: the follow camera looks along +z, the camera zone's own camera along +x, and
// the brain blends over 1 s. The avatar steers relative to the scene camera.
class ChangeCameraZoneTest : public AvatarZoneTest {
  protected:
    // The composition module and the blend time are set up before the level loads. Object 12 is
    // the main camera here, so the steering follows the blended view. The follow camera starts
    // with priority 10 against the zone camera's 0.
    void SetUp() override {
        _engine->Module<engine::Composition>();
        _engine->Module<engine::CameraBrain>().SetBlendTime(1);
        Load("ChangeCameraZone", {{"_camera", {{"ref", 81}}}},
             {{{"name", "Context"},
               {"id", 2},
               {"components",
                {{{"type", "SceneContext"}},
                 {{"type", "CinemachineInstaller"}, {"fields", {{"_followCamera", {{"ref", 61}}}}}},
                 {{"type", "BindInstaller"},
                  {"fields", {{"_player", {{"ref", 1004}}}, {"_camera", {{"ref", 51}}}}}}}}},
              {{"name", "Main Camera"},
               {"id", 12},
               {"position", {0, 14, -16}},
               {"rotation", {45, 0, 0}},
               {"components", {{{"type", "Camera"}, {"id", 51}}}}},
              {{"name", "Follow Camera"},
               {"id", 60},
               {"position", {0, 14, -16}},
               {"rotation", {45, 0, 0}},
               {"components", {{{"type", "VirtualCamera"}, {"id", 61}, {"fields", {{"_priority", 10}}}}}}},
              {{"name", "Zone Camera"},
               {"id", 80},
               {"rotation", {45, 90, 0}},
               {"components",
                {{{"type", "VirtualCamera"},
                  {"id", 81},
                  {"fields", {{"_priority", 0}, {"_offset", {-16, 14, 0}}}}}}}}});
    }
    void WarpPlayer(Vector3 to) { ASSERT_TRUE(Get<PlayerMover>("Player").Agent()->Warp(to)); }
    // Where pushing the stick straight up walks the avatar now.
    Vector3 Ahead() {
        // Takes one frame with the stick up and so moves the avatar a little. The direction is
        // read after the release but before another frame, while it still holds the pushed value.
        _driver->Tilt({0, 1});
        Step();
        _driver->Release();
        return Get<PlayerMover>("Player").Direction3();
    }
    engine::VirtualCamera& Camera(const std::string& name) { return Get<engine::VirtualCamera>(name); }
    // Leaves out the height, as only the direction on the ground matters.
    static void ExpectNear(Vector3 actual, Vector3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.z, expected.z, 1e-3f);
    }
};

TEST_F(ChangeCameraZoneTest, InsideTheZoneItsCameraHasTheViewAndTheStickTurnsWithIt) {
    WarpPlayer({0, 0, 0});
    Step();
    EXPECT_EQ(Camera("Zone Camera").Priority(), ChangeCameraZone::ZONE_PRIORITY);
    EXPECT_FALSE(Camera("Follow Camera").Enabled());
    // With the frames around it this comes to about half of the 1 s blend. The view is then
    // between +z and +x, so the direction must have a clear share of both.
    Step(28);
    Vector3 halfWay = Ahead();
    EXPECT_GT(halfWay.x, 0.2f);
    EXPECT_GT(halfWay.z, 0.2f);
    // About 100 frames, 1.67 s, have passed since the warp, so the blend is over and only +x is
    // left.
    Step(70);
    ExpectNear(Ahead(), {1, 0, 0});
}

// Leaving half way through the blend starts the axis recomputation again, so the stick follows the
// view all the way back rather than stopping 1.5 s after the entry.
TEST_F(ChangeCameraZoneTest, LeavingDuringTheBlendFollowsTheViewAllTheWayBack) {
    WarpPlayer({0, 0, 0});
    // 0.75 s into a blend of 1 s, so the view is still turning when the avatar is taken out.
    Step(45);
    WarpPlayer({0, 0, -5});
    Step();
    EXPECT_EQ(Camera("Zone Camera").Priority(), 0);
    EXPECT_TRUE(Camera("Follow Camera").Enabled());
    // This ends about 2.1 s after the entry, past the 1.5 s at which a recomputation that was not
    // started again would have stopped.
    Step(80);
    ExpectNear(Ahead(), {0, 0, 1});
    EXPECT_THAT(Events(), ElementsAre("Entering", "Leaving"));
}

} // namespace
