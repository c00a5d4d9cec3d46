// Symbol names and shapes.
#include "art/BlockSymbol.h"

#include <array>
#include <limits>
#include <utility>

#include "art/Sdf.h"

namespace Kel {
namespace {

// Maps a name to a symbol by scanning one table, and a symbol to a signed distance, negative
// inside the shape, scaled throughout by r. The two functions share no state, so either can be
// called alone.
constexpr std::array<std::pair<std::string_view, BlockSymbol>, 12> NAMES = {{
    {"", BlockSymbol::None},
    {"circle", BlockSymbol::Circle},
    {"triangle", BlockSymbol::Triangle},
    {"square", BlockSymbol::Square},
    {"diamond", BlockSymbol::Diamond},
    {"star", BlockSymbol::Star},
    {"heart", BlockSymbol::Heart},
    {"hexagon", BlockSymbol::Hexagon},
    {"cross", BlockSymbol::Cross},
    {"planks", BlockSymbol::Planks},
    {"cracks", BlockSymbol::Cracks},
    {"rivets", BlockSymbol::Rivets},
}};

}  // namespace

// Matching is exact and case-sensitive: "star" is found, "Star" gives nullopt.
std::optional<BlockSymbol> ParseBlockSymbol(std::string_view name) {
    for (const auto& [text, symbol] : NAMES) {
        if (text == name) {
            return symbol;
        }
    }
    return std::nullopt;
}

float SymbolDistance(BlockSymbol symbol, Vec2 p, float r) {
    // Sizes are tuned so that every shape looks about as large as the circle.
    switch (symbol) {
        case BlockSymbol::Circle:
            return Sdf::Circle(p, r * 0.92f);
        case BlockSymbol::Triangle:
            // Subtracting a constant from a distance grows the shape and rounds its corners: at r
            // = 0.5 the edge moves out by 0.04.
            return Sdf::Triangle(p - Vec2{0.0f, r * 0.12f}, r * 1.12f) - r * 0.08f;
        case BlockSymbol::Square:
            return Sdf::RoundedBox(p, {r * 0.82f, r * 0.82f}, r * 0.18f);
        case BlockSymbol::Diamond:
            return Sdf::Rhombus(p, {r * 0.95f, r * 1.1f}) - r * 0.04f;
        case BlockSymbol::Star:
            return Sdf::Star(p, r * 1.08f, 5, 2.6f) - r * 0.06f;
        case BlockSymbol::Heart:
            return Sdf::Heart(p, r * 0.98f);
        case BlockSymbol::Hexagon:
            // 0.5235988 is 30 degrees, half a hexagon's 60-degree symmetry, so corners land where
            // flat sides were.
            return Sdf::Hexagon(Sdf::Rotate(p, 0.5235988f), r * 0.86f) - r * 0.04f;
        case BlockSymbol::Cross:
            return Sdf::Cross(p, r * 1.0f, r * 0.36f) - r * 0.06f;
        // Listed without a default, so compilers can warn when a new symbol lacks a case.
        case BlockSymbol::None:
        case BlockSymbol::Planks:
        case BlockSymbol::Cracks:
        case BlockSymbol::Rivets:
            break;
    }
    // Positive and huge, so even after an outline's width is subtracted the point stays outside.
    return std::numeric_limits<float>::max();
}

}  // namespace Kel
