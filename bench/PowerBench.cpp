// A power's use in a versus of two computer players in play: each iteration opens a match (outside
// the timing), releases the first player's power and ticks the match until the use and its side
// effect have ended. The counters
// give the time of one of those ticks, to set beside the match's own tick (BM_VersusTick) and the
// tick's 1/60 s, and the heap allocations per tick.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Allocations.h"
#include "BenchMatch.h"
#include "engine/headless/HeadlessBackend.h"
#include "match/GridScript.h"

namespace Kel::Bench {
namespace {

constexpr int WARM_UP_TICKS = 60;
// Far longer than any use.
constexpr int MAX_USE_TICKS = 600;

struct PowerRun {
    PowerRun(const MatchSetup& setup, const GameData& data) : match(backend, setup, data) {
        match.App().RunTicks(WARM_UP_TICKS);
        match.Game().OnPowerEnd.Subscribe([this](const KelGameScript::PowerEnd&) { ++ends; });
    }
    Engine::HeadlessBackend backend;
    BenchMatch match;
    int ends = 0;
};

void BM_PowerUse(benchmark::State& state) {
    std::string failure;
    const GameData* data = ShippedData(&failure);
    if (data == nullptr) {
        state.SkipWithError(failure.c_str());
        return;
    }
    const auto power = static_cast<PowerType>(state.range(0));
    MatchSetup setup = AIVersus(2);
    setup.players[0].power = power;
    // The use ends on the user's board, and on the opponent's too for a kind that reaches it.
    const bool reaches = power == PowerType::LineHider || power == PowerType::RareBlockSpawner;
    const int endsPerUse = reaches ? 2 : 1;
    std::int64_t ticks = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        // A fresh match for every use, so each use meets a board in play with all its colours.
        state.PauseTiming();
        auto run = std::make_unique<PowerRun>(setup, *data);
        GridScript& board = run->match.Game().Board(0);
        if (power == PowerType::GarbageBreaker) {
            // Its use needs garbage on the board.
            board.AddGarbageInternal({board.Settings().width, 0, false});
            for (int i = 0;
                 i < MAX_USE_TICKS && !board.CarriedPower()->CanUsePower(board, *board.TheGrid());
                 ++i) {
                run->match.App().Tick();
            }
        }
        board.SetPowerCharge(1);
        state.ResumeTiming();
        const std::uint64_t before = Allocations();
        if (!board.UsePower()) {
            state.SkipWithError("the power was not released");
            return;
        }
        for (int i = 0; i < MAX_USE_TICKS && run->ends < endsPerUse; ++i) {
            run->match.App().Tick();
            ++ticks;
        }
        allocations += Allocations() - before;
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["ticks_per_use"] =
        benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
    // Seconds of a tick while the use runs.
    state.counters["tick_time"] = benchmark::Counter(
        static_cast<double>(ticks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_tick"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(ticks, 1));
}
BENCHMARK(BM_PowerUse)
    ->ArgName("power")
    ->DenseRange(static_cast<int>(PowerType::Bomb), static_cast<int>(PowerType::GarbageBreaker))
    ->DenseRange(static_cast<int>(PowerType::LineHider),
                 static_cast<int>(PowerType::RareBlockSpawner))
    ->Iterations(50)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Kel::Bench
