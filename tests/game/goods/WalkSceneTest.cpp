/*
 * Walks a player, a customer and a car through one scene on a navigation mesh and checks where
 * they end up and how often they report it. The player is steered through a simulated joystick and
 * checked after each frame, while the other two are started once and left to run. Event handlers
 * are attached before a walk starts, so that an early report is counted too.
 */
#include "WalkFixture.h"
#include "engine/ui/JoystickDriver.h"
#include "game/goods/movement/MoveTo.h"
#include "game/goods/movement/NPCMover.h"
#include "game/goods/movement/PlayerMover.h"

#include <gmock/gmock.h>

namespace {

using engine::Vector2;
using engine::Vector3;

// The walk test scene: a 20 m floor inside four walls, a 2 m pillar in the middle, the player south
// of the pillar, a customer with its target, and a car on a waypoint path that starts where it stands.
class WalkSceneTest : public WalkFixture {
  protected:
    void SetUp() override {
        LoadAsset("scenes/WalkTest.json");
        _player = &Get<PlayerMover>("Player");
        // The driver needs the joystick from the loaded scene, hence an optional filled here and
        // not a plain member.
        _driver.emplace(Get<engine::ScreenJoystick>("Joystick"));
        _driver->SetRest({300, 300});
    }
    Vector3 PlayerAt() { return _player->GetTransform().Position(); }
    // Steers for `seconds` and checks every frame that the player stays on the mesh and out of the
    // pillar (with its radius).
    void Steer(Vector2 tilt, float seconds) {
        // The tilt is set once and holds for the whole stretch. A failed assertion below leaves
        // Steer but not its caller, which is why the tests wrap it in ASSERT_NO_FATAL_FAILURE.
        _driver->Tilt(tilt);
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            Step();
            Vector3 p = PlayerAt();
            Vector3 onMesh;
            ASSERT_TRUE(_player->Agent()->IsOnNavMesh());
            ASSERT_TRUE(_engine->Module<engine::NavWorld>().SamplePosition(p, 0.05f, onMesh))
                << p.x << ", " << p.z;
            // 1.35 is the pillar's half width of 1 m plus 0.35 m. Both axes must be within it: x =
            // 1.4, z = 0 is beside the pillar and passes.
            ASSERT_FALSE(std::abs(p.x) < 1.35f && std::abs(p.z) < 1.35f)
                << "in the pillar at " << p.x << ", " << p.z;
        }
    }

    PlayerMover* _player = nullptr;
    std::optional<engine::JoystickDriver> _driver;
};

TEST_F(WalkSceneTest, TheStickSteersThePlayerAroundThePillar) {
    ASSERT_NO_FATAL_FAILURE(Steer({0, 1}, 1.5f));
    EXPECT_LT(PlayerAt().z, -1.3f) << "the pillar stops the walk";
    // Sideways past the pillar's edge, forward along it, then back across behind it.
    ASSERT_NO_FATAL_FAILURE(Steer({1, 0}, 0.8f));
    ASSERT_NO_FATAL_FAILURE(Steer({0, 1}, 1.2f));
    ASSERT_NO_FATAL_FAILURE(Steer({-1, 0.2f}, 0.8f));
    _driver->Release();
    ASSERT_NO_FATAL_FAILURE(Steer({0, 0}, 0.5f));
    EXPECT_GT(PlayerAt().z, 1.4f) << "behind the pillar";
    EXPECT_LT(std::abs(PlayerAt().x), 1.0f);
}

TEST_F(WalkSceneTest, ThePlayerPushedIntoAWallStaysOnTheMesh) {
    ASSERT_NO_FATAL_FAILURE(Steer({1, -0.3f}, 4));
    EXPECT_GT(PlayerAt().x, 8.0f);
    EXPECT_LT(PlayerAt().x, 8.8f);
}

TEST_F(WalkSceneTest, ACustomerSentToItsTargetReportsItsArrivalOnce) {
    auto& customer = Get<NPCMover>("Customer");
    int arrivals = 0;
    customer.GoalAchievingEvent.Subscribe([&] { ++arrivals; });
    customer.MoveToTarget();
    // Ten seconds, so that a report repeated after the arrival would be counted as well.
    Step(600);
    EXPECT_EQ(arrivals, 1);
    EXPECT_LT(
        FlatDistance(customer.GetTransform().Position(), Object("Customer Target").GetTransform().Position()),
        0.3f);
}

TEST_F(WalkSceneTest, TheCarFollowsItsPathToTheEnd) {
    auto& path = Get<MoveTo>("Car Path");
    std::vector<int> reached;
    int finishes = 0;
    // CurrentPoint is read during the event, so it must still name the point just reached. Point 0
    // is reported too, although the car starts there.
    path.Mover()->GoalAchievingEvent.Subscribe([&] { reached.push_back(path.CurrentPoint()); });
    path.FinishPathEvent.Subscribe([&] { ++finishes; });
    path.StartMove();
    Step(1200);
    EXPECT_EQ(finishes, 1);
    EXPECT_THAT(reached, ::testing::ElementsAre(0, 1, 2));
    EXPECT_LT(
        FlatDistance(path.Mover()->GetTransform().Position(), Object("Car End").GetTransform().Position()),
        0.3f);
}

TEST_F(WalkSceneTest, ACustomerStoppedMidWayReportsNothing) {
    auto& customer = Get<NPCMover>("Customer");
    int arrivals = 0;
    customer.GoalAchievingEvent.Subscribe([&] { ++arrivals; });
    customer.MoveToTarget();
    Step(90);
    customer.StopMove();
    Step(600);
    EXPECT_EQ(arrivals, 0);
    // The distance shows that the customer really halted on its way, and did not arrive without
    // reporting it.
    EXPECT_GT(
        FlatDistance(customer.GetTransform().Position(), Object("Customer Target").GetTransform().Position()),
        1.0f);
}

} // namespace
