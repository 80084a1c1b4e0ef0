/*
 * Measures the frame in which a saved money pile is rebuilt. The setup writes a small scene and a
 * saved count once, then each iteration loads the scene afresh with the timer paused and times a
 * single engine step. Afterwards, again untimed, it reads how many coins left the pool and checks
 * that the pile holds the saved count, so a restore that did not happen is reported as an error,
 * not as a fast result.
 */
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/inject/Composer.h"
#include "engine/inject/Composition.h"
#include "engine/inject/Container.h"
#include "game/GameTypes.h"
#include "game/foundation/SaveSystem/Models.h"
#include "game/foundation/SaveSystem/Saver.h"
#include "game/goods/storages/MoneyStorage.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int PILE_ID = 40;
constexpr int SAVED_UNITS = 10000;

// A money pile of two large stacks and the goods pools, as a level has them.
nlohmann::json PileScene() {
    // The start points refer to the pile's children A and B by id, 41 and 42; both places derive
    // them from PILE_ID and must change together.
    nlohmann::json stacks = {{{"_maxSize", 10000}, {"_startPoint", {{"ref", PILE_ID + 1}}}},
                             {{"_maxSize", 10000}, {"_startPoint", {{"ref", PILE_ID + 2}}}}};
    // The pile's _initCount is 0, so the units checked after the step have to come from the save.
    return {
        {"name", "Pile"},
        {"objects",
         {{{"name", "Context"},
           {"id", 1},
           {"components",
            {{{"type", "SceneContext"}},
             {{"type", "ConsumablesPoolsInstallerLevel1"},
              {"fields", {{"_carriedMoney", "prefabs/CarriedMoney.json"}, {"_transformGroupName", "Goods"}}}},
             {{"type", "BindInstaller"}}}}},
          {{"name", "Money Pile"},
           {"id", PILE_ID},
           {"children", {{{"name", "A"}, {"id", PILE_ID + 1}}, {{"name", "B"}, {"id", PILE_ID + 2}}}},
           {"components",
            {{{"type", "MoneyStorage"},
              {"fields", {{"_consumableType", 1}, {"_stacks", stacks}, {"_initCount", 0}}}}}}}}}};
}

// The first frame of a level whose money pile was saved at 10,000 units: the pile is laid out again.
// Reported with it: the coins taken out of the pool for it.
void BM_MoneyPileRestore(benchmark::State& state) {
    auto folder = std::filesystem::temp_directory_path() / "tycoon-bench-money-pile";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::Engine engine({folder, 1, TYCOON_ASSET_DIR, {}});
    // The engine is created bare here, so the game's types and the composition module are added
    // before a scene that names them is loaded.
    RegisterGameTypes(engine.Types());
    engine.Module<engine::Composition>();
    const auto file = folder / "Pile.json";
    std::ofstream(file) << PileScene().dump();
    StorageModel saved;
    saved._count = SAVED_UNITS;
    // The key is the pile's id followed by the scene's name, "40Pile"; changing either in
    // PileScene means changing it here too.
    SaveSystem::Saver::SaveAsync(saved, std::to_string(PILE_ID) + "Pile");
    double coins = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Scene& scene = *engine.Scenes().LoadSceneFile(file.string());
        auto& pool = engine::ContainerOf(*scene.FindByName("Context"))
                         ->Resolve<engine::PooledFactory<CarriedMoney>>()
                         .GetPool();
        state.ResumeTiming();
        engine.Step(1.0f / 60.0f);
        state.PauseTiming();
        // Members in the pool less the free ones are those in use; the counter keeps the value of
        // the last iteration.
        coins = pool.Size() - pool.FreeCount();
        auto* pile = scene.FindByName("Money Pile")->GetComponent<MoneyStorage>();
        if (pile->Count() != SAVED_UNITS) {
            state.SkipWithError("the pile did not come back with its units");
        }
        // The timer has to be running when an iteration ends, since the next one begins by pausing
        // it.
        state.ResumeTiming();
    }
    state.counters["coins out of the pool"] = coins;
}
BENCHMARK(BM_MoneyPileRestore)->Unit(benchmark::kMicrosecond);

} // namespace
