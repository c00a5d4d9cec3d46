/*
 * Tallies the field's blocks in one pass, those being removed apart from the rest, and derives the
 * verdict from the counts alone.
 */
#include "board/GridEmptiness.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace Kel {

int GridEmptiness(const Grid& grid) {
    int removing = 0;
    int others = 0;
    // Kinds are told apart by their ids, which are unique.
    std::array<int, 256> byKind{};
    // Starting at row 0 leaves the preview rows out.
    for (int y = 0; y < grid.height; ++y) {
        for (int x = 0; x < grid.width; ++x) {
            const Block* block = grid.Get(x, y);
            if (block == nullptr || block->IsEmpty()) {
                continue;
            }
            if (block->IsBeingRemoved()) {
                ++removing;
            } else {
                ++others;
                // The cast keeps the index within the 256 entries.
                ++byKind[static_cast<std::uint8_t>(block->Definition()->id)];
            }
        }
    }
    if (others == 0) {
        return removing > 0 ? 1 : 0;
    }
    if (removing == 0 && others < 3) {
        return -1;
    }
    if (removing > 0) {
        return 1;
    }
    // Two blocks each of two kinds give -2; a third of either gives 1.
    return std::ranges::all_of(byKind, [](int count) { return count < 3; }) ? -2 : 1;
}

}  // namespace Kel
