#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/GameEngine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// What the benches of a whole level's frame share: the game over a data folder of its own, made
// afresh and removed at the end, which counts what its log reports beyond information (a crowd
// that only fills the log would measure the wrong frame), and the timing of the engine's step alone.
class BenchGame {
  public:
    explicit BenchGame(const std::string& folderName)
        : _folder(std::filesystem::temp_directory_path() / folderName) {
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        _game = CreateGameEngine({TYCOON_ASSET_DIR, _folder, 1});
        _game->GetLog().MessageEvent.Subscribe([this](const engine::LogEntry& entry) {
            _complaints += entry.kind == engine::LogKind::Info ? 0 : 1;
        });
    }
    ~BenchGame() {
        _game.reset();
        std::filesystem::remove_all(_folder);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    engine::Engine* operator->() const { return _game.get(); }
    const std::filesystem::path& Folder() const { return _folder; }
    int Complaints() const { return _complaints; }

    // One frame per iteration, `prepare` first and untimed; the 99th percentile of the steps goes to
    // the counters in microseconds.
    template <class Prepare> void TimeFrames(benchmark::State& state, float frame, Prepare prepare) {
        std::vector<double> frames;
        for (auto _ : state) {
            prepare();
            auto start = std::chrono::steady_clock::now();
            _game->Step(frame);
            frames.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(frames.begin(), frames.end());
        state.counters["p99_us"] = frames.empty() ? 0 : frames[frames.size() * 99 / 100];
        state.counters["log_problems"] = _complaints;
    }

  private:
    std::filesystem::path _folder;
    std::unique_ptr<engine::Engine> _game;
    int _complaints = 0;
};
