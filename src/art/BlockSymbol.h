// The shapes drawn on blocks so that kinds differ without colour, and the surfaces of garbage.
#pragma once

#include <optional>
#include <string_view>

#include "support/Math.h"

namespace Kel {

enum class BlockSymbol {
    None,
    Circle,
    Triangle,
    Square,
    Diamond,
    Star,
    Heart,
    Hexagon,
    Cross,
    // Garbage surfaces.
    Planks,
    Cracks,
    Rivets,
};

// The symbol of that name; empty names None; unknown names give nothing.
std::optional<BlockSymbol> ParseBlockSymbol(std::string_view name);

// Signed distance to a kind's symbol (not a garbage surface) of about radius r, centred on the
// origin; None is nowhere.
float SymbolDistance(BlockSymbol symbol, Vec2 p, float r);

}  // namespace Kel
