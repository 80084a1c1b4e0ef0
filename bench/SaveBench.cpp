/*
 * Times saving, loading, encoding and decoding of the game's data models. The save and load
 * benchmarks go through Saver, each with an engine of its own on a temporary data folder, while
 * Encode and Decode work on a model in memory without an engine. Those two are plain functions,
 * registered at run time once per sample model, so a model added to SampleModels gets its pair of
 * figures without a change here.
 */
#include "engine/core/Engine.h"
#include "engine/serial/NrbfReader.h"
#include "game/foundation/SaveSystem/Models.h"
#include "game/foundation/SaveSystem/Saver.h"
#include "tests/support/SampleModels.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using SaveSystem::Saver;

engine::EngineOptions OptionsFor(const TempFolder& folder) {
    engine::EngineOptions options;
    options.dataFolder = folder.Path();
    return options;
}

LevelModel SampleLevel() {
    LevelModel level;
    level._level = 2;
    level._progress = 0.5f;
    level._exitTime = engine::DateTimeValue::Now();
    level._reward = 1500;
    return level;
}

// What the main thread pays for one save: the copy and the hand-over to the writer's thread.
void BM_SaveAsync(benchmark::State& state) {
    TempFolder folder;
    engine::Engine engine(OptionsFor(folder));
    LevelModel level = SampleLevel();
    const std::string key = "Level2";
    for (auto _ : state) {
        benchmark::DoNotOptimize(Saver::SaveAsync(level, key));
        // Changed between saves, so that consecutive ones differ in content.
        ++level._timeToReward;
    }
    engine.Saves().Drain();
}
BENCHMARK(BM_SaveAsync);

// A load at set-up: the file read and decoded on the main thread.
void BM_LoadFromFile(benchmark::State& state) {
    TempFolder folder;
    engine::Engine engine(OptionsFor(folder));
    Saver::SaveAsync(SampleLevel(), "Level2");
    // SaveAsync only hands the model over; the loop below needs the file written.
    engine.Saves().Drain();
    LevelModel level;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Saver::Load("Level2", level));
    }
}
BENCHMARK(BM_LoadFromFile);

void Encode(benchmark::State& state, const std::shared_ptr<const IData>& model) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(model->Encode());
    }
}

void Decode(benchmark::State& state, const std::shared_ptr<const IData>& model) {
    const std::vector<std::uint8_t> bytes = model->Encode();
    // A clone has the model's own concrete type, so FromRecord can fill it; each pass overwrites
    // the same target.
    std::unique_ptr<IData> target = model->Clone();
    for (auto _ : state) {
        engine::NrbfResult<engine::NrbfRecord> record = engine::NrbfReader::Decode(bytes, model->Schema());
        target->FromRecord(record.Value());
        benchmark::DoNotOptimize(target.get());
    }
}

const bool s_registered = [] {
    for (std::unique_ptr<IData>& sample : SampleModels()) {
        // Both registrations share the model, and the pointers they hold keep it alive until the
        // benchmarks run, after this loop has ended.
        std::shared_ptr<const IData> model = std::move(sample);
        std::string name(model->Schema().className);
        benchmark::RegisterBenchmark(("BM_Encode/" + name).c_str(), Encode, model);
        benchmark::RegisterBenchmark(("BM_Decode/" + name).c_str(), Decode, model);
    }
    return true;
}();

} // namespace
