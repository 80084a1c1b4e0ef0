/*
 * Checks how a Renderer's shape number in a scene file becomes a Mesh, and that a value outside
 * the list stops the load. Each case gets a fresh engine and a one-object scene holding just the
 * fields under test.
 */
#include "engine/media/Renderer.h"
#include "SceneText.h"
#include "engine/assets/LoadContext.h"
#include "support/TestEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using Mesh = engine::Renderer::Mesh;

nlohmann::json ObjectWithRenderer(const nlohmann::json& fields) {
    return {{{"name", "Pillar"}, {"id", 1}, {"components", {{{"type", "Renderer"}, {"fields", fields}}}}}};
}

TEST(RendererTest, ARendererReadsItsShapeFromTheSceneFileAndIsABoxWithoutOne) {
    // Box is expected from an empty set of fields, which covers the default; 1 to 4 cover the
    // other shapes.
    const std::pair<nlohmann::json, Mesh> cases[] = {
        {nlohmann::json::object(), Mesh::Box}, {{{"_mesh", 1}}, Mesh::Cylinder},
        {{{"_mesh", 2}}, Mesh::Sphere},        {{{"_mesh", 3}}, Mesh::Capsule},
        {{{"_mesh", 4}}, Mesh::Plane},
    };
    for (const auto& [fields, mesh] : cases) {
        SCOPED_TRACE(fields.dump());
        TestEngine engine;
        engine::Scene& scene = LoadSceneText(engine, ObjectWithRenderer(fields));
        EXPECT_EQ(scene.FindByName("Pillar")->GetComponent<engine::Renderer>()->GetMesh(), mesh);
    }
}

TEST(RendererTest, AShapeNumberOutsideTheListIsRefusedByName) {
    // 5 is one past the last shape and -1 one before the first. "Box" names a real shape, but the
    // field takes only its number, so text is refused as well.
    for (const nlohmann::json& mesh : {nlohmann::json(5), nlohmann::json(-1), nlohmann::json("Box")}) {
        SCOPED_TRACE(mesh.dump());
        TestEngine engine;
        EXPECT_THAT(
            [&] {
                LoadSceneText(engine, ObjectWithRenderer({{"_mesh", mesh}}));
            },
            ::testing::ThrowsMessage<engine::SceneFileError>(AllOf(HasSubstr("Pillar"), HasSubstr("_mesh"))));
    }
}

} // namespace
