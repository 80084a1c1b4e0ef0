#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

class Waiter : public engine::Component {
  public:
    void Start() override { StartRoutine(Loop()); }

  private:
    engine::Routine Loop() {
        for (;;) {
            co_await engine::WaitSeconds{0.05f};
        }
    }
};

// One frame with many components waiting in routines: the fixed cost of the frame loop.
void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    auto folder = std::filesystem::temp_directory_path() / "tycoon-bench-frame";
    engine::Engine engine({folder, 1, {}, {}});
    for (int i = 0; i < state.range(0); ++i) {
        engine.CreateObject("waiter").AddComponent<Waiter>();
    }
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(100)->Arg(1000);

class Ticker : public engine::Component {
  public:
    void Update() override { ++_ticks; }

  private:
    long _ticks = 0;
};

// One frame of many components (colliders, views, settings holders) of which one in ten updates:
// the cost of the components that have no step of a kind.
void BM_FrameWithFewUpdaters(benchmark::State& state) {
    auto folder = std::filesystem::temp_directory_path() / "tycoon-bench-frame";
    engine::Engine engine({folder, 1, {}, {}});
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject& o = engine.CreateObject("object");
        if (i % 10 == 0) {
            o.AddComponent<Ticker>();
        } else {
            o.AddComponent<engine::Component>();
        }
    }
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_FrameWithFewUpdaters)->Arg(1000)->Arg(10000);

} // namespace
