// What the art of one block kind is drawn from: a colour, a symbol and whether it is garbage.
#pragma once

#include <string>

#include "match/BlockMaterial.h"
#include "support/Math.h"

namespace Kel {

struct BlockArtDescription {
    // The kind's name ("Blue"), by which its art is found.
    std::string name;
    Color color = Color::White();
    // Normal kinds: "circle", "triangle", "square", "diamond", "star", "heart", "hexagon",
    // "cross". Garbage: the surface, "planks", "cracks" or "rivets". Empty: none.
    std::string symbol;
    bool garbage = false;

    // The kind's look under one palette.
    static BlockArtDescription FromMaterial(const BlockMaterial& material);
};

}  // namespace Kel
