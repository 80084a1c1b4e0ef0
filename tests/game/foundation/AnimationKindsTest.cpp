/*
 * Checks the punch, plant, door, notification, bee, bus and vanishing animations by their effects
 * on scales, positions, colliders, animators and particles. The helpers write a scene around one
 * such object; a test plays it, steps whole frames of a sixteenth of a second and looks again
 * where a phase should end. Several tests also count active tweens, since a repeated play must
 * reuse or replace the earlier ones and not pile up more. Finish events are recorded as frame
 * numbers, so both their time and their count are checked.
 */
#include "AnimationFixture.h"
#include "engine/core/Transform.h"
#include "engine/media/Animator.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "game/foundation/Animations/BeeAnimation.h"
#include "game/foundation/Animations/BusAnimation.h"
#include "game/foundation/Animations/DissapearAnimation.h"
#include "game/foundation/Animations/OpenDoorAnimation.h"
#include "game/foundation/Animations/PlantAnimation.h"
#include "game/foundation/Animations/PunchAnimation.h"
#include "game/foundation/Animations/UINotificationAnimation.h"
#include "game/interface/upgrades/UpgradePlateSorter.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

using engine::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

float Yaw(const engine::Transform& t) {
    Vector3 f = t.LocalRotation() * Vector3::Forward();
    float degrees = std::atan2(f.x, f.z) * engine::RAD2DEG;
    return degrees < -0.5f ? degrees + 360 : degrees;
}

class PunchAnimationTest : public AnimationFixture {
  protected:
    void SetUp() override {
        Load({Node("Marker", 1,
                   {Part("PunchAnimation", {{"_cooldownTime", 0.25},
                                            {"_punchStrength", {0.5, 0.5, 0.5}},
                                            {"_vibrato", 2},
                                            {"_elasticity", 1}})})});
    }
    PunchAnimation& Punch() { return Get<PunchAnimation>("Marker"); }
};

TEST_F(PunchAnimationTest, PlayedTwiceItPunchesInOneEndlessLoop) {
    Punch().Play();
    engine::TweenHandle loop = Punch().AnimationSequence();
    Punch().Play();
    EXPECT_EQ(Punch().AnimationSequence(), loop);
    // 40 frames are ten cooldowns of 4 frames, so a loop with an end would be over by now, and a
    // second loop would raise the count to 2.
    Step(40);
    EXPECT_TRUE(_engine->Tweens().IsActive(loop));
    EXPECT_EQ(_engine->Tweens().ActiveCount(), 1u);
}

TEST_F(PunchAnimationTest, AfterAStopItEasesBackToItsSizeAndCanStartAgain) {
    Punch().Play();
    Step(3);
    EXPECT_NE(TransformOf("Marker").LocalScale(), Vector3::One());
    // Stopped in the middle of a punch, at a scale other than one. The way back may take 4 frames,
    // the length of one cooldown.
    Punch().Stop();
    Step(4);
    EXPECT_EQ(TransformOf("Marker").LocalScale(), Vector3::One());
    Punch().Play();
    EXPECT_TRUE(_engine->Tweens().IsActive(Punch().AnimationSequence()));
}

// Two plants of a bed at heights 0.3 and 0.5; a punch of a quarter second with vibrato 2, then half
// a second to grow back.
class PlantAnimationTest : public AnimationFixture {
  protected:
    // The two plants stand at different heights, so a test sees whether each returns to its own. A
    // vibrato of 0 is used to provoke the refusal.
    void LoadField(int vibrato = 2) {
        nlohmann::json bed = Node("Bed", 2, {}, {Node("Wheat1", 3), Node("Wheat2", 4)});
        bed["children"][0]["position"] = {0, 0.3, 0};
        bed["children"][1]["position"] = {1, 0.5, 0};
        Load({Node("Field", 1,
                   {{{"type", "BoxCollider"}, {"id", 5}, {"fields", {{"_isTrigger", true}}}},
                    Part("PlantAnimation", {{"_autoSetup", true},
                                            {"_respawnTime", 0.5},
                                            {"_cooldownTime", 0.25},
                                            {"_origin", Ref(2)},
                                            {"_punchStrength", {0.2, 0.2, 0.2}},
                                            {"_vibrato", vibrato},
                                            {"_elasticity", 0.5},
                                            {"_curve", {{0, 0}, {1, 1}}},
                                            {"_collider", Ref(5)}})},
                   {bed})});
    }
    PlantAnimation& Plant() { return Get<PlantAnimation>("Field"); }
    float Height(const char* name) { return TransformOf(name).Position().y; }
};

TEST_F(PlantAnimationTest, PlantsSinkAndGrowBackAndCanBeHarvestedOnlyOnceBack) {
    LoadField();
    Plant().Play();
    EXPECT_FALSE(Plant().Collider()->Enabled());
    Step();
    EXPECT_LT(Height("Wheat1"), -1);
    EXPECT_LT(Height("Wheat2"), -1);
    // Punch and regrowth take 0.25 s and 0.5 s, 12 frames in all. The collider must still be off
    // at frame 12 and comes back in the next one, when the plants are at their full height;
    // enabled earlier, it would allow a harvest of plants still growing.
    Step(11);
    EXPECT_FALSE(Plant().Collider()->Enabled());
    Step();
    EXPECT_EQ(Height("Wheat1"), 0.3f);
    EXPECT_EQ(Height("Wheat2"), 0.5f);
    EXPECT_EQ(TransformOf("Bed").LocalScale(), Vector3::One());
    EXPECT_TRUE(Plant().Collider()->Enabled());
}

TEST_F(PlantAnimationTest, ALaterPlayRestartsTheSameSequencesTowardsTheFirstHeights) {
    LoadField();
    Plant().Play();
    Step(13);
    // The finished sequences still count as active because they are kept for a restart. An
    // unchanged count after the second play shows that no new ones were made.
    std::size_t kept = _engine->Tweens().ActiveCount();
    EXPECT_EQ(kept, 2u) << "one kept sequence per plant";
    // Moves the plant away from its place before the second play. Ending at 0.3 and not at 2 shows
    // that the target height is remembered from the first time and not read afresh.
    TransformOf("Wheat1").SetPosition({0, 2, 0});
    Plant().Play();
    Step(13);
    EXPECT_EQ(_engine->Tweens().ActiveCount(), kept);
    EXPECT_EQ(Height("Wheat1"), 0.3f);
}

TEST_F(PlantAnimationTest, AVibratoBelowOneIsRefusedAndThePlantStillComesBack) {
    LoadField(0);
    // The error is logged by the load alone, before anything is played.
    EXPECT_EQ(ErrorsAbout("_vibrato"), 1u);
    Plant().Play();
    Step(20);
    EXPECT_TRUE(Plant().Collider()->Enabled());
}

class OpenDoorAnimationTest : public AnimationFixture {
  protected:
    void SetUp() override {
        Load({Node("Door", 1,
                   {Part("ProceduralAnimation.OpenDoorAnimation", {{"_duration", 0.5},
                                                                   {"_startRot", {0, 10, 0}},
                                                                   {"_valueRot", {0, 90, 0}},
                                                                   {"_target", Ref(1)},
                                                                   {"_curve", {{0, 0}, {1, 1}}}})})});
    }
    ProceduralAnimation::OpenDoorAnimation& Door() {
        return Get<ProceduralAnimation::OpenDoorAnimation>("Door");
    }
    float DoorYaw() { return Yaw(TransformOf("Door")); }
};

TEST_F(OpenDoorAnimationTest, EachSwingTurnsByItsAnglesFromWhereTheDoorIsAndReportsItsEnd) {
    EXPECT_NEAR(DoorYaw(), 10, 0.01f);
    std::vector<long>& finishes = FinishesOf(Door());
    Door().Open();
    Step(8);
    EXPECT_NEAR(DoorYaw(), 100, 0.01f);
    Door().Open();
    Step(8);
    EXPECT_NEAR(DoorYaw(), 190, 0.01f);
    // Both closes start in the same frame and each turns by its own 90 degrees, so the door goes
    // from 190 back to 10 within one swing. If both aimed at the same angle, it would stop at 100.
    // Each one reports its end, hence 24 twice.
    Door().Close();
    Door().Close();
    Step(8);
    EXPECT_NEAR(DoorYaw(), 10, 0.01f);
    EXPECT_THAT(finishes, ElementsAre(8, 16, 24, 24));
}

// Like every kind with a play of its own, the door only sets up when played: its finish is reported
// by a swing, never by the play itself.
TEST_F(OpenDoorAnimationTest, PlayRaisesNoFinish) {
    std::vector<long>& finishes = FinishesOf(Door());
    Door().Play();
    Step(40);
    EXPECT_THAT(finishes, IsEmpty());
    EXPECT_NEAR(DoorYaw(), 10, 0.01f);
}

// A sorter that says from the start whether something can be bought.
class TestSorter : public UpgradePlateSorter {
  public:
    // Relies on the field being filled from the scene before Awake runs; Describe makes it known
    // to the loader under the name the scene uses.
    void Awake() override { SetAvailable(_available); }
    static void Describe(engine::TypeBuilder<TestSorter>& t) {
        t.Field("_available", &TestSorter::_available);
    }

  private:
    bool _available = false;
};

class UINotificationAnimationTest : public AnimationFixture {
  protected:
    void LoadHud(bool available) {
        // Registered before the load, because the scene names the type and the loader has to find
        // it.
        _engine->Types().Register<TestSorter>("TestSorter");
        Load({Node("Sorter", 1, {Part("TestSorter", {{"_available", available}})}),
              Node("Hud", 2,
                   {Part("UINotificationAnimation", {{"_origin", Ref(3)},
                                                     {"_duration", 0.5},
                                                     {"_punchStrength", {0.3, 0.3, 0.3}},
                                                     {"_vibrato", 3},
                                                     {"_elasticity", 1},
                                                     {"_notificitionIdentificator", Ref(3)},
                                                     {"_sorters", List({Ref(1)})}})},
                   {Node("Mark", 3)})});
    }
    UINotificationAnimation& Notification() { return Get<UINotificationAnimation>("Hud"); }
};

TEST_F(UINotificationAnimationTest, WithNoUpgradeToBuyTheMarkerHidesAndNothingPunches) {
    LoadHud(false);
    EXPECT_FALSE(Object("Mark").ActiveSelf());
    Notification().Play();
    EXPECT_FALSE(Object("Mark").ActiveSelf());
    EXPECT_FALSE(Notification().InProcess());
    EXPECT_EQ(_engine->Tweens().ActiveCount(), 0u);
}

TEST_F(UINotificationAnimationTest, WithAnUpgradeToBuyTheMarkerShowsAndPunchesOnce) {
    LoadHud(true);
    EXPECT_TRUE(Object("Mark").ActiveSelf());
    Notification().Play();
    EXPECT_TRUE(Notification().InProcess());
    // The punch lasts 0.5 s, or 8 frames: after 2 the mark is off its size, and after 8 it must be
    // back at one with nothing in process.
    Step(2);
    EXPECT_NE(TransformOf("Mark").LocalScale(), Vector3::One());
    Step(6);
    EXPECT_FALSE(Notification().InProcess());
    EXPECT_EQ(TransformOf("Mark").LocalScale(), Vector3::One());
}

// A bee under a hive at (5, 0, 0), one unit to its side: P = (6, 0, 0).
class BeeAnimationTest : public AnimationFixture {
  protected:
    void SetUp() override {
        nlohmann::json hive = Node("Hive", 1, {},
                                   {Node("Bee", 2,
                                         {Part("BeeAnimation", {{"_moveTime", 0.5},
                                                                {"_rotationTime", 0.25},
                                                                {"_jumpPower", 1},
                                                                {"_jumpNumbers", 1},
                                                                {"_minRandomOffset", 1},
                                                                {"_maxRandomOffset", 2}})})});
        hive["position"] = {5, 0, 0};
        hive["children"][0]["position"] = {1, 0, 0};
        Load({hive});
    }
    // Where the first hop of a play lands, relative to the bee's place before it.
    Vector3 FirstHop() {
        engine::Transform& bee = TransformOf("Bee");
        Vector3 from = bee.Position();
        Get<BeeAnimation>("Bee").Play();
        // Play at once puts the bee above the hive's centre, at (5, 1, 0) in the world. The hop is
        // still measured from where the bee was before: the first starts from (6, 0, 0) and lands
        // between (7, 1, 1) and (8, 2, 2).
        EXPECT_EQ(bee.LocalPosition(), (Vector3{0, 1, 0}));
        Step(8);
        return bee.Position() - from;
    }
};

TEST_F(BeeAnimationTest, HopsToPointsDrawnAfreshAtEveryPlayWithinItsOffsets) {
    Vector3 first = FirstHop();
    Vector3 second = FirstHop();
    for (Vector3 hop : {first, second}) {
        for (float d : {hop.x, hop.y, hop.z}) {
            EXPECT_GE(d, 1);
            EXPECT_LE(d, 2);
        }
    }
    EXPECT_NE(first, second);
    // Long enough for many more hops. One active tween after two plays means that the second loop
    // took the place of the first.
    Step(200);
    EXPECT_EQ(_engine->Tweens().ActiveCount(), 1u) << "the loop goes on, alone";
    std::size_t said = 0;
    for (const auto& e : _engine.Log()) {
        said += e.message == "anim";
    }
    // One line per play: the hops that the loop adds in 200 frames log nothing.
    EXPECT_EQ(said, 2u);
}

class BusAnimationTest : public AnimationFixture {
  protected:
    // The doors' animator starts disabled, so its enabled flag tells whether the doors are moving.
    // Without a target the field is written as null; the bus itself is still in the scene, only
    // the reference is missing.
    void LoadBus(bool withTarget = true) {
        nlohmann::json stop = Node("Stop", 2);
        stop["position"] = {0, 0, 10};
        nlohmann::json doors = {{"type", "Animator"}, {"id", 4}, {"enabled", false}};
        Load({Node("Bus", 1,
                   {doors, Part("BusAnimation", {{"_cooldownTime", 0.25},
                                                 {"_moveTime", 0.5},
                                                 {"_stopDoorAnimationTime", 0.25},
                                                 {"_target", withTarget ? Ref(1) : nlohmann::json()},
                                                 {"_finishPosition", Ref(2)},
                                                 {"_animator", Ref(4)},
                                                 {"_particles", List({Ref(3)})}})},
                   {Node("Smoke", 3, {{{"type", "ParticleSystem"}}})}),
              stop});
    }
    bool DoorsMoving() { return Get<engine::Animator>("Bus").Enabled(); }
    bool Smoking() { return Get<engine::ParticleSystem>("Smoke").IsPlaying(); }
};

TEST_F(BusAnimationTest, DrivesInAfterAPauseStopsItsSmokeAndOpensItsDoorsForAWhile) {
    LoadBus();
    Get<BusAnimation>("Bus").Play();
    // The pause takes 4 frames, the drive 8 and the doors 4. The bus therefore arrives at frame
    // 12, and the doors must still move at frame 15 and be still at frame 16.
    Step(4);
    EXPECT_EQ(TransformOf("Bus").Position(), Vector3::Zero());
    Step(8);
    EXPECT_EQ(TransformOf("Bus").Position(), (Vector3{0, 0, 10}));
    EXPECT_FALSE(Smoking());
    EXPECT_TRUE(DoorsMoving());
    Step(3);
    EXPECT_TRUE(DoorsMoving());
    Step();
    EXPECT_FALSE(DoorsMoving());
}

TEST_F(BusAnimationTest, WithoutItsVehicleItSaysSoAndStaysStill) {
    LoadBus(false);
    Get<BusAnimation>("Bus").Play();
    // Beyond the 16 frames of a full run. The smoke is turned off on arrival, so smoke that still
    // plays shows that the bus never got there.
    Step(20);
    EXPECT_EQ(ErrorsAbout("_target"), 1u);
    EXPECT_TRUE(Smoking());
}

TEST_F(AnimationFixture, ADisappearingBuildingShrinksAwayAndFinishesAfterItsWait) {
    Load({Node(
        "Shop", 1,
        {Part("DissapearAnimation", {{"_growTime", 0.25}, {"_waitInterval", 0.5}, {"_origin", Ref(1)}})})});
    auto& animation = Get<DissapearAnimation>("Shop");
    std::vector<long>& finishes = FinishesOf(animation);
    animation.Play();
    Step(4);
    EXPECT_EQ(TransformOf("Shop").LocalScale(), Vector3::Zero());
    // The finish comes at frame 8, the 0.5 s wait counted from the play itself. The 4 frames of
    // shrinking run within that wait; one after the other they would give 12.
    Step(6);
    EXPECT_THAT(finishes, ElementsAre(8));
}

} // namespace
