/*
 * Times one ranged random draw per iteration.
 */
#include <benchmark/benchmark.h>

#include "support/Random.h"

static void BM_RandomRange(benchmark::State& state) {
    Kel::Random random(1);
    for (auto _ : state) {
        // Without this sink the unused result could be optimised away.
        benchmark::DoNotOptimize(random.Range(0, 6));
    }
}
BENCHMARK(BM_RandomRange);
