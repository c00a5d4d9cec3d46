// The puzzle solver on a 6 x 10 puzzle whose shortest solution takes ten swaps.
#include <benchmark/benchmark.h>

#include "levels/PuzzleSolver.h"
#include "levels/PuzzleTestBoards.h"

namespace {

using namespace Kel;

void BM_SolvePuzzle(benchmark::State& state) {
    PuzzleKinds kinds;
    PuzzleRules rules = kinds.Rules();
    // Blues 'B', Greens 'G', Yellows 'Y' and Pinks 'P' spread over five columns.
    const PuzzleBoard start = kinds.Board({
        "......",
        "......",
        "......",
        "......",
        "......",
        "......",
        ".....B",
        "..P..G",
        "BGG..P",
        "PYYB.Y",
    });
    PuzzleSolver solver(rules);
    std::size_t moves = 0;
    for (auto _ : state) {
        const auto solution = solver.Solve(start, 10);
        moves = solution ? solution->size() : 0;
        benchmark::DoNotOptimize(moves);
    }
    state.counters["moves"] = static_cast<double>(moves);
    state.counters["swapsPlayed"] = static_cast<double>(solver.PlayedSwaps());
    state.counters["boardsSearched"] = static_cast<double>(solver.SearchedBoards());
    // Swaps that ran on the board itself, over all iterations.
    state.counters["boardRuns"] = benchmark::Counter(static_cast<double>(rules.Simulations()),
                                                     benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SolvePuzzle)->Unit(benchmark::kMillisecond);

}  // namespace
