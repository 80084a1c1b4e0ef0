/*
 * Measures the frame time of a scene full of resource loaders. LoadersScene builds the scene as
 * JSON, which the benchmark writes to a temporary folder and loads back through the scene manager.
 * The carriers are then reported to their loaders by direct OnTriggerEnter calls, and the timed
 * loop steps the whole engine.
 */
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/inject/Composition.h"
#include "engine/physics/Collider.h"
#include "game/GameTypes.h"
#include "game/goods/storages/ResourceLoader.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// `count` loaders of two stacks, each with a carrier standing in it that has nothing to give: every
// tenth of a second each loader's tick starts its put loop, which asks its carrier and ends.
nlohmann::json LoadersScene(int count) {
    nlohmann::json objects = nlohmann::json::array();
    objects.push_back({{"name", "Context"},
                       {"id", 1},
                       {"components", {{{"type", "SceneContext"}}, {{"type", "BindInstaller"}}}}});
    for (int i = 0; i < count; ++i) {
        // Ten ids are set aside for each pair, and 1 belongs to the context: loader 0 takes 10 to
        // 12 and its carrier 15 and 16, loader 1 starts at 20.
        const int id = 10 + 10 * i;
        // A grid of 25 to a row, 4 apart: loader 27 stands at x = 8, z = 4.
        const float x = static_cast<float>(i % 25) * 4;
        const float z = static_cast<float>(i / 25) * 4;
        nlohmann::json stacks = {{{"_maxSize", 6}, {"_startPoint", {{"ref", id + 1}}}},
                                 {{"_maxSize", 6}, {"_startPoint", {{"ref", id + 2}}}}};
        objects.push_back(
            {{"name", "Loader"},
             {"id", id},
             {"position", {x, 0, z}},
             {"children", {{{"name", "A"}, {"id", id + 1}}, {{"name", "B"}, {"id", id + 2}}}},
             {"components",
              {{{"type", "ResourceLoader"}, {"fields", {{"_consumableType", 2}, {"_stacks", stacks}}}}}}});
        objects.push_back(
            {{"name", "Carrier"},
             {"id", id + 5},
             {"position", {x, 0, z + 1.5f}},
             {"children", {{{"name", "Hands"}, {"id", id + 6}}}},
             {"components",
              {{{"type", "SphereCollider"}, {"fields", {{"_radius", 0.1}}}},
               {{"type", "HumanGatherer"},
                {"fields", {{"_stack", {{"_maxSize", 8}, {"_startPoint", {{"ref", id + 6}}}}}}}}}}});
    }
    return {{"name", "Loaders"}, {"objects", objects}};
}

// One frame of 500 loaders' ticks and put loops, each with one carrier in its trigger.
void BM_StorageTicks(benchmark::State& state) {
    auto folder = std::filesystem::temp_directory_path() / "tycoon-bench-storages";
    std::filesystem::create_directories(folder);
    engine::Engine engine({folder, 1, TYCOON_ASSET_DIR, {}});
    // The scene names game components, so their types are registered before it is loaded.
    RegisterGameTypes(engine.Types());
    engine.Module<engine::Composition>();
    const auto file = folder / "Loaders.json";
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // scene is read.
    std::ofstream(file) << LoadersScene(static_cast<int>(state.range(0))).dump();
    engine::Scene& scene = *engine.Scenes().LoadSceneFile(file.string());
    std::vector<ResourceLoader*> loaders;
    // Pairs by order: a collider goes to the last loader seen, which relies on LoadersScene
    // writing each carrier straight after its loader.
    for (const auto& object : scene.Objects()) {
        if (auto* loader = object->GetComponent<ResourceLoader>()) {
            loaders.push_back(loader);
        } else if (auto* carrier = object->GetComponent<engine::Collider>(); carrier && !loaders.empty()) {
            loaders.back()->OnTriggerEnter(*carrier);
        }
    }
    // An untimed first frame keeps start-up work out of the figure.
    engine.Step(1.0f / 60.0f);
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_StorageTicks)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace
