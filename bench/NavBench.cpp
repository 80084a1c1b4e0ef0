#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <vector>

namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr float HALF_LEVEL = 20.0f;

// A level-sized floor (40 x 40 m) with machines, shelves and tables standing on it.
engine::NavGeometry Level() {
    engine::NavGeometry level;
    level.floors.push_back(
        engine::NavGeometry::AxisAligned({0, -0.5f, 0}, {2 * HALF_LEVEL, 1, 2 * HALF_LEVEL}));
    std::mt19937 random(11);
    std::uniform_real_distribution<float> place(-HALF_LEVEL + 3, HALF_LEVEL - 3);
    std::uniform_real_distribution<float> size(1, 3);
    for (int i = 0; i < 40; ++i) {
        level.obstacles.push_back(engine::NavGeometry::AxisAligned({place(random), 1, place(random)},
                                                                   {size(random), 2, size(random)}));
    }
    return level;
}

void BM_NavMeshBuild(benchmark::State& state) {
    engine::NavGeometry level = Level();
    engine::NavBuildSettings settings;
    int polygons = 0;
    for (auto _ : state) {
        polygons = engine::NavMesh::Build(level, settings, "bench")->PolygonCount();
    }
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

// Walkers crossing the level, each sent to a new random point when it arrives; the second argument
// is the share of them (in percent) that walk, the others standing where they are (a queue, a
// worker at a machine).
void BM_CrowdStep(benchmark::State& state) {
    engine::Engine engine({std::filesystem::temp_directory_path() / "tycoon-bench-nav", 1, {}, {}});
    engine::NavWorld& world = engine.Module<engine::NavWorld>();
    world.SetMesh(engine::NavMesh::Build(Level(), world.BuildSettings(), "bench"));
    std::mt19937 random(5);
    std::uniform_real_distribution<float> place(-HALF_LEVEL + 1, HALF_LEVEL - 1);
    auto point = [&] { return engine::Vector3{place(random), 0, place(random)}; };
    std::vector<engine::NavMeshAgent*> agents;
    long walking = state.range(0) * state.range(1) / 100;
    for (long i = 0; i < state.range(0); ++i) {
        engine::GameObject& o = engine.CreateObject("walker");
        o.GetTransform().SetPosition(point());
        engine::NavMeshAgent* agent = o.AddComponent<engine::NavMeshAgent>();
        if (i < walking) {
            agent->SetDestination(point());
            agents.push_back(agent);
        }
    }
    auto frame = [&] {
        for (engine::NavMeshAgent* agent : agents) {
            if (!agent->PathPending() && agent->RemainingDistance() < 0.5f) {
                agent->SetDestination(point());
            }
        }
        world.Step(FRAME);
    };
    // Measured once every walker has its path and the crowd has spread out.
    for (int i = 0; i < 300; ++i) {
        frame();
    }
    // The budget holds for the slowest frames too: the 99th percentile of the measured frames.
    std::vector<double> frames;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        frame();
        frames.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(frames.begin(), frames.end());
    state.counters["p99_us"] = frames.empty() ? 0 : frames[frames.size() * 99 / 100];
}
BENCHMARK(BM_CrowdStep)
    ->Args({10, 100})
    ->Args({50, 100})
    ->Args({200, 100})
    ->Args({200, 25})
    ->Unit(benchmark::kMicrosecond);

} // namespace
