#pragma once

#include "engine/core/Scene.h"
#include "support/TestEngine.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

// Builds a scene from text written by the test, as a file in the engine's data folder.
inline engine::Scene& LoadSceneText(TestEngine& engine, const nlohmann::json& objects) {
    std::filesystem::path file = engine.DataFolder() / "Scene.json";
    std::ofstream(file) << nlohmann::json{{"name", "Scene"}, {"objects", objects}}.dump();
    return *engine->Scenes().LoadSceneFile(file.string());
}
