// The shipped data a headless match needs: the block kinds and the computer's difficulty presets,
// read from the data folder once per run. Files and arguments name kinds by id and presets by
// name; the lookups here are what they are checked against.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "board/BlockDefinition.h"
#include "campaign/CampaignData.h"
#include "content/BlockKinds.h"
#include "content/Difficulties.h"
#include "i18n/I18n.h"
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

    // The story's data (campaign, cast, dialogues, cutscenes), read from the data folder on
    // first use, with what cannot be read logged, and kept for the run: every match of a run
    // shares it (a benchmark plays thousands, the campaign verb one per level). Each start-up
    // copies the save's completion into its bank.
    CampaignData& Campaign() const;
    // The text tables of every language, read the same way on first use and lent to every
    // start-up of the run; each start-up makes its own lookup over them.
    const I18n::Tables& TextTables() const;

private:
    BlockKinds kinds_;
    Difficulties presets_;
    mutable std::unique_ptr<CampaignData> campaign_;
    mutable I18n::Tables textTables_;
};

}  // namespace Kel
