#include "PlaceFixture.h"

#include <string>
#include <vector>

namespace {

class BuildPlaceTest : public PlaceFixture {
  protected:
    DirectCamera& Camera() { return Get<DirectCamera>("Main Camera"); }
    engine::Transform& Target(const std::string& name) { return Object(name).GetTransform(); }
    // How far the rig is from where it looks at the machine.
    float RigOffMachine() {
        engine::Vector3 at = Camera().GetGameObject().GetTransform().Position() - Camera().Offset();
        return (at - Target("Machine").Position()).Magnitude();
    }
};

// With a camera show the building grows only once the camera has zoomed in at it, wherever the
// camera was when the place was paid.
TEST_F(BuildPlaceTest, APaidPlaceBuildsAfterTheCameraShowWhateverTheCameraWasDoing) {
    struct Case {
        const char* name;
        // What the camera was asked to show before the place is paid.
        std::vector<std::string> shows;
    };
    const Case cases[] = {
        {"the camera is idle", {}},
        {"the camera flies elsewhere", {"Far"}},
        {"the machine is already queued", {"Far", "Machine"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadPlace({.price = 10, .wallet = 10, .withPlayerStop = true});
        for (const std::string& show : c.shows) {
            Camera().AddTarget(&Target(show), true);
        }
        Enter();
        ASSERT_TRUE(StepUntil([&] { return Cost() == 0; }));
        EXPECT_FALSE(Place().Enabled());
        ASSERT_TRUE(StepUntil([&] { return MachineObject().ActiveSelf(); }));
        EXPECT_LT(RigOffMachine(), 0.01f);
        EXPECT_EQ(_fullBuyed, 0);
        ASSERT_TRUE(StepUntil([&] { return _built > 0; }));
        Step(30);
        EXPECT_EQ(_fullBuyed, 1);
        EXPECT_FALSE(Get<engine::Renderer>("Sign").Enabled());
        EXPECT_FALSE(Object("Price").ActiveSelf());
        EXPECT_EQ(Target("Machine Part").LocalScale().x, 1);
        ASSERT_TRUE(StepUntil([&] { return !Camera().InProcess(); }));
    }
}

// Without a show, the build starts in the frame the last coin lands; the place goes once the
// player has left and the animation is over.
TEST_F(BuildPlaceTest, WithoutAShowTheBuildStartsAtTheLastLandingAndThePlaceGoesAfterTheExit) {
    LoadPlace({.price = 10, .wallet = 10});
    Enter();
    ASSERT_TRUE(StepUntil([&] { return Cost() == 0; }));
    EXPECT_TRUE(MachineObject().ActiveSelf());
    EXPECT_EQ(Target("Machine").LocalScale().x, 0);
    EXPECT_FALSE(Camera().InProcess());
    Exit();
    EXPECT_TRUE(Object("Place").ActiveSelf());
    ASSERT_TRUE(StepUntil([&] { return _built > 0; }));
    EXPECT_FALSE(Object("Place").ActiveSelf());
    Step(30);
    EXPECT_EQ(Target("Machine").LocalScale().x, 1);
}

} // namespace
