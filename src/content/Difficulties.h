// The computer opponent's difficulty presets shipped with the game (data/difficulties.json), read
// once at start-up, weakest first. Each preset is a DifficultySettings that players and characters
// refer to, so the presets stay at their addresses until the next successful load.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/DataFile.h"
#include "players/DifficultySettings.h"

namespace Kel {

class Difficulties {
public:
    using LoadResult = DataFile::Result;

    // Reads the file. On failure the presets loaded before stay as they were.
    LoadResult Load(const std::filesystem::path& path);
    // The same from text; source names it in messages.
    LoadResult Parse(std::string_view text, std::string_view source);

    // In file order, which is weakest first.
    std::span<const DifficultySettings> Presets() const { return presets_; }
    // The preset with this name key, or null.
    const DifficultySettings* Find(std::string_view nameKey) const;

private:
    std::vector<DifficultySettings> presets_;
};

}  // namespace Kel
