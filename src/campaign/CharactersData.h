// The character catalogue shipped with the game (data/characters.json): the crew, the bosses and
// the difficulty presets they may play with. Characters stay at their addresses until the next
// successful load, so players, levels and dialogues may point at them.
#pragma once

#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "campaign/Character.h"
#include "content/DataFile.h"
#include "content/Difficulties.h"

namespace Kel {

class CharactersData {
public:
    using LoadResult = DataFile::Result;

    // Reads the file; a boss's difficulty names a preset of `presets` by its name key. On failure
    // the characters loaded before stay as they were.
    LoadResult Load(const std::filesystem::path& path, const Difficulties& presets);
    // The same from text; source names it in messages.
    LoadResult Parse(std::string_view text, std::string_view source, const Difficulties& presets);

    std::span<const CrewCharacter> Crew() const { return crew_; }
    std::span<const BossCharacter> Bosses() const { return bosses_; }
    // The presets of the catalogue, weakest first.
    std::span<const DifficultySettings> DifficultyPresets() const { return difficulties_; }

    // The crew then the bosses, those playable in versus, in file order.
    std::vector<const Character*> GetVersusPlayable() const;
    // The first crew member presenting the mode, or the kind of level; null for none.
    const CrewCharacter* GetAvatarMode(GameMode mode) const;
    const CrewCharacter* GetAvatarMode(LevelType type) const;
    // The character with that id, crew first; null for none.
    const Character* Find(std::string_view id) const;

private:
    std::vector<CrewCharacter> crew_;
    std::vector<BossCharacter> bosses_;
    std::span<const DifficultySettings> difficulties_;
};

}  // namespace Kel
