// A whole headless match of the real game: two computer opponents of the default preset in versus,
// from the scene's opening to the match's end. The counter gives the match's length in ticks.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/verbs/GameData.h"
#include "app/verbs/HeadlessMatch.h"
#include "app/verbs/MatchSetup.h"
#include "engine/Paths.h"

namespace {

void BM_HeadlessVersusMatch(benchmark::State& state) {
    Kel::GameData data;
    if (const auto failure = data.Load(Kel::Engine::Paths::DataFolder())) {
        state.SkipWithError(failure->c_str());
        return;
    }
    Kel::MatchSetup setup;
    setup.mode = Kel::GameMode::Versus;
    setup.seed = 7;
    for (int i = 0; i < 2; ++i) {
        Kel::PlayerSetup ai = Kel::MatchSetup::DefaultPlayer();
        ai.isAI = true;
        ai.difficulty = "Normal";
        setup.players.push_back(ai);
    }
    Kel::HeadlessMatch::Options options;
    options.frames = 600 * 60;
    options.globalSeed = Kel::HeadlessMatch::GlobalSeedFor(setup.seed);
    std::int64_t ticks = 0;
    for (auto _ : state) {
        const Kel::HeadlessMatch::Outcome outcome = Kel::HeadlessMatch::Run(setup, data, options);
        ticks = outcome.figures.ticks;
        benchmark::DoNotOptimize(outcome.figures.winner);
    }
    state.counters["ticks"] = static_cast<double>(ticks);
    // Match seconds played per second of the benchmark: the speed-up over real time.
    state.counters["realtime_x"] = benchmark::Counter(
        static_cast<double>(ticks) / 60.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_HeadlessVersusMatch)->Unit(benchmark::kMillisecond);

}  // namespace
