/*
 * Checks that engine::LineRenderer takes its points, width and material from a scene file, and how
 * it guards its list of points afterwards. The helpers wrap the given fields in a one-object
 * scene, load it and hand back the component. Wrong fields fail during loading with a
 * SceneFileError, while wrong indices fail at the call with std::out_of_range.
 */
#include "engine/media/LineRenderer.h"
#include "SceneText.h"
#include "engine/assets/LoadContext.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

nlohmann::json ObjectWithLine(const nlohmann::json& fields) {
    return {{{"name", "Path"}, {"id", 1}, {"components", {{{"type", "LineRenderer"}, {"fields", fields}}}}}};
}

// The returned line belongs to the scene inside `engine`, so the caller must keep that engine
// alive while using it.
engine::LineRenderer& LoadLine(TestEngine& engine, const nlohmann::json& fields) {
    engine::Scene& scene = LoadSceneText(engine, ObjectWithLine(fields));
    return *scene.FindByName("Path")->GetComponent<engine::LineRenderer>();
}

void ExpectPoint(engine::Vector3 actual, engine::Vector3 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

TEST(LineRendererTest, ALineReadsItsPointsWidthAndScrollFromTheSceneFile) {
    TestEngine engine;
    engine::LineRenderer& line = LoadLine(
        engine, {{"_positions", {{0, 0.2, 0}, {3, 0.2, 4}}},
                 {"_width", 0.8},
                 {"_material", {{"color", {1, 0.5, 0}}, {"floats", {{"_MoveTime", 2}, {"_Speed", 1.5}}}}}});
    ASSERT_EQ(line.PositionCount(), 2);
    ExpectPoint(line.GetPosition(1), {3, 0.2f, 4});
    EXPECT_FLOAT_EQ(line.Width(), 0.8f);
    EXPECT_FLOAT_EQ(line.GetMaterial().GetFloat(engine::LineRenderer::MOVE_TIME), 2);
    EXPECT_FLOAT_EQ(line.GetMaterial().GetFloat(engine::LineRenderer::SPEED), 1.5f);
}

TEST(LineRendererTest, ANegativeWidthIsRefusedByName) {
    TestEngine engine;
    EXPECT_THAT(
        [&] {
            // A load that fails throws before LoadLine can look up the object, so the exception
            // comes from the scene file itself.
            LoadLine(engine, {{"_width", -1}});
        },
        ::testing::ThrowsMessage<engine::SceneFileError>(AllOf(HasSubstr("Path"), HasSubstr("_width"))));
}

TEST(LineRendererTest, ChangingTheCountKeepsTheLeadingPointsAndStartsNewOnesAtTheOrigin) {
    TestEngine engine;
    engine::LineRenderer& line = LoadLine(engine, {{"_positions", {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}}});
    line.SetPositionCount(2);
    // Shrinking to 2 dropped {3, 0, 0}, and growing again must not bring it back: index 2 reads as
    // the origin, while index 1 still holds {2, 0, 0}.
    line.SetPositionCount(4);
    ASSERT_EQ(line.PositionCount(), 4);
    ExpectPoint(line.GetPosition(1), {2, 0, 0});
    ExpectPoint(line.GetPosition(2), {0, 0, 0});
    // A negative count empties the line instead of being refused, unlike a negative width.
    line.SetPositionCount(-3);
    EXPECT_EQ(line.PositionCount(), 0);
}

TEST(LineRendererTest, APointOutsideTheLineIsRefusedWithTheObjectsName) {
    TestEngine engine;
    engine::LineRenderer& line = LoadLine(engine, {{"_positions", {{1, 0, 0}}}});
    // With a single point only index 0 is valid; these are its nearest neighbours on either side.
    // The message has to give the object's name and the number of points.
    for (int index : {-1, 1}) {
        SCOPED_TRACE(index);
        EXPECT_THAT([&] { line.SetPosition(index, {}); },
                    ::testing::ThrowsMessage<std::out_of_range>(AllOf(HasSubstr("Path"), HasSubstr("of 1"))));
        EXPECT_THROW(line.GetPosition(index), std::out_of_range);
    }
    // The refused writes must have left the existing point as it was.
    ExpectPoint(line.GetPosition(0), {1, 0, 0});
}

} // namespace
