// The decimal arithmetic that construction progress runs on every turn: speed = base / (3 + distance / 2),
// remaining work minus speed, and the rounds still needed.
#include <benchmark/benchmark.h>

#include "core/Decimal.h"

namespace Tremvoll::Kestrune {
namespace {

// Each benchmark prepares its starting operands before the loop, so the timed part holds little
// more than the arithmetic under test, and DoNotOptimize keeps the unused results from being
// dropped.
void BM_ConstructionSpeed(benchmark::State& state) {
    const Decimal base(50, 1);
    int distance = 0;
    for (auto _ : state) {
        const Decimal speed = base / (Decimal(3) + Decimal(distance) / Decimal(2));
        benchmark::DoNotOptimize(speed);
        // Distance cycles through 0 to 23, so the divisor runs from 3 to 14.5 in half steps and is
        // never zero.
        distance = (distance + 1) % 24;
    }
}
BENCHMARK(BM_ConstructionSpeed);

void BM_WorkStep(benchmark::State& state) {
    const Decimal speed = Decimal(5) / Decimal(6);
    Decimal remaining(25, 1);
    for (auto _ : state) {
        remaining = remaining - speed;
        // Starting over at zero or below keeps the operands in the range of unfinished work.
        if (remaining <= Decimal::Zero) remaining = Decimal(25, 1);
        benchmark::DoNotOptimize(remaining);
    }
}
BENCHMARK(BM_WorkStep);

void BM_RemainingRounds(benchmark::State& state) {
    const Decimal speed = Decimal(15, 1) / Decimal(7);
    const Decimal remaining(1735, 2);
    for (auto _ : state) benchmark::DoNotOptimize(Decimal::Ceiling(remaining / speed));
}
BENCHMARK(BM_RemainingRounds);

void BM_TwoDecimalText(benchmark::State& state) {
    // Dividing first leaves a recurring fraction, 5.8333..., which the text shortens to 5.83.
    const Decimal work = Decimal(5) / Decimal(6) * Decimal(7);
    for (auto _ : state) benchmark::DoNotOptimize(work.ToFixed(2));
}
BENCHMARK(BM_TwoDecimalText);

void BM_FromDouble(benchmark::State& state) {
    double value = 3.33;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Decimal::FromDouble(value));
        // The step gives each conversion a new input.
        value += 0.01;
    }
}
BENCHMARK(BM_FromDouble);

}  // namespace
}  // namespace Tremvoll::Kestrune
