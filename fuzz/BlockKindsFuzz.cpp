// Feeds arbitrary text to the block kinds reader over a catalogue read before. A refused file must
// name itself in the message and leave the earlier kinds exactly as they were; an accepted one
// must give a catalogue the board and the bank can rely on.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "board/GridSnapshot.h"
#include "content/BlockKinds.h"

namespace {

using Kel::Fuzz::Check;

using Kel::BlockKinds;

constexpr std::string_view EARLIER = R"({
  "hiddenBlockSprite": "question", "animations": ["default"],
  "blocks": [{"id": 1, "name": "Blue", "symbol": "circle", "minWidth": 0, "minLevel": 0,
              "colors": {"Default": "#3D73C1", "Protanopia": "#70ADFF",
                         "Deuteranopia": "#1335F7", "Tritanopia": "#3559FF"},
              "effects": {}}],
  "garbage": [{"id": 100, "name": "Crate", "symbol": "planks", "minWidth": 0, "minLevel": 0,
               "leftSprite": "l", "middleSprite": "m", "rightSprite": "r",
               "colors": {"Default": "#A0764A", "Protanopia": "#A0764A",
                          "Deuteranopia": "#A0764A", "Tritanopia": "#A0764A"},
               "effects": {}}]
})";

std::string Lower(std::string text) {
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The kinds, their names and the palettes, which a refused file must leave as they were.
struct Seen {
    std::vector<const Kel::BlockDefinition*> definitions;
    std::vector<std::string> names;
    std::size_t palettes;
    std::string hidden;

    explicit Seen(const BlockKinds& kinds)
        : definitions(kinds.Definitions().begin(), kinds.Definitions().end()),
          palettes(kinds.Palettes().size()),
          hidden(kinds.HiddenBlockSprite()) {
        for (const auto* def : definitions) {
            names.push_back(def->name);
        }
    }
    bool operator==(const Seen&) const = default;
};

void CheckCatalogue(const BlockKinds& kinds) {
    const auto definitions = kinds.Definitions();
    Check(!kinds.HiddenBlockSprite().empty());
    // Normal kinds first, then garbage kinds, at least one of each.
    Check(!definitions.empty() && !definitions.front()->isGarbage() &&
          definitions.back()->isGarbage());
    Check(std::ranges::is_partitioned(definitions, [](auto* def) { return !def->isGarbage(); }));
    std::set<int> ids;
    std::set<std::string> names;
    for (const auto* def : definitions) {
        Check(def->id > 0 && def->id != Kel::GridSnapshot::GARBAGE);
        Check(!def->name.empty() && !def->sprite.empty() && !def->animations.empty());
        Check(ids.insert(def->id).second && names.insert(Lower(def->name)).second);
    }
    Check(kinds.Palettes().size() == Kel::ALL_COLOR_SETS.size());
    for (std::size_t p = 0; p < kinds.Palettes().size(); ++p) {
        const auto& palette = kinds.Palettes()[p];
        Check(palette.colorSet == Kel::ALL_COLOR_SETS[p]);
        Check(palette.materials.size() == definitions.size());
        for (std::size_t i = 0; i < definitions.size(); ++i) {
            Check(palette.materials[i].definition == definitions[i]);
            Check(palette.materials[i].material.symbol == definitions[i]->sprite);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::string_view SOURCE = "fuzz.json";
    BlockKinds kinds;
    Check(kinds.Parse(EARLIER, "earlier.json").success);
    const Seen before(kinds);
    const auto result =
        kinds.Parse(std::string_view(reinterpret_cast<const char*>(data), size), SOURCE);
    if (!result.success) {
        Check(result.message.starts_with(std::string(SOURCE) + ": ") &&
              result.message.size() > SOURCE.size() + 2);
        Check(Seen(kinds) == before);
        return 0;
    }
    Check(result.message.empty());
    CheckCatalogue(kinds);
    return 0;
}
