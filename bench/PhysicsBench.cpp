#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

namespace {

// A level's worth of colliders at the density of a busy shop floor: one in five a trigger (zones,
// storages, coins), the rest plain bodies; one in ten steps to and fro every step (walkers).
class ColliderField {
  public:
    explicit ColliderField(int count)
        : _engine({std::filesystem::temp_directory_path() / "tycoon-bench-physics", 1, {}, {}}) {
        std::mt19937 random(7);
        float side = std::sqrt(static_cast<float>(count)) * 2.5f;
        std::uniform_real_distribution<float> place(0, side);
        for (int i = 0; i < count; ++i) {
            engine::GameObject& o = _engine.CreateObject("collider");
            o.GetTransform().SetPosition({place(random), 0, place(random)});
            Add(o, i);
            if (i % 10 == 0) {
                _walkers.push_back(&o.GetTransform());
            }
        }
        _world = &_engine.Module<engine::PhysicsWorld>();
        _world->Step();
    }

    void Step() {
        _tick = -_tick;
        for (engine::Transform* t : _walkers) {
            t->SetPosition(t->Position() + engine::Vector3{_tick, 0, _tick});
        }
        _world->Step();
    }
    std::size_t Contacts() const { return _world->ContactCount(); }

    // Quits, which tears down the scene and with it every collider.
    void TearDown() {
        _walkers.clear();
        _engine.Quit();
    }

  private:
    static void Add(engine::GameObject& o, int i) {
        switch (i % 5) {
        case 0:
            o.AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
            break;
        case 1:
        case 2:
            o.AddComponent<engine::CapsuleCollider>();
            break;
        case 3:
            o.AddComponent<engine::BoxCollider>();
            break;
        default:
            o.AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
            break;
        }
    }

    engine::Engine _engine;
    engine::PhysicsWorld* _world = nullptr;
    std::vector<engine::Transform*> _walkers;
    float _tick = 0.02f;
};

// One trigger pass (one fixed step) over the colliders.
void BM_TriggerPass(benchmark::State& state) {
    ColliderField field(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        field.Step();
    }
    state.counters["contacts"] = static_cast<double>(field.Contacts());
}
BENCHMARK(BM_TriggerPass)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Tearing down a scene's colliders: each leaves the world in constant time, so the figure grows
// with the count, not with its square.
void BM_ColliderTeardown(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto field = std::make_unique<ColliderField>(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        field->TearDown();
        state.PauseTiming();
        field.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ColliderTeardown)->Arg(10000)->Arg(100000)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace
