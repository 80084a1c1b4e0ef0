/*
 * Drives a simulated stick in a loaded walk scene and checks what the player's mover makes of it:
 * the agent's velocity, the animator's parameters and the IsActive flag with its change event. A
 * test tilts or releases the stick through the driver, lets the scene run some frames with Step,
 * and then reads the results. The pointers and the driver belong to the scene loaded last, so
 * SetUp has to fill them again whenever a test wants a fresh scene.
 */
#include "game/goods/movement/PlayerMover.h"
#include "WalkFixture.h"
#include "engine/ui/JoystickDriver.h"

#include <gmock/gmock.h>

namespace {

using engine::Vector2;
using engine::Vector3;

// The walk test scene: the player (agent speed 4) stands in the open, its stick has a dead zone of
// 0.1, and the camera frame looks ahead and 45 degrees down.
class PlayerMoverTest : public WalkFixture {
  protected:
    void SetUp() override {
        LoadAsset("scenes/WalkTest.json");
        _mover = &Get<PlayerMover>("Player");
        _stick = &Get<engine::ScreenJoystick>("Joystick");
        _driver.emplace(*_stick);
        _driver->SetRest({300, 300});
        Object("Player").GetTransform().SetPosition({-5, 0, -5});
        Step();
    }
    // The call after the turn makes the mover take its steering axes from the new angles.
    void AimCamera(Vector3 euler) {
        Object("Camera Frame").GetTransform().SetEulerAngles(euler);
        _mover->SetUpRelativeVariables();
    }
    engine::Animator& Animator() { return *_mover->Animator(); }
    Vector3 Velocity() { return _mover->Agent()->Velocity(); }

    PlayerMover* _mover = nullptr;
    engine::ScreenJoystick* _stick = nullptr;
    std::optional<engine::JoystickDriver> _driver;
};

struct SteeringCase {
    const char* name;
    Vector2 tilt;
    Vector3 camera;
    bool worldMode;
    Vector3 velocity;
    bool idle;
};

// The rows fit a speed of 4 times the square of the tilt: half a tilt gives 4 * 0.5 * 0.5 = 1. A
// tilt longer than 1 counts as 1 for the velocity, so {2, 2} gives 4 along the diagonal, which is
// 4 * 0.7071 = 2.828427 on each axis. Looking straight down, the camera's forward has no
// horizontal part, so the velocity is zero although the player does not count as idle.
const SteeringCase STEERING_CASES[] = {
    {"within the dead zone the player stands", {0.05f, 0}, {45, 0, 0}, false, {0, 0, 0}, true},
    {"half way forward gives a quarter of the speed", {0, 0.5f}, {45, 0, 0}, false, {0, 0, 1}, false},
    {"beyond the rim gives the full speed", {3, 0}, {45, 0, 0}, false, {4, 0, 0}, false},
    {"a diagonal beyond the rim too", {2, 2}, {45, 0, 0}, false, {2.828427f, 0, 2.828427f}, false},
    {"steering follows a camera turned to the right", {0, 1}, {45, 90, 0}, false, {4, 0, 0}, false},
    {"in world mode the stick's y is the world's z", {0, 1}, {45, 90, 0}, true, {0, 0, 4}, false},
    {"a camera looking straight down has no forward", {0, 1}, {90, 0, 0}, false, {0, 0, 0}, false},
};

TEST_F(PlayerMoverTest, TheStickSetsTheVelocityTheAnimationAndTheSteeringFlag) {
    for (const SteeringCase& c : STEERING_CASES) {
        AimCamera(c.camera);
        // TurnRelativeMovement flips the mode rather than setting it, so it is called just when
        // the current mode differs from the row's.
        if (c.worldMode != !_mover->IsRelative()) {
            _mover->TurnRelativeMovement();
        }
        // The previous row's motion has to die out first, or it could carry over into this row.
        // The new tilt is then judged after a single frame.
        _driver->Release();
        Step(30);
        _driver->Tilt(c.tilt);
        Step();
        EXPECT_NEAR(Velocity().x, c.velocity.x, 1e-4f) << c.name;
        EXPECT_NEAR(Velocity().z, c.velocity.z, 1e-4f) << c.name;
        // The animator gets the raw length of the tilt, even inside the dead zone or beyond the
        // rim: {2, 2} gives 2.828427 here, while Magnitude() below is capped at 1.
        EXPECT_FLOAT_EQ(Animator().GetFloat("moveSpeed"), Vector2(c.tilt).Magnitude()) << c.name;
        EXPECT_EQ(Animator().GetBool("IsIdle"), c.idle) << c.name;
        EXPECT_EQ(_mover->IsActive().Value(), !c.idle) << c.name;
        EXPECT_FLOAT_EQ(_mover->Magnitude(), std::min(Vector2(c.tilt).Magnitude(), 1.0f)) << c.name;
    }
}

TEST_F(PlayerMoverTest, AfterReleaseTheAnimationKeepsTheLastSpeedWhileThePlayerStandsAndBrakes) {
    _driver->Tilt({0, 0.8f});
    Step(20);
    _driver->Release();
    Step();
    // The idle state shows one frame after the release, but moveSpeed stays at 0.8 instead of
    // falling to 0.
    EXPECT_FLOAT_EQ(Animator().GetFloat("moveSpeed"), 0.8f);
    EXPECT_TRUE(Animator().GetBool("IsIdle"));
    EXPECT_FALSE(_mover->IsActive().Value());
    Step(30);
    EXPECT_EQ(Velocity().Magnitude(), 0) << "the agent brakes by itself";
}

TEST_F(PlayerMoverTest, ThePlayerTurnsTowardsWhereItIsSteered) {
    _driver->Tilt({1, 0});
    Step(20);
    Vector3 forward = _mover->GetTransform().Forward();
    EXPECT_NEAR(forward.x, 1, 1e-3f);
    EXPECT_NEAR(forward.z, 0, 1e-3f);
}

TEST_F(PlayerMoverTest, DisablingDuringAWalkKeepsTheSteeringFlagUntilSteeringResumes) {
    struct Case {
        const char* name;
        bool liftedDuringTheShow;
        std::vector<bool> changes;
    };
    const Case cases[] = {
        {"a finger held through the show walks on at once", false, {true}},
        {"a finger lifted during the show leaves the player standing", true, {true, false}},
    };
    for (const Case& c : cases) {
        // Reloading gives each case a new mover with the flag still false, so the first steering
        // is recorded as a change to true.
        SetUp();
        std::vector<bool> changes;
        _mover->IsActive().ChangedEvent.Subscribe([&](const bool& v) { changes.push_back(v); });
        _driver->Tilt({0, 1});
        Step(5);
        _mover->Disable();
        // Disable leaves the flag true. A stick held throughout therefore causes no second change
        // and the list stays {true}, while a lifted one adds false after Enable.
        EXPECT_TRUE(_mover->IsActive().Value()) << c.name;
        EXPECT_FALSE(_mover->Agent()->Enabled()) << c.name;
        EXPECT_FALSE(_stick->Enabled()) << c.name;
        EXPECT_TRUE(Animator().GetBool("IsIdle")) << c.name;
        Vector3 at = _mover->GetTransform().Position();
        Step(30);
        if (c.liftedDuringTheShow) {
            _driver->Release();
        }
        EXPECT_EQ(_mover->GetTransform().Position(), at) << c.name;
        EXPECT_TRUE(_mover->IsActive().Value()) << c.name;
        _mover->Enable();
        EXPECT_TRUE(_mover->Agent()->Enabled()) << c.name;
        EXPECT_TRUE(_stick->Enabled()) << c.name;
        Step(5);
        EXPECT_EQ(_mover->IsActive().Value(), !c.liftedDuringTheShow) << c.name;
        // Tilt {0, 1} walks towards +z, so a larger z than at the time of Disable means that the
        // walk went on.
        EXPECT_EQ(_mover->GetTransform().Position().z > at.z, !c.liftedDuringTheShow) << c.name;
        EXPECT_EQ(changes, c.changes) << c.name;
        _driver->Release();
    }
}

TEST_F(PlayerMoverTest, TogglingTheModeTwiceRestoresRelativeSteering) {
    AimCamera({45, 90, 0});
    _mover->TurnRelativeMovement();
    _mover->TurnRelativeMovement();
    _driver->Tilt({0, 1});
    Step();
    // With the camera turned by 90 degrees, forward is +x in relative mode and +z in world mode,
    // so a 4 on x tells the two apart.
    EXPECT_NEAR(Velocity().x, 4, 1e-4f);
}

TEST_F(PlayerMoverTest, StopMoveOnlyShowsThePlayerIdle) {
    _driver->Tilt({0, 1});
    Step(5);
    // The stick is still tilted and no frame runs after this call, so the checks see what StopMove
    // itself did.
    _mover->StopMove();
    EXPECT_TRUE(Animator().GetBool("IsIdle"));
    EXPECT_FALSE(_mover->Agent()->IsStopped());
}

} // namespace
