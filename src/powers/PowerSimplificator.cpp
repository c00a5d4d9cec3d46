// The simplificator's choice of colours and its routine.
#include "powers/PowerSimplificator.h"

#include <algorithm>
#include <array>
#include <utility>

#include "match/GridScript.h"
#include "support/Random.h"

namespace Kel {

namespace {

// Removes one colour from the board by recolouring its blocks. KeptKinds decides once, at the
// start, which kinds stay; the routine then walks the columns and gives each counted block of
// another kind a replacement from NewKind. Combos are frozen during the walk, and the kept kinds
// travel with the use's report.
bool Counted(const Block* block) {
    return block != nullptr && !block->IsEmpty() && !block->IsBeingRemoved() && !block->IsGarbage();
}

}  // namespace

std::vector<const BlockDefinition*> PowerSimplificator::KeptKinds(const Grid& grid) {
    std::vector<std::pair<const BlockDefinition*, int>> counts;
    for (int x = 0; x < grid.width; ++x) {
        for (int y = 0; y < grid.height; ++y) {
            const Block* block = grid.Get(x, y);
            if (!Counted(block)) {
                continue;
            }
            const auto found = std::ranges::find(counts, block->Definition(),
                                                 &std::pair<const BlockDefinition*, int>::first);
            if (found != counts.end()) {
                ++found->second;
            } else {
                counts.emplace_back(block->Definition(), 1);
            }
        }
    }
    // Ascending and stable, so the kind to drop comes last. Red 5, blue 3, green 5, met in that
    // order, become blue, red, green: green goes, and the result is ordered by count.
    std::ranges::stable_sort(counts, {}, &std::pair<const BlockDefinition*, int>::second);
    // One kind fewer than met, but never none of one.
    const std::size_t keep = counts.size() > 1 ? counts.size() - 1 : counts.size();
    std::vector<const BlockDefinition*> kept;
    for (std::size_t i = 0; i < keep; ++i) {
        kept.push_back(counts[i].first);
    }
    return kept;
}

const BlockDefinition* PowerSimplificator::NewKind(const Grid& grid, const Block& block,
                                                   std::span<const BlockDefinition* const> kept) {
    // Room for the block's own kind and its four neighbours; n counts the entries in use, as
    // neighbours off the grid add none.
    std::array<const BlockDefinition*, 5> avoid = {block.Definition(), nullptr, nullptr, nullptr,
                                                   nullptr};
    std::size_t n = 1;
    for (const GridCell d : Grid::NEIGHBORS_AXIS_4) {
        if (const Block* neighbour = grid.Get(block.x + d.x, block.y + d.y)) {
            avoid[n++] = neighbour->Definition();
        }
    }
    std::vector<const BlockDefinition*> choices;
    for (const BlockDefinition* kind : kept) {
        if (std::find(avoid.begin(), avoid.begin() + static_cast<std::ptrdiff_t>(n), kind) ==
            avoid.begin() + static_cast<std::ptrdiff_t>(n)) {
            choices.push_back(kind);
        }
    }
    // When the neighbours rule out every kept kind, any of them may be drawn. kept must not be
    // empty, or the range to draw from would be.
    const std::span<const BlockDefinition* const> from =
        choices.empty() ? kept : std::span<const BlockDefinition* const>(choices);
    return from[static_cast<std::size_t>(Random::Global().Range(0, static_cast<int>(from.size())))];
}

Engine::Routine PowerSimplificator::UsePowerRoutine(GridScript* driver, Grid* grid) {
    driver->SetPowerCharge(0);
    std::vector<const BlockDefinition*> kept = KeptKinds(*grid);
    // Two kept kinds mean at least three were met; with fewer, the gauge is spent and the use
    // still ends.
    if (kept.size() >= 2) {
        driver->SetFreezeCombos(true);
        for (int x = 0; x < grid->width && !driver->IsGameOver(); ++x) {
            for (int y = 0; y < grid->height && !driver->IsGameOver(); ++y) {
                Block* block = grid->Get(x, y);
                // Tested against the kept list, so a kind that first appears during the walk is
                // recoloured as well.
                if (!Counted(block) || std::ranges::find(kept, block->Definition()) != kept.end()) {
                    continue;
                }
                block->ConvertTo(0, 0, NewKind(*grid, *block, kept), {});
                co_await PlayTime(driver, CELL_WAIT);
                block->Chainable = false;
            }
        }
        // Outside the loops, so it is also reached when the board ends midway and the combos do
        // not stay frozen.
        driver->SetFreezeCombos(false);
        co_await PlayTime(driver, AFTER_WAIT);
    }
    RaisePowerUsed(MakeParams(*driver, std::move(kept)));
    EndPower(*driver);
}

}  // namespace Kel
