// One board update in a busy mid-game: a six-row stack with holes, blocks falling, swaps every
// few updates, combos resolving and the stack rising into new rows.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string_view>

#include "board/Grid.h"

namespace {

using namespace Kel;

constexpr float DT = 1.0f / 60.0f;
// A run of updates from the same start; then the board is built afresh (outside the timing).
constexpr int WINDOW = 240;

class BenchKinds : public IBlockFactory {
public:
    BenchKinds() {
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            kinds[i].name = std::string(1, "BGYPV"[i]);
            kinds[i].id = static_cast<std::int8_t>(i + 1);
            allowed[i] = &kinds[i];
        }
    }
    std::array<BlockDefinition, 5> kinds;
    std::array<const BlockDefinition*, 5> allowed{};
    GarbageBlockDefinition garbage;
    Random global{7};

    std::vector<const BlockDefinition*> GetNormalBlocks(int, int) override {
        return {allowed.begin(), allowed.end()};
    }
    std::vector<const GarbageBlockDefinition*> GetGarbages(int) override { return {&garbage}; }
    const BlockDefinition* GetRandomNormal(
        int, int, GameRandom* gameRandom,
        std::span<const BlockDefinition* const> excluded) override {
        return PickNormal(allowed, excluded, gameRandom, global);
    }
    const GarbageBlockDefinition* GetRandomGarbage(int) override { return &garbage; }
};

std::unique_ptr<Grid> MakeBusyBoard(BenchKinds& kinds) {
    // Rows from the top of the stack; the last two are the preview rows. Row 1 holds a ready
    // combo, the holes make the blocks above them fall.
    static constexpr std::array<std::string_view, 8> ROWS = {
        "G.Y.BP", "PB.GYV", "YGB.PB", "BP.YGV", "GYYYBP", "PBGPVY", "YGBVPB", "BYPGBG"};
    Grid::Layout layout;
    for (int x = 0; x < 6; ++x) {
        for (int i = 0; i < static_cast<int>(ROWS.size()); ++i) {
            const auto at = std::string_view("BGYPV").find(ROWS[i][x]);
            if (at != std::string_view::npos) {
                layout.push_back({{x, 5 - i}, &kinds.kinds[at]});
            }
        }
    }
    auto grid = std::make_unique<Grid>(Vec2{}, 6, 10, 2, kinds, layout, 12345, kinds.global);
    for (Block& block : grid->Blocks()) {
        block.movingSpeed = {12.0f, 12.5f};  // what block views set
    }
    grid->Start(10, 0);
    return grid;
}

void BM_GridUpdate(benchmark::State& state) {
    BenchKinds kinds;
    std::unique_ptr<Grid> grid;
    int tick = WINDOW;
    for (auto _ : state) {
        if (tick == WINDOW) {
            state.PauseTiming();
            grid = MakeBusyBoard(kinds);
            tick = 0;
            state.ResumeTiming();
        }
        // A player swapping every sixth update, sweeping the lower half of the board.
        if (tick % 6 == 0) {
            grid->Move(GridCell{(tick / 6) % 5, (tick / 30) % 5}, 1);
        }
        // The driver's rise: none while frozen or full.
        const float rise = grid->IsFrozen() || grid->IsTopFull() ? 0.0f : 0.02f;
        grid->Update(rise, DT, true, false);
        ++tick;
    }
}
BENCHMARK(BM_GridUpdate);

}  // namespace
