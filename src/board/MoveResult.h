// The outcome of a swap: both blocks and the cells they left. A failed move is the empty record.
#pragma once

#include "support/Math.h"

namespace Kel {

class Block;

struct MoveResult {
    bool success = false;
    Vec2 position1;
    Vec2 position2;
    Block* block1 = nullptr;
    Block* block2 = nullptr;

    MoveResult() = default;
    MoveResult(Vec2 p1, Block* b1, Vec2 p2, Block* b2)
        : success(true), position1(p1), position2(p2), block1(b1), block2(b2) {}
};

}  // namespace Kel
