#pragma once

#include "engine/core/Scene.h"
#include "engine/nav/NavWorld.h"
#include "game/GameTypes.h"
#include "support/SceneObjects.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

// An engine that knows the game's types and the game's prefabs, stepped at 60 frames a second; its
// scenes come from the assets or from scene text written by the test.
class WalkFixture : public ::testing::Test {
  protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    WalkFixture() {
        RegisterGameTypes(_engine->Types());
        _engine->Module<engine::NavWorld>();
    }

    engine::Scene& LoadAsset(const std::string& path) { return *_engine->Scenes().LoadSceneFile(path); }
    engine::Scene& LoadText(const nlohmann::json& scene) {
        std::filesystem::path file = _folder.Path() / "Scene.json";
        std::ofstream(file) << scene.dump();
        return *_engine->Scenes().LoadSceneFile(file.string());
    }
    engine::GameObject& Object(const std::string& name) {
        return ObjectNamed(_engine->Scenes().ActiveScene(), name);
    }
    template <class T> T& Get(const std::string& name) {
        return ComponentNamed<T>(_engine->Scenes().ActiveScene(), name);
    }
    void Step(int frames = 1) { _engine.Step(frames, FRAME); }
    // Steps until `done` holds, at most `frames` frames; true if it did.
    template <class F> bool StepUntil(F done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) {
            Step();
        }
        return done();
    }
    static nlohmann::json Floor() {
        return {{"name", "Floor"},
                {"id", 1},
                {"position", {0, -0.5, 0}},
                {"components", {{{"type", "NavMeshFloor"}, {"fields", {{"_size", {20, 1, 20}}}}}}}};
    }
    static nlohmann::json Marker(const std::string& name, int id, engine::Vector3 at, float yaw = 0) {
        return {{"name", name}, {"id", id}, {"position", {at.x, at.y, at.z}}, {"rotation", {0, yaw, 0}}};
    }
    static float FlatDistance(engine::Vector3 a, engine::Vector3 b) {
        return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z));
    }

    TestEngine _engine{{{}, 1, TYCOON_ASSET_DIR}};
    TempFolder _folder;
};
