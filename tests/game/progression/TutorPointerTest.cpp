/*
 * These tests drive three pointers that lead the player to a target: a line along the ground, an
 * arrow in the interface and an arrow hovering in the air. Each fixture builds a small scene from
 * JSON in which components refer to one another by id, and its accessors look the objects up by
 * name. A test then calls PointToTarget or EndPointToTarget, runs frames with Step and reads back
 * transforms, line points and active flags. Frames must run between pointing and checking wherever
 * growth, scrolling, bobbing or turning is measured, because these advance with game time.
 */
#include "engine/media/LineRenderer.h"
#include "game/goods/PlayerFixture.h"
#include "game/progression/pointers/AirArrowTutorPointer.h"
#include "game/progression/pointers/GroundArrowTutorPointer.h"
#include "game/progression/pointers/UIPointer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using engine::Vector3;

// Position is the middle of the box and size its full extent. The 30 wide floor at the origin
// therefore ends at x 15 and the 10 wide one at x 30 begins at 25, which leaves 10 units without
// floor between them.
nlohmann::json Floor(int id, Vector3 centre, Vector3 size) {
    return {{"name", "Floor" + std::to_string(id)},
            {"id", id},
            {"position", {centre.x, centre.y, centre.z}},
            {"components", {{{"type", "NavMeshFloor"}, {"fields", {{"_size", {size.x, size.y, size.z}}}}}}}};
}

nlohmann::json Marker(const std::string& name, int id, Vector3 at) {
    return {{"name", name}, {"id", id}, {"position", {at.x, at.y, at.z}}};
}

// The player on a 30 x 30 floor (top at 0) around the origin, an island floor 10 across beyond a gap
// at x 25 to 35, and a ground arrow, off at first, whose line is its child.
class GroundArrowTest : public PlayerFixture {
  protected:
    static constexpr float OFFSET_Y = 0.2f;
    static constexpr int FRAMES_PER_SECOND = 60;

    // The pointer finds its line through the reference to component 303, not through the
    // hierarchy, so the two ids must stay in step. The pointer's object starts inactive, so
    // pointing has to switch it on.
    void SetUp() override {
        PlayerSetup setup;
        setup.levelObjects = {
            Floor(310, {0, -0.5f, 0}, {30, 1, 30}),
            Floor(311, {30, -0.5f, 0}, {10, 1, 10}),
            Marker("Ahead", 320, {10, 0, 0}),
            Marker("Island", 321, {30, 0, 0}),
            {{"name", "GroundArrow"},
             {"id", 300},
             {"active", false},
             {"components",
              {{{"type", "GroundArrowTutorPointer"},
                {"id", 301},
                {"fields", {{"_renderer", {{"ref", 303}}}}}}}},
             {"children",
              {{{"name", "Line"}, {"id", 302}, {"components", {{{"type", "LineRenderer"}, {"id", 303}}}}}}}}};
        LoadPlayer(setup);
    }

    GroundArrowTutorPointer& Arrow() { return Get<GroundArrowTutorPointer>("GroundArrow"); }
    engine::LineRenderer& Line() { return Get<engine::LineRenderer>("Line"); }
    engine::Transform& Marked(const std::string& name) { return Object(name).GetTransform(); }
    // Needs at least one point, since an empty line would ask for index -1. The tests assert the
    // point count before they call it.
    Vector3 LastPoint() { return Line().GetPosition(Line().PositionCount() - 1); }
    float MoveTime() { return Line().GetMaterial().GetFloat(engine::LineRenderer::MOVE_TIME); }
    // Rounds to whole frames, so 2.5 s is 150 steps. A plain cast could drop a frame when the
    // product falls just below a whole number.
    void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds * FRAMES_PER_SECOND))); }
    // The line is checked through the hierarchy, so it counts as shown only when both it and its
    // parents are active.
    bool Shown() {
        return Arrow().GetGameObject().ActiveSelf() && Line().GetGameObject().ActiveInHierarchy();
    }
};

// The growth takes 5 s here. After 2.5 s half of the 10 units is drawn, so the last point is at x
// 5, and after 5 s it is at x 10. The floor is flat and open, so two points are enough for the
// path, and they lie OFFSET_Y above the floor's top.
TEST_F(GroundArrowTest, APathOfTenIsDrawnFiveLongAfterHalfTheGrowingTimeAndWholeAfterIt) {
    Arrow().PointToTarget(Marked("Ahead"));
    EXPECT_TRUE(Arrow().InProcess());
    EXPECT_TRUE(Shown());
    StepSeconds(2.5f);
    ASSERT_EQ(Line().PositionCount(), 2);
    EXPECT_NEAR(LastPoint().x, 5, 0.05);
    EXPECT_NEAR(LastPoint().y, OFFSET_Y, 0.05);
    EXPECT_NEAR(LastPoint().z, 0, 0.05);
    StepSeconds(2.5f);
    ASSERT_EQ(Line().PositionCount(), 2);
    EXPECT_NEAR(LastPoint().x, 10, 0.05);
    EXPECT_NEAR(Line().GetPosition(0).x, 0, 0.05);
}

// Six seconds take the line past its growth. The scroll is then compared with its own value one
// second later, so the exact starting value does not matter.
TEST_F(GroundArrowTest, WithoutSteeringTheArrowsScrollWithGameTime) {
    Arrow().PointToTarget(Marked("Ahead"));
    StepSeconds(6);
    float before = MoveTime();
    EXPECT_GT(before, 6);
    StepSeconds(1);
    EXPECT_NEAR(MoveTime() - before, 1, 1e-3);
}

// No floor joins the island at x 30 to the player's floor, which ends at x 15. The line stops
// within 2 units of that edge, and the pointing still counts as in process although the target
// can't be reached.
TEST_F(GroundArrowTest, APathThatStopsShortOfTheTargetIsDrawnAsFarAsItGoes) {
    Arrow().PointToTarget(Marked("Island"));
    StepSeconds(6);
    EXPECT_TRUE(Arrow().InProcess());
    ASSERT_GE(Line().PositionCount(), 2);
    EXPECT_GT(LastPoint().x, 13);
    EXPECT_LT(LastPoint().x, 15);
}

// Ending with another target must leave everything as it was. Ending with the current one clears
// the target and switches off the line's own object as well as the pointer's, which is why
// ActiveSelf is checked on both.
TEST_F(GroundArrowTest, OnlyTheTargetPointedAtEndsThePointing) {
    Arrow().PointToTarget(Marked("Ahead"));
    Step(10);
    Arrow().EndPointToTarget(&Marked("Island"));
    EXPECT_TRUE(Arrow().InProcess());
    EXPECT_TRUE(Shown());
    Arrow().EndPointToTarget(&Marked("Ahead"));
    EXPECT_FALSE(Arrow().InProcess());
    EXPECT_EQ(Arrow().Target(), nullptr);
    EXPECT_FALSE(Arrow().GetGameObject().ActiveSelf());
    EXPECT_FALSE(Line().GetGameObject().ActiveSelf());
}

// The first pointing runs until the line is whole. After the second, one second of five gives 10 /
// 5 = 2 units, even though the target is the same. The scroll restarts too: carried on, it would
// read about 7 instead of about 1.
TEST_F(GroundArrowTest, EveryNewTargetIsDrawnGrowingFromThePlayerAgain) {
    Arrow().PointToTarget(Marked("Ahead"));
    StepSeconds(6);
    Arrow().EndPointToTarget();
    Arrow().PointToTarget(Marked("Ahead"));
    StepSeconds(1);
    ASSERT_EQ(Line().PositionCount(), 2);
    EXPECT_NEAR(LastPoint().x, 2, 0.05);
    EXPECT_LT(MoveTime(), 1.1f);
}

TEST_F(GroundArrowTest, DestroyingThePointerPutsTheScrollBackToTheStart) {
    Arrow().PointToTarget(Marked("Ahead"));
    StepSeconds(1);
    engine::LineRenderer& line = Line();
    // The line is a child of the pointer and would be destroyed with it. Detaching it first keeps
    // its material readable afterwards.
    line.GetTransform().SetParent(nullptr);
    _engine->Destroy(Arrow().GetGameObject());
    Step();
    EXPECT_EQ(line.GetMaterial().GetFloat(engine::LineRenderer::MOVE_TIME), 0);
}

// The origin at (0, 0, 0), the arrow's view a child of the pointer.
class UIPointerTest : public GoodsFixture {
  protected:
    // Pointing starts here, so the tests only have to move the target. Origin and target both
    // begin at zero.
    void SetUp() override {
        Load(1, 1, false,
             {Marker("Origin", 400, {}),
              Marker("Target", 401, {}),
              {{"name", "Pointer"},
               {"id", 402},
               {"components",
                {{{"type", "Tessary.UI.UIPointer"},
                  {"fields", {{"_view", {{"ref", 403}}}, {"_origin", {{"ref", 400}}}}}}}},
               {"children", {{{"name", "View"}, {"id", 403}}}}}});
        Pointer().PointToTarget(Target());
    }

    Tessary::UI::UIPointer& Pointer() { return Get<Tessary::UI::UIPointer>("Pointer"); }
    engine::Transform& Target() { return Object("Target").GetTransform(); }
    bool ViewShown() { return Object("View").ActiveSelf(); }
    float Turn() { return Pointer().GetTransform().EulerAngles().z; }
    // The step gives the pointer a frame in which to follow the new position.
    void PlaceTarget(Vector3 at) {
        Target().SetPosition(at);
        Step();
    }
};

// The bearing is measured from +z towards +x. A target at (10, 0, 0) bears 90, so the turn is 180
// - 90 = 90; one at (-10, 0, 0) bears 270, and 180 - 270 = -90 reads as 270. The last case has a
// height of 3 and still gives 180 - 45 = 135, so height plays no part.
TEST_F(UIPointerTest, TheArrowTurnsByAHalfTurnLessTheTargetsBearing) {
    struct Case {
        Vector3 at;
        float turn;
    };
    const Case cases[] = {
        {{0, 0, 10}, 180}, {{10, 0, 0}, 90}, {{0, 0, -10}, 0}, {{-10, 0, 0}, 270}, {{10, 3, 10}, 135},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + ", " + std::to_string(c.at.z));
        PlaceTarget(c.at);
        // Compares angles around the circle. A turn read as 359.995 where 0 is expected differs by
        // 0.005, not by almost a full turn, and adding 360 keeps the dividend positive.
        float difference = std::fmod(Turn() - c.turn + 360.0f, 360.0f);
        EXPECT_NEAR(std::min(difference, 360 - difference), 0, 0.01);
    }
}

// Each horizontal axis is judged alone by its absolute offset, and exactly 5 is still near. (5, 0,
// 5) stays hidden although it is about 7.07 away, and a height of 9 changes nothing.
TEST_F(UIPointerTest, TheArrowShowsOnlyWhileTheTargetIsFarOnEitherAxis) {
    struct Case {
        Vector3 at;
        bool shown;
    };
    const Case cases[] = {
        {{5, 0, 5}, false},  {{5.1f, 0, 0}, true}, {{0, 0, -5.1f}, true},
        {{-3, 9, 4}, false}, {{-6, 0, 6}, true},   {{0.5f, 0, 0.5f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + ", " + std::to_string(c.at.z));
        PlaceTarget(c.at);
        EXPECT_EQ(ViewShown(), c.shown);
    }
}

// At the origin there is no direction to turn to, so the turn stays at 90 while the view goes off
// because the target is near. After EndPointToTarget the pointer no longer follows: the target's
// move to (10, 0, 0) would mean 90, but the turn stays at 180 and the view stays on.
TEST_F(UIPointerTest, ATargetAtTheOriginOrNoTargetKeepsTheLastTurnAndView) {
    PlaceTarget({10, 0, 0});
    PlaceTarget({0, 0, 0});
    EXPECT_NEAR(Turn(), 90, 0.01);
    EXPECT_FALSE(ViewShown());
    PlaceTarget({0, 0, 10});
    Pointer().EndPointToTarget();
    PlaceTarget({10, 0, 0});
    EXPECT_NEAR(Turn(), 180, 0.01);
    EXPECT_TRUE(ViewShown());
}

// An arrow 2 above its target, bobbing down by 0.5 over 1 s and back, turning 90 degrees a second.
class AirArrowTest : public GoodsFixture {
  protected:
    void SetUp() override {
        Load(1, 1, false,
             {Marker("Here", 500, {}),
              Marker("There", 501, {4, 0, 0}),
              {{"name", "AirArrow"},
               {"id", 502},
               {"components",
                {{{"type", "AirArrowTutorPointer"},
                  {"fields",
                   {{"_arrow", {{"ref", 503}}},
                    {"_offset", {0, 2, 0}},
                    {"_movingOffset", {0, 0.5, 0}},
                    {"_movingTime", 1},
                    {"_additionalRotation", {0, 90, 0}},
                    {"_rotationTime", 1}}}}}},
               {"children", {{{"name", "Arrow"}, {"id", 503}}}}}});
    }

    AirArrowTutorPointer& Pointer() { return Get<AirArrowTutorPointer>("AirArrow"); }
    engine::Transform& Arrow() { return Object("Arrow").GetTransform(); }
    engine::Transform& Marked(const std::string& name) { return Object(name).GetTransform(); }
};

TEST_F(AirArrowTest, PointingAgainLeavesOneBobAndOneTurnRunning) {
    Pointer().PointToTarget(Marked("Here"));
    Step(30);
    Pointer().PointToTarget(Marked("There"));
    EXPECT_NEAR(Arrow().Position().y, 2, 1e-4);
    // The first turn had gone 45 degrees; only the new one goes on from there.
    Step(60);
    EXPECT_NEAR(Arrow().Position().x, 4, 1e-4);
    EXPECT_NEAR(Arrow().Position().y, 1.5, 1e-3);
    EXPECT_NEAR(Arrow().EulerAngles().y, 135, 0.5);
    Step(60);
    EXPECT_NEAR(Arrow().Position().y, 2, 1e-3);
    EXPECT_NEAR(Arrow().EulerAngles().y, 225, 0.5);
}

TEST_F(AirArrowTest, EndingStopsTheArrowAndHidesThePointer) {
    Pointer().PointToTarget(Marked("Here"));
    Step(30);
    Pointer().EndPointToTarget(&Marked("There"));
    EXPECT_TRUE(Pointer().GetGameObject().ActiveSelf());
    Pointer().EndPointToTarget(&Marked("Here"));
    EXPECT_FALSE(Pointer().GetGameObject().ActiveSelf());
    EXPECT_EQ(Pointer().Target(), nullptr);
    // Taken after the end, in the middle of a bob. A bob left running would change this height
    // during the next 30 frames.
    Vector3 stopped = Arrow().Position();
    Step(30);
    EXPECT_NEAR(Arrow().Position().y, stopped.y, 1e-6);
}

} // namespace
