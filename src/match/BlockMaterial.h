// How block kinds are drawn under each palette: the tint and the symbol the art draws on the block.
#pragma once

#include <string>
#include <vector>

#include "board/BlockDefinition.h"
#include "match/ColorSet.h"
#include "support/Math.h"

namespace Kel {

struct Material {
    Color color = Color::White();
    // Name of the shape drawn on the block ("circle", "star", ...); empty: none.
    std::string symbol;
};

struct BlockMaterial {
    const BlockDefinition* definition = nullptr;
    Material material;
};

// The looks of the kinds under one palette.
struct BlockMaterials {
    ColorSet colorSet = ColorSet::Default;
    std::vector<BlockMaterial> materials;
};

}  // namespace Kel
