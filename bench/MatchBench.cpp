// Whole headless matches of the real game, and single ticks of started ones with the heap
// allocations they make.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Allocations.h"
#include "BenchMatch.h"
#include "app/verbs/HeadlessMatch.h"
#include "engine/headless/HeadlessBackend.h"

namespace Kel::Bench {
namespace {

// Two computer opponents of the default preset in versus, from the scene's opening to the match's
// end. The counter gives the match's length in ticks.
void BM_HeadlessVersusMatch(benchmark::State& state) {
    std::string failure;
    const GameData* data = ShippedData(&failure);
    if (data == nullptr) {
        state.SkipWithError(failure.c_str());
        return;
    }
    const MatchSetup setup = AIVersus(2);
    HeadlessMatch::Options options;
    options.frames = 600 * 60;
    options.globalSeed = HeadlessMatch::GlobalSeedFor(setup.seed);
    std::int64_t ticks = 0;
    for (auto _ : state) {
        const HeadlessMatch::Outcome outcome = HeadlessMatch::Run(setup, *data, options);
        ticks = outcome.figures.ticks;
        benchmark::DoNotOptimize(outcome.figures.winner);
    }
    state.counters["ticks"] = static_cast<double>(ticks);
    // Match seconds played per second of the benchmark: the speed-up over real time.
    state.counters["realtime_x"] = benchmark::Counter(
        static_cast<double>(ticks) / 60.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_HeadlessVersusMatch)->Unit(benchmark::kMillisecond);

struct HeadlessRun {
    HeadlessRun(const MatchSetup& setup, const GameData& data) : match(backend, setup, data) {}
    Engine::HeadlessBackend backend;
    BenchMatch match;
};

// One tick per iteration of a started match; a match that ends is built afresh, outside both the
// timing and the count of allocations.
void TickStartedMatches(benchmark::State& state, const MatchSetup& setup) {
    std::string failure;
    const GameData* data = ShippedData(&failure);
    if (data == nullptr) {
        state.SkipWithError(failure.c_str());
        return;
    }
    auto run = std::make_unique<HeadlessRun>(setup, *data);
    std::uint64_t outside = 0;
    const std::uint64_t first = Allocations();
    for (auto _ : state) {
        if (!run->match.IsRunning()) {
            state.PauseTiming();
            const std::uint64_t before = Allocations();
            run.reset();
            run = std::make_unique<HeadlessRun>(setup, *data);
            outside += Allocations() - before;
            state.ResumeTiming();
            if (!run->match.IsRunning()) {
                state.SkipWithError("the match did not start");
                return;
            }
        }
        run->match.App().Tick();
    }
    const double ticks = static_cast<double>(state.iterations());
    state.counters["allocs_per_tick"] =
        static_cast<double>(Allocations() - first - outside) / std::max(ticks, 1.0);
}

// Two computer players of the default preset in versus.
void BM_VersusTick(benchmark::State& state) {
    TickStartedMatches(state, AIVersus(2));
}
BENCHMARK(BM_VersusTick)->Unit(benchmark::kMicrosecond);

// One local board nobody plays, rising until it is full.
void BM_IdleBoardTick(benchmark::State& state) {
    TickStartedMatches(state, IdleLocalBoard());
}
BENCHMARK(BM_IdleBoardTick)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Kel::Bench
