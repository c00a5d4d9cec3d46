// The shipped data a headless match needs: the block kinds and the computer's difficulty presets,
// read from the data folder once per run. Files and arguments name kinds by id and presets by
// name; the lookups here are what they are checked against.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "board/BlockDefinition.h"
#include "content/BlockKinds.h"
#include "content/Difficulties.h"
#include "players/DifficultySettings.h"

namespace Kel {

class GameData {
public:
    static constexpr std::string_view BLOCKS_FILE = "blocks.json";
    static constexpr std::string_view DIFFICULTIES_FILE = "difficulties.json";

    // The message of the first file that fails, or none.
    std::optional<std::string> Load(const std::filesystem::path& dataFolder);

    const BlockKinds& Kinds() const { return kinds_; }
    const Difficulties& Presets() const { return presets_; }

    // Any kind, normal or garbage, with this id; null when none has it.
    const BlockDefinition* FindKind(int id) const;
    // By display name ignoring case, or by name key; null when none matches.
    const DifficultySettings* FindPreset(std::string_view name) const;
    // The display names, weakest first, separated by ", ".
    std::string PresetNames() const;

private:
    BlockKinds kinds_;
    Difficulties presets_;
};

}  // namespace Kel
