// Drawing every block kind's art at start-up: eight kinds, three garbage kinds and the hidden look.
#include <benchmark/benchmark.h>

#include <vector>

#include "art/BlockArt.h"
#include "art/ShippedLooks.h"

namespace Kel {
namespace {

void BM_GenerateBlockArt(benchmark::State& state) {
    const std::vector<BlockArtDescription> kinds = ShippedLooks();
    for (auto _ : state) {
        BlockArt art = BlockArt::Generate(kinds, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(art.Atlases().data());
    }
}
BENCHMARK(BM_GenerateBlockArt)->Arg(48)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Kel
