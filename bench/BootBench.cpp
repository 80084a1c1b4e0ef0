#include "engine/core/Scene.h"
#include "game/GameEngine.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// Headless start-up: engine, boot scene, the start delay and the background load, up to the first
// frame of the level.
void BM_BootToFirstLevelFrame(benchmark::State& state) {
    auto folder = std::filesystem::temp_directory_path() / "tycoon-bench-boot";
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        auto game = CreateGameEngine({TYCOON_ASSET_DIR, folder, 1});
        game->Scenes().LoadSceneNow(0);
        while (game->Scenes().ActiveScene()->BuildIndex() == 0) {
            game->Step(1.0f / 60.0f);
        }
        game->Step(1.0f / 60.0f);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BootToFirstLevelFrame)->Unit(benchmark::kMillisecond);

} // namespace
