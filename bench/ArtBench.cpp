// Drawing every block kind's art at start-up: eight kinds, three garbage kinds and the hidden look.
#include <benchmark/benchmark.h>

#include <vector>

#include "art/BlockArt.h"

namespace Kel {
namespace {

std::vector<BlockArtDescription> Kinds() {
    return {
        {"Blue", Color::FromRgb(0x3D73C1), "circle", false},
        {"Green", Color::FromRgb(0x2EC44A), "triangle", false},
        {"Yellow", Color::FromRgb(0xFAD90B), "star", false},
        {"Pink", Color::FromRgb(0xFF5EA4), "heart", false},
        {"Purple", Color::FromRgb(0x9E00CC), "diamond", false},
        {"Orange", Color::FromRgb(0xFF8A25), "square", false},
        {"Cyan", Color::FromRgb(0x2EE6E6), "hexagon", false},
        {"Silver", Color::FromRgb(0xC8C7E5), "cross", false},
        {"Crate", Color::FromRgb(0xA0764A), "planks", true},
        {"Stone", Color::FromRgb(0x8A8F99), "cracks", true},
        {"Iron", Color::FromRgb(0x5E6B7A), "rivets", true},
    };
}

void BM_GenerateBlockArt(benchmark::State& state) {
    const std::vector<BlockArtDescription> kinds = Kinds();
    for (auto _ : state) {
        BlockArt art = BlockArt::Generate(kinds, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(art.Atlases().data());
    }
}
BENCHMARK(BM_GenerateBlockArt)->Arg(48)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Kel
