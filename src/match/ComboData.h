// What the driver reports about one scored combo: the match controller turns it into garbage for
// an opponent, the display into widgets.
#pragma once

#include <cstdint>
#include <vector>

#include "board/BlockDefinition.h"
#include "board/GridCell.h"
#include "support/Math.h"

namespace Kel {

struct ComboData {
    // Entries of the combo: a block where two runs cross counts twice.
    std::int32_t blockCount = 0;
    // The chain count after this combo for a chain, else the multiplier after it.
    std::int32_t multiplier = 0;
    bool isChain = false;
    // World position of the combo's reference block.
    Vec3 comboLocation;
    // Kind of the combo's first block.
    const BlockDefinition* definition = nullptr;
    // Its place in the batch the board found in one update: 0-based index and the batch's size.
    std::int32_t batchIndex = 0;
    std::int32_t batchSize = 1;
    // The combo's entries in the order the board announced them.
    std::vector<GridCell> cells;

    ComboData() = default;
    ComboData(std::int32_t b, std::int32_t m, bool chain, Vec3 p, const BlockDefinition* d)
        : blockCount(b), multiplier(m), isChain(chain), comboLocation(p), definition(d) {}
};

}  // namespace Kel
