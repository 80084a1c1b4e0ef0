#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

constexpr int TWEENS = 10000;

engine::Engine MakeEngine(const char* name) {
    return engine::Engine({std::filesystem::temp_directory_path() / name, 1, {}, {}});
}

// The kinds a level runs most: moves, jumps, scales, punches and turns, each endless so that all of
// them run in every measured frame.
engine::Tween& Start(engine::Transform& t, int i) {
    switch (i % 5) {
    case 0:
        return engine::DOLocalMove(t, {1, 2, 3}, 1);
    case 1:
        return engine::DOJump(t, {0, 0, 4}, 1, 1, 1);
    case 2:
        return engine::DOScale(t, 2.0f, 1);
    case 3:
        return engine::DOPunchScale(t, {0.2f, 0.2f, 0.2f}, 1);
    default:
        return engine::DOBlendableLocalRotateBy(t, {0, 90, 0}, 1);
    }
}

// One pass of the tween manager over 10,000 running tweens, one per object.
void BM_TenThousandRunningTweens(benchmark::State& state) {
    engine::Engine engine = MakeEngine("tycoon-bench-tweens");
    for (int i = 0; i < TWEENS; ++i) {
        Start(engine.CreateObject("t").GetTransform(), i).SetLoops(engine::Tween::INFINITE_LOOPS);
    }
    engine.Step(1.0f / 60.0f);
    for (auto _ : state) {
        engine.Tweens().Step();
    }
    state.counters["tweens"] = static_cast<double>(engine.Tweens().ActiveCount());
}
BENCHMARK(BM_TenThousandRunningTweens)->Unit(benchmark::kMicrosecond);

// The same number of tweens inside 1,000 endless sequences of ten steps each.
void BM_TenThousandTweensInSequences(benchmark::State& state) {
    engine::Engine engine = MakeEngine("tycoon-bench-sequences");
    for (int s = 0; s < TWEENS / 10; ++s) {
        engine::Transform& t = engine.CreateObject("s").GetTransform();
        engine::Sequence& sequence = engine.Tweens().CreateSequence(t.GetGameObject());
        for (int i = 0; i < 10; ++i) {
            sequence.Join(Start(t, i).SetLoops(1));
        }
        sequence.SetLoops(engine::Tween::INFINITE_LOOPS);
    }
    engine.Step(1.0f / 60.0f);
    for (auto _ : state) {
        engine.Tweens().Step();
    }
}
BENCHMARK(BM_TenThousandTweensInSequences)->Unit(benchmark::kMicrosecond);

} // namespace
