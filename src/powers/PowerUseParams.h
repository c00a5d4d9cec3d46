// What a power's use hands on to the opponents' boards: the user's board, the user as that board
// knows it, and the block kinds the use concerns (those the bomb destroyed, the colours the
// simplificator kept; none for the other powers).
#pragma once

#include <vector>

#include "board/BlockDefinition.h"
#include "match/GridOwnerInfo.h"

namespace Kel {

class GridScript;

struct PowerUseParams {
    GridScript* gridScript = nullptr;
    GridOwnerInfo player;
    std::vector<const BlockDefinition*> defs;
};

}  // namespace Kel
