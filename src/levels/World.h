// A campaign world: its levels in play order and what the campaign map shows of it. Read from a
// world file; numbered, with its levels, by the bank.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "levels/Level.h"

namespace Kel {

class World {
public:
    // 1-based place in the bank; set by the bank.
    std::int32_t worldNumber = 0;
    // In play order. An empty slot (a level that could not be read) is skipped by every lookup.
    std::vector<std::shared_ptr<Level>> levels;
    std::string displayName;
    // The key of its name in the text tables ("World_Meadow"); empty: the display name stands in
    // every language.
    std::string nameKey;
    // What its backgrounds, planet and character are drawn from ("meadow").
    std::string theme;
    // Named pictures for the campaign map and the menus, resolved by the presentation.
    std::string planet;
    std::string menuBackground;
    // The world's backdrop, a background id; negative: none.
    std::int32_t background = -1;
    // The world's character (its id in the story data), whose background its levels show.
    std::string owner;
    bool isFirstWorld = false;
    // The story ends after this world.
    bool isLastStoryWorld = false;
    bool hiddenIfLocked = false;
    // Counts for the completion percentage of the save.
    bool countForCompletion = true;

    // The number as decimal text.
    std::string ToString() const { return std::to_string(worldNumber); }
    // "Planet 03 - <b>Name</b>", with the localized word for a planet and the world's name.
    std::string ToDisplayableString(std::string_view planetText, std::string_view name) const;
};

}  // namespace Kel
