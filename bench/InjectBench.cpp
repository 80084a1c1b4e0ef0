/*
 * Measures the object pool behind PooledFactory in two cases: reusing free members and building
 * new ones. PoolBench writes a tiny prefab and an empty scene to disk, starts an engine on them
 * and binds a factory for BenchMember in a container made by hand. The benchmarks differ mainly in
 * the initial pool size they ask for, which decides whether Create finds a free member or has to
 * grow the pool.
 */
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/inject/Container.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

class BenchMember : public engine::Component, public engine::IPoolMember {
  public:
    // Remembers the pool, which Despawn needs to hand the member back; Despawn may therefore be
    // called only after this has run.
    void OnSpawned(engine::IPool& pool) override { _pool = &pool; }
    void OnDespawned() override {}
    void Despawn() { _pool->Despawn(*this); }

  private:
    engine::IPool* _pool = nullptr;
};

// A pool of members (a root with one child) in an empty scene, made in a folder of its own.
class PoolBench {
  public:
    explicit PoolBench(int initialSize) {
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        std::ofstream(_folder / "Member.json")
            << R"({"object": {"name": "Member", "id": 1, "components": [{"type": "BenchMember"}],)"
            << R"( "children": [{"name": "Child", "id": 2}]}})";
        std::ofstream(_folder / "Empty.json") << R"({"objects": []})";
        _engine = std::make_unique<engine::Engine>(engine::EngineOptions{_folder / "data", 1, _folder, {}});
        // The prefab names its component by this string, so the type is registered before the
        // factory that uses the prefab is bound.
        _engine->Types().Register<BenchMember>("BenchMember");
        engine::Scene& scene = *_engine->Scenes().LoadSceneFile("Empty.json");
        _container = std::make_unique<engine::Container>(*_engine, scene, nullptr, nullptr);
        _container->BindPooledFactory<BenchMember>({{"Member.json"}, initialSize, "Members", ""});
        _factory = &_container->Resolve<engine::PooledFactory<BenchMember>>();
    }
    ~PoolBench() {
        // The container was built on the engine and its scene, so it goes first; the folder goes
        // last, as the engine's data path lies inside it.
        _container.reset();
        _engine.reset();
        std::filesystem::remove_all(_folder);
    }

    engine::PooledFactory<BenchMember>& Factory() { return *_factory; }

  private:
    std::filesystem::path _folder = std::filesystem::temp_directory_path() / "tycoon-bench-inject";
    std::unique_ptr<engine::Engine> _engine;
    std::unique_ptr<engine::Container> _container;
    engine::PooledFactory<BenchMember>* _factory = nullptr;
};

// Taking free members and giving them back: what every carried good and customer costs in play.
void BM_PoolCreateDespawn(benchmark::State& state) {
    PoolBench bench(static_cast<int>(state.range(0)));
    std::vector<BenchMember*> taken(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        // All members are taken before one is returned, so with 100 the whole pool is emptied and
        // refilled in each iteration.
        for (auto& member : taken) {
            member = &bench.Factory().Create();
        }
        for (BenchMember* member : taken) {
            member->Despawn();
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PoolCreateDespawn)->Arg(1)->Arg(100);

// Growing: each create builds a new member from the prefab and composes it.
void BM_PoolCreateNewMember(benchmark::State& state) {
    PoolBench bench(0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(&bench.Factory().Create());
    }
}
// The count is fixed because nothing is despawned: the members pile up in the scene, 2000 by the
// end.
BENCHMARK(BM_PoolCreateNewMember)->Iterations(2000);

} // namespace
