/*
 * Builds navigation meshes from box floors and obstacles, then checks the nearest walkable point,
 * the corners and status of a path, and the error raised when floors give no mesh. The query tests
 * lay out their boxes first, call BuildMesh and only then ask _nav. The failure tests build a
 * scene in an engine of their own or load a scene file, and match the text of the
 * NavMeshBuildError.
 */
#include "NavFixture.h"
#include "engine/core/Scene.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <limits>

namespace {

using engine::Vector3;
using ::testing::HasSubstr;

class NavMeshTest : public NavFixture {};

struct SampleCase {
    const char* name;
    Vector3 point;
    float maxDistance;
    bool found;
};

const SampleCase SAMPLE_CASES[] = {
    {"a point on the floor", {3, 0, 3}, 0.5f, true},
    {"a point in the pillar finds the floor beside it", {0, 0, 0.2f}, 3, true},
    {"a point beyond the floor", {30, 0, 0}, 1, false},
    {"a point high above the floor", {3, 5, 3}, 1, false},
    {"a point along the edge, where the agent's radius is cut off", {9.9f, 0, 0}, 0.2f, false},
};

TEST_F(NavMeshTest, SamplePositionFindsTheNearestWalkablePoint) {
    Level();
    BuildMesh();
    for (const SampleCase& c : SAMPLE_CASES) {
        // Starts far from the sampled points, so a call that returns true without writing the hit
        // fails the distance check below.
        Vector3 hit{99, 99, 99};
        EXPECT_EQ(_nav.SamplePosition(c.point, c.maxDistance, hit), c.found) << c.name;
        if (c.found) {
            EXPECT_LE((hit - c.point).Magnitude(), c.maxDistance) << c.name;
            EXPECT_FALSE(InPillar(hit, 0.4f)) << c.name << ": agents keep their radius from obstacles";
            EXPECT_NEAR(hit.y, 0, 0.15f) << c.name;
        }
    }
}

TEST_F(NavMeshTest, APathLeadsAroundThePillar) {
    Level();
    BuildMesh();
    std::vector<Vector3> corners;
    ASSERT_EQ(_nav.CalculatePath({0, 0, -5}, {0, 0, 5}, corners), engine::NavPathStatus::Complete);
    // A straight line needs only two corners, its start and its end; a third one means the path
    // bends.
    ASSERT_GE(corners.size(), 3u);
    EXPECT_NEAR((corners.front() - Vector3{0, 0, -5}).Magnitude(), 0, 0.2f);
    EXPECT_NEAR((corners.back() - Vector3{0, 0, 5}).Magnitude(), 0, 0.2f);
    float length = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        length += (corners[i] - corners[i - 1]).Magnitude();
        // Corners can lie clear of the pillar while the line between them cuts through it, so each
        // leg is also tested along its length.
        for (float t = 0; t <= 1; t += 0.05f) {
            EXPECT_FALSE(InPillar(Vector3::Lerp(corners[i - 1], corners[i], t), 0.3f));
        }
    }
    // The straight way from z -5 to z 5 is 10 long, so a path that goes around must be longer.
    EXPECT_GT(length, 10.5f);
}

TEST_F(NavMeshTest, APathToAnotherFloorOverAGapIsPartial) {
    // The two floors span x from -9 to -1 and from 2 to 10 with their tops at y 0, leaving a gap
    // of 3.
    Box("NavMeshFloor", {-5, -0.5f, 0}, {8, 1, 8});
    Box("NavMeshFloor", {6, -0.5f, 0}, {8, 1, 8});
    BuildMesh();
    std::vector<Vector3> corners;
    EXPECT_EQ(_nav.CalculatePath({-5, 0, 0}, {6, 0, 0}, corners), engine::NavPathStatus::Partial);
    ASSERT_FALSE(corners.empty());
    EXPECT_LT(corners.back().x, -0.9f) << "the path ends at the near floor's edge";
}

// Building without floors does not throw: the mesh stays null, and the queries answer false and
// Invalid.
TEST_F(NavMeshTest, ASceneWithoutFloorsHasNoMesh) {
    BuildMesh();
    std::vector<Vector3> corners;
    Vector3 hit;
    EXPECT_EQ(_nav.Mesh(), nullptr);
    EXPECT_FALSE(_nav.SamplePosition({0, 0, 0}, 10, hit));
    EXPECT_EQ(_nav.CalculatePath({0, 0, 0}, {1, 0, 0}, corners), engine::NavPathStatus::Invalid);
}

// The reason is a part of the expected message, not all of it. An obstacleSize with x 0 means that
// the case has no obstacle.
struct BrokenFloor {
    const char* name;
    Vector3 floorCenter;
    Vector3 floorSize;
    Vector3 obstacleSize;
    const char* reason;
};

constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

// The 3e9 sides are already beyond a 32-bit int, yet must end in the same message as a floor that
// is merely too large.
const BrokenFloor BROKEN_FLOORS[] = {
    {"an obstacle over the whole floor", {0, -0.5f, 0}, {4, 1, 4}, {6, 2, 6}, "no walkable area is left"},
    {"a floor too narrow for the agent", {0, -0.5f, 0}, {0.6f, 1, 20}, {0, 0, 0}, "no walkable area is left"},
    {"a floor without area", {0, -0.5f, 0}, {0, 1, 0}, {0, 0, 0}, "no area"},
    {"a floor too large for the grid", {0, -0.5f, 0}, {1000, 1, 1000}, {0, 0, 0}, "cells, more than"},
    {"a floor whose cell count overflows", {0, -0.5f, 0}, {3e9f, 1, 3e9f}, {0, 0, 0}, "cells, more than"},
    {"a floor at no position", {NOT_A_NUMBER, 0, 0}, {4, 1, 4}, {0, 0, 0}, "not a number"},
};

TEST_F(NavMeshTest, FloorsThatGiveNoMeshAreAnErrorNamingTheScene) {
    for (const BrokenFloor& c : BROKEN_FLOORS) {
        // A new engine for each case keeps the floors of earlier cases out of the scene being
        // built.
        TestEngine engine({{"scenes/Other.json"}});
        engine::Scene& scene = *engine->Scenes().LoadSceneNow(0);
        engine::GameObject& floor = engine->CreateObject("Floor");
        floor.GetTransform().SetPosition(c.floorCenter);
        AddWithFields(floor, "NavMeshFloor", {{"_size", {c.floorSize.x, c.floorSize.y, c.floorSize.z}}});
        if (c.obstacleSize.x > 0) {
            AddWithFields(engine->CreateObject("Block"), "NavMeshObstacle",
                          {{"_size", {c.obstacleSize.x, c.obstacleSize.y, c.obstacleSize.z}}});
        }
        try {
            engine->Module<engine::NavWorld>().Build(scene);
            // Reached only when Build returns normally, which is a failure in these cases.
            ADD_FAILURE() << c.name << ": built";
        } catch (const engine::NavMeshBuildError& e) {
            EXPECT_THAT(e.what(), HasSubstr("scene 'Other'")) << c.name;
            EXPECT_THAT(e.what(), HasSubstr(c.reason)) << c.name;
        }
    }
}

TEST_F(NavMeshTest, ALoadStopsAtASceneWhoseFloorsGiveNoMesh) {
    TempFolder folder;
    std::filesystem::path file = folder.Path() / "Cramped.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the load reads the file.
    std::ofstream(file) << R"({ "name": "Cramped", "objects": [
        { "name": "Floor", "id": 1, "components": [{ "type": "NavMeshFloor", "fields": { "_size": [4, 1, 4] } }] },
        { "name": "Crate", "id": 2, "components": [{ "type": "NavMeshObstacle", "fields": { "_size": [5, 3, 5] } }] }
    ] })";
    EXPECT_THAT([&] { _engine->Scenes().LoadSceneFile(file.string()); },
                ::testing::ThrowsMessage<engine::NavMeshBuildError>(HasSubstr("scene 'Cramped'")));
}

} // namespace
