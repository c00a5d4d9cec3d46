// The save file's stream: a record of 60 level results written and read back, in memory (the
// disk's flushes are the durable writer's, and cost what the disk costs).
#include <benchmark/benchmark.h>

#include "persistence/GameSave.h"

namespace {

using namespace Kel;

void BM_SaveRoundTrip(benchmark::State& state) {
    GameSave save;
    for (int world = 1; world <= 6; ++world) {
        for (int level = 1; level <= 10; ++level) {
            save.levels.push_back({world, level, level % 4 != 0});
        }
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<std::uint8_t> stream = save.ToStream();
        const GameSaveRead read = GameSave::FromStream(stream);
        bytes = stream.size();
        benchmark::DoNotOptimize(read.save);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
