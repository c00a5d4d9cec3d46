// The computer player's decision on a busy board.
#include <benchmark/benchmark.h>

#include "players/AISolver.h"

namespace {

// A 6 x 10 board in mid-game: eight rows of five kinds with no ready-made combo, a garbage
// strip and a few holes. Rows from the top.
Kel::GridSnapshot BusyBoard() {
    const char* rows[] = {
        "......", "......", "1.3...", "24152.", "XXXX35",
        "315243", "452134", "123415", "341253", "215342",
    };
    Kel::GridSnapshot g(6, 10);
    for (int i = 0; i < 10; ++i) {
        for (int x = 0; x < 6; ++x) {
            const char c = rows[i][x];
            g.Set(x, 9 - i,
                  c == 'X' ? Kel::GridSnapshot::GARBAGE
                           : static_cast<std::int8_t>(c == '.' ? 0 : c - '0'));
        }
    }
    return g;
}

constexpr int BUSY_TOP_LINE = 7;

void RunDecisions(benchmark::State& state, const Kel::AISettings& settings) {
    const Kel::GridSnapshot board = BusyBoard();
    Kel::Random random(7);
    Kel::AISolver solver(settings, random);
    for (auto _ : state) {
        solver.Work(board, BUSY_TOP_LINE);
        benchmark::DoNotOptimize(solver.Moves().size());
    }
}

// The default settings: two levels, 30 first swaps, at most 11 or 12 children each.
void BM_AIDecision(benchmark::State& state) {
    RunDecisions(state, Kel::AISettings{});
}
BENCHMARK(BM_AIDecision);

// The strongest opponent: three levels, every first swap (0: no cap), then at most 12 + 1 or 2
// children and 6 + 1 or 2 grandchildren per move.
void BM_AIDecisionDeep(benchmark::State& state) {
    Kel::AISettings settings;
    settings.maxDepth = 3;
    settings.movesLimits = {0, 12, 6};
    RunDecisions(state, settings);
}
BENCHMARK(BM_AIDecisionDeep);

}  // namespace
