// Whole headless matches of the real game, and single ticks of matches in play with the heap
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
    HeadlessRun(const MatchSetup& setup, const GameData& data) : match(backend, setup, data) {
        // The start's own work (cursors, the first animations) is done by then: the computer
        // waits up to three seconds before its first swap, which makes its cursor.
        match.App().RunTicks(WARM_UP_TICKS);
    }
    static constexpr int WARM_UP_TICKS = 5 * 60;
    Engine::HeadlessBackend backend;
    BenchMatch match;
};

// One tick per iteration of a match in play, five seconds after its start: the allocations of those
// ticks are counted. A tick that decides a board's game is not counted (the end has work of its
// own), and the match is then built afresh outside the timing.
void TickMatchesInPlay(benchmark::State& state, const MatchSetup& setup) {
    std::string failure;
    const GameData* data = ShippedData(&failure);
    if (data == nullptr) {
        state.SkipWithError(failure.c_str());
        return;
    }
    auto run = std::make_unique<HeadlessRun>(setup, *data);
    std::uint64_t allocations = 0;
    std::int64_t ticks = 0;
    for (auto _ : state) {
        const std::uint64_t before = Allocations();
        run->match.App().Tick();
        const std::uint64_t made = Allocations() - before;
        if (run->match.IsRunning() && !run->match.IsDecided()) {
            allocations += made;
            ++ticks;
            continue;
        }
        state.PauseTiming();
        run.reset();
        run = std::make_unique<HeadlessRun>(setup, *data);
        state.ResumeTiming();
        if (!run->match.IsRunning() || run->match.IsDecided()) {
            state.SkipWithError("the match is not in play after its start");
            return;
        }
    }
    state.counters["allocs_per_tick"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(ticks, 1));
}

// Two computer players of the default preset in versus.
void BM_VersusTick(benchmark::State& state) {
    TickMatchesInPlay(state, AIVersus(2));
}
BENCHMARK(BM_VersusTick)->Unit(benchmark::kMicrosecond);

// One local board nobody plays, rising until it is full.
void BM_IdleBoardTick(benchmark::State& state) {
    TickMatchesInPlay(state, IdleLocalBoard());
}
BENCHMARK(BM_IdleBoardTick)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Kel::Bench
