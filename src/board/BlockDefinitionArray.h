// One column of a preset layout, listed from the top: element j lies in row height - 1 - j.
// Entries may be none (an empty cell).
#pragma once

#include <vector>

#include "board/BlockDefinition.h"

namespace Kel {

struct BlockDefinitionArray {
    std::vector<const BlockDefinition*> b;

    BlockDefinitionArray() = default;
    explicit BlockDefinitionArray(int h) : b(h > 0 ? h : 0, nullptr) {}
};

}  // namespace Kel
