// The challenge solver on generated challenges of a few difficulties, one seed each: the time to
// a verdict, and the swaps it ran on the board to get there.
#include <benchmark/benchmark.h>

#include "levels/PuzzleLevel.h"
#include "levels/PuzzleTestBoards.h"
#include "levels/RandomChallenge.h"

namespace {

using namespace Kel;

void BM_SolveChallenge(benchmark::State& state) {
    PuzzleKinds kinds;
    Random random(7);
    const Level level =
        RandomChallenge::Generate(static_cast<int>(state.range(0)), kinds.kinds, nullptr, random);
    PuzzleLevel challenge = PuzzleLevel::Of(level, kinds.all);
    ChallengeSolver solver(challenge.rules);
    ChallengeSolver::Result result;
    for (auto _ : state) {
        result = solver.Solve(challenge.layout, *challenge.targets);
        benchmark::DoNotOptimize(result.runs);
    }
    state.counters["reachable"] = result.verdict == ChallengeSolver::Verdict::Reachable ? 1 : 0;
    state.counters["swapsRun"] = static_cast<double>(result.runs);
    state.counters["moves"] = static_cast<double>(result.swaps.size());
}
BENCHMARK(BM_SolveChallenge)->Arg(2)->Arg(4)->Arg(6)->Unit(benchmark::kMillisecond);

}  // namespace
