/*
 * Checks how a Renderer's material is read from scene data and which data is refused. FloorWith
 * puts any JSON value in the material's place, so the same path serves good and bad input.
 */
#include "SceneText.h"
#include "engine/assets/LoadContext.h"
#include "engine/media/Renderer.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

nlohmann::json FloorWith(const nlohmann::json& material) {
    return {{{"name", "Floor"},
             {"id", 1},
             {"components", {{{"type", "Renderer"}, {"fields", {{"_material", material}}}}}}}};
}

TEST(MaterialTest, ARendererReadsItsMaterialFromTheSceneFile) {
    TestEngine engine;
    engine::Scene& scene = LoadSceneText(
        engine,
        FloorWith({{"color", {0.5, 0.5, 1}}, {"mainTexture", "tiles"}, {"floats", {{"_MoveTime", 2}}}}));
    engine::Material& material = scene.FindByName("Floor")->GetComponent<engine::Renderer>()->GetMaterial();
    // The file gives three colour numbers; the fourth, alpha, becomes 1.
    EXPECT_EQ(material.GetColor(), (engine::Color{0.5f, 0.5f, 1, 1}));
    EXPECT_EQ(material.MainTexture(), "tiles");
    EXPECT_EQ(material.GetFloat("_MoveTime"), 2);
    EXPECT_FALSE(material.HasFloat("_Speed"));
    // A float that was not given reads as 0, so HasFloat is needed to tell it from a stored 0.
    EXPECT_EQ(material.GetFloat("_Speed"), 0);
}

TEST(MaterialTest, AMaterialWithAnUnknownKeyOrAWrongValueIsRefusedByName) {
    // One wrong input of each kind: an unknown key, text where a number belongs, and a number in
    // place of the whole object.
    const nlohmann::json wrong[] = {{{"colour", {1, 1, 1}}}, {{"floats", {{"_MoveTime", "fast"}}}}, 3};
    for (const auto& material : wrong) {
        SCOPED_TRACE(material.dump());
        TestEngine engine;
        EXPECT_THAT([&] { LoadSceneText(engine, FloorWith(material)); },
                    ::testing::ThrowsMessage<engine::SceneFileError>(
                        AllOf(HasSubstr("Floor"), HasSubstr("_material"))));
    }
}

} // namespace
