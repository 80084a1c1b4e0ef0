/*
 * Checks how a building, an upgrade plane and a box animate, and in which frame they report their
 * end. A typical test writes a small scene, subscribes to the finish, plays, steps a fixed number
 * of frames and compares scales and recorded frame numbers. The times fall on whole frames of a
 * sixteenth of a second: 0.125 s is 2 frames, 0.25 s is 4 and 0.5 s is 8, and the expected frames
 * are sums of these.
 */
#include "AnimationFixture.h"
#include "engine/core/Transform.h"
#include "engine/media/Animator.h"
#include "engine/tween/TransformTweens.h"
#include "game/foundation/Animations/BoxAnimation.h"
#include "game/foundation/Animations/BuildAnimation.h"
#include "game/foundation/Animations/UpgradePlaneBuildAnimation.h"

#include <gmock/gmock.h>

namespace {

using engine::Vector3;
using ::testing::ElementsAre;

// Overrides nothing, so playing it runs the base class's own Play.
class PlainAnimation : public BaseProceduralAnimation {};

// A building of scale 2 whose group has three children, each a quarter second apart.
class BuildAnimationTest : public AnimationFixture {
  protected:
    // The building has scale 2 and A has (1, 2, 1), so a test can tell a return to an object's own
    // scale from a reset to one. With autoPlay the animation plays while the scene is being
    // created, before a test can subscribe.
    void LoadBuilding(bool autoPlay = false) {
        nlohmann::json animation = {{"_autoPlay", autoPlay},
                                    {"_growTime", 0.125},
                                    {"_cooldownTime", 0.25},
                                    {"_waitInterval", 0.5},
                                    {"_building", Ref(1)},
                                    {"_origin", Ref(2)},
                                    {"_punchStrength", {1.5, 1.5, 1.5}}};
        nlohmann::json building = Node("Building", 1, {Part("BuildAnimation", animation)},
                                       {Node("Group", 2, {}, {Node("A", 3), Node("B", 4), Node("C", 5)})});
        building["scale"] = {2, 2, 2};
        building["children"][0]["children"][0]["scale"] = {1, 2, 1};
        Load({building});
    }
    BuildAnimation& Animation() { return Get<BuildAnimation>("Building"); }
    Vector3 ScaleOf(const char* name) { return TransformOf(name).LocalScale(); }
};

TEST_F(BuildAnimationTest, GrowsTheChildrenOneByOneAndFinishesAfterTheLastAndTheWait) {
    LoadBuilding();
    std::vector<long>& finishes = FinishesOf(Animation());
    Animation().Play();
    Step(5);
    EXPECT_GT(ScaleOf("A").y, 2) << "the first child punches after one wait";
    EXPECT_EQ(ScaleOf("B"), Vector3::One()) << "the second child waits for its turn";
    // Three children at 4 frames each and the closing wait of 8 make 20 frames, so frame 19 must
    // still be silent.
    Step(14);
    EXPECT_TRUE(finishes.empty());
    Step();
    EXPECT_THAT(finishes, ElementsAre(20));
    EXPECT_EQ(ScaleOf("Building"), (Vector3{2, 2, 2}));
    EXPECT_EQ(ScaleOf("Group"), Vector3::One());
    EXPECT_EQ(ScaleOf("A"), (Vector3{1, 2, 1}));
    EXPECT_EQ(ScaleOf("C"), Vector3::One());
}

TEST_F(BuildAnimationTest, GrowsFromNothingWithAPunchWhenItStartsAtZero) {
    Load({Node("Shed", 10,
               {Part("BuildAnimation", {{"_isZeroFromStart", true},
                                        {"_growTime", 0.125},
                                        {"_waitInterval", 0.5},
                                        {"_building", Ref(10)},
                                        {"_punchStrength", {1.2, 1.2, 1.2}}})})});
    EXPECT_EQ(ScaleOf("Shed"), Vector3::Zero());
    std::vector<long>& finishes = FinishesOf(Get<BuildAnimation>("Shed"));
    Get<BuildAnimation>("Shed").Play();
    // The 2 frames of growing end at the punch scale of 1.2, not at 1. The shed is back at 1 by
    // frame 8, when the half-second wait ends too.
    Step(2);
    EXPECT_EQ(ScaleOf("Shed"), (Vector3{1.2f, 1.2f, 1.2f}));
    Step(6);
    EXPECT_EQ(ScaleOf("Shed"), Vector3::One());
    EXPECT_THAT(finishes, ElementsAre(8));
}

// The play at creation comes before the finish timer exists.
TEST_F(BuildAnimationTest, APlayAtCreationReportsNoFinishButALaterPlayDoes) {
    LoadBuilding(true);
    std::vector<long>& finishes = FinishesOf(Animation());
    // Twice the 20 frames a play takes, so a finish that was merely late would show. The second
    // play starts at frame 40 and reports at 60.
    Step(40);
    EXPECT_TRUE(finishes.empty());
    Animation().Play();
    Step(20);
    EXPECT_THAT(finishes, ElementsAre(60));
}

TEST_F(BuildAnimationTest, StopEndsTheSequenceButNotTheChildrensSteps) {
    LoadBuilding();
    Animation().Play();
    Step(5);
    // Taken in the middle of the sequence, whatever they are: what counts is that they no longer
    // change, while A still comes back to its own scale.
    Vector3 building = ScaleOf("Building");
    Vector3 group = ScaleOf("Group");
    Animation().Stop();
    Step(20);
    EXPECT_EQ(ScaleOf("Building"), building);
    EXPECT_EQ(ScaleOf("Group"), group);
    EXPECT_EQ(ScaleOf("A"), (Vector3{1, 2, 1}));
}

// Destroying an animation ends only its own sequence and tweens; other objects' tweens, and those
// of objects kept across loads, run on to their callbacks.
TEST_F(BuildAnimationTest, DestroyingAnAnimationLeavesTheTweensOfOtherObjectsRunning) {
    LoadBuilding();
    engine::GameObject& kept = _engine->CreateObject("kept");
    _engine->DontDestroyOnLoad(kept);
    engine::GameObject& other = _engine->CreateObject("other");
    std::vector<std::string> completed;
    engine::DOScale(kept.GetTransform(), 3.0f, 0.5f).OnComplete([&] { completed.push_back("kept"); });
    engine::DOScale(other.GetTransform(), 3.0f, 0.5f).OnComplete([&] { completed.push_back("other"); });
    Animation().Play();
    Step();
    _engine->Destroy(Object("Building"));
    // The other two tweens last 8 frames and one has passed, so 10 more carry them past their end.
    // A count of zero then also shows that the building's tweens went with it.
    Step(10);
    EXPECT_THAT(completed, ElementsAre("kept", "other"));
    EXPECT_EQ(_engine->Tweens().ActiveCount(), 0u);
}

TEST_F(AnimationFixture, AnUpgradePlaneRisesFromBelowAndSettlesItsActiveChildren) {
    nlohmann::json origin = Node("Origin", 21, {}, {Node("P1", 22), Node("P2", 23), Node("P3", 24)});
    origin["children"][1]["active"] = false;
    Load({Node("Plane", 20,
               {Part("UpgradePlaneBuildAnimation", {{"_growTime", 0.125},
                                                    {"_cooldownTime", 0.25},
                                                    {"_waitInterval", 0.5},
                                                    {"_origin", Ref(21)},
                                                    {"_punchStrength", {1.5, 1.5, 1.5}}})},
               {origin})});
    auto& animation = Get<UpgradePlaneBuildAnimation>("Plane");
    EXPECT_EQ(TransformOf("Origin").LocalPosition().y, -2);
    std::vector<long>& finishes = FinishesOf(animation);
    animation.Play();
    // Two active children at 4 frames each and the wait of 8 give a finish at frame 16; a turn for
    // P2 would move it to 20.
    Step(20);
    EXPECT_THAT(finishes, ElementsAre(16)) << "the inactive child is skipped without a wait";
    EXPECT_EQ(TransformOf("Origin").LocalPosition().y, 0.1f);
    EXPECT_EQ(TransformOf("Origin").LocalScale(), Vector3::One());
    EXPECT_EQ(TransformOf("P1").LocalScale(), (Vector3{1.3f, 1.3f, 1.3f}));
    EXPECT_EQ(TransformOf("P2").LocalScale(), Vector3::One());
    EXPECT_EQ(TransformOf("P3").LocalScale(), (Vector3{1.3f, 1.3f, 1.3f}));
}

class BoxAnimationTest : public AnimationFixture {
  protected:
    void SetUp() override {
        Load({Node("Box", 30,
                   {{{"type", "Animator"}, {"id", 31}},
                    Part("BoxAnimation", {{"_animator", Ref(31)}, {"_duration", 0.5}})})});
        Box().ClosedEvent.Subscribe([this] { _closed.push_back(Frame()); });
    }
    BoxAnimation& Box() { return Get<BoxAnimation>("Box"); }
    engine::Animator& Animator() { return Get<engine::Animator>("Box"); }

    std::vector<long> _closed;
};

TEST_F(BoxAnimationTest, RestsOpenOnTheFirstFrameAndReportsClosedAWhileAfterClosing) {
    // Open holds the state at its start with speed 0, and Close lets it run at speed 1. The closed
    // report comes after the 0.5 s duration, 8 frames after Close.
    Box().Open();
    EXPECT_EQ(Animator().CurrentState(), BoxAnimation::STATE);
    EXPECT_EQ(Animator().NormalizedTime(), 0);
    EXPECT_EQ(Animator().Speed(), 0);
    Box().Close();
    EXPECT_EQ(Animator().Speed(), 1);
    Step(10);
    EXPECT_THAT(_closed, ElementsAre(8));
}

TEST_F(BoxAnimationTest, OpeningWhileItClosesCancelsTheClosedReport) {
    Box().Close();
    // Half of the 8 frames to the report have passed; the 10 after Open would include it if it
    // were still pending.
    Step(4);
    Box().Open();
    Step(10);
    EXPECT_TRUE(_closed.empty());
}

TEST_F(AnimationFixture, TheBasePlayReportsTheFinishAtOnce) {
    auto* animation = _engine->CreateObject("plain").AddComponent<PlainAnimation>();
    std::vector<long>& finishes = FinishesOf(*animation);
    // No frame is stepped, so the finish must be raised from within Play, in frame 0.
    animation->Play();
    EXPECT_THAT(finishes, ElementsAre(0));
}

} // namespace
