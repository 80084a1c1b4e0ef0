#include "game/foundation/BigIdleInt.h"

#include <benchmark/benchmark.h>

namespace {

// mantissa times 10^tens
mpz_class Amount(unsigned long mantissa, unsigned long tens) {
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, tens);
    return mantissa * scale;
}

// Collecting a coin into the wallet; the argument is the power of ten of the amounts.
void BM_BigIdleIntAdd(benchmark::State& state) {
    const BigIdleInt wallet(Amount(123, state.range(0)));
    const BigIdleInt coin(Amount(45, state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(wallet + coin);
    }
}
BENCHMARK(BM_BigIdleIntAdd)->Arg(0)->Arg(30)->Arg(300);

// An upgrade's price step.
void BM_BigIdleIntMultiplyByFloat(benchmark::State& state) {
    const BigIdleInt price(Amount(1234, state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(price * 1.25f);
    }
}
BENCHMARK(BM_BigIdleIntMultiplyByFloat)->Arg(0)->Arg(30)->Arg(300);

// A label refresh: whole number, one-letter unit, two-letter unit, far into the two-letter units.
void BM_BigIdleIntToString(benchmark::State& state) {
    const BigIdleInt amount(Amount(123, state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(amount.ToString());
    }
}
BENCHMARK(BM_BigIdleIntToString)->Arg(0)->Arg(3)->Arg(15)->Arg(1500);

} // namespace
