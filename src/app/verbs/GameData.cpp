// Loading and looking up the shipped data.
#include "app/verbs/GameData.h"

#include <algorithm>

#include "engine/Paths.h"
#include "support/Log.h"
#include "support/Text.h"

namespace Kel {

// The two data files are read in order, stopping at the first failure, and the lookups then scan
// what was read. The campaign and the text tables are built on first use instead, inside const
// methods through mutable members, and kept from then on. Load has to succeed before Campaign is
// called, since the campaign is checked against these kinds and presets.
std::optional<std::string> GameData::Load(const std::filesystem::path& dataFolder) {
    const BlockKinds::LoadResult kinds = kinds_.Load(dataFolder / BLOCKS_FILE);
    if (!kinds.success) {
        return kinds.message;
    }
    const Difficulties::LoadResult presets = presets_.Load(dataFolder / DIFFICULTIES_FILE);
    if (!presets.success) {
        return presets.message;
    }
    return std::nullopt;
}

const BlockDefinition* GameData::FindKind(int id) const {
    const auto kinds = kinds_.Definitions();
    const auto found =
        std::ranges::find_if(kinds, [id](const BlockDefinition* d) { return d->id == id; });
    return found != kinds.end() ? *found : nullptr;
}

const DifficultySettings* GameData::FindPreset(std::string_view name) const {
    for (const DifficultySettings& preset : presets_.Presets()) {
        // The display name matches in any case, the key only exactly. The first preset that fits
        // wins.
        if (EqualIgnoringCase(preset.displayName, name) || preset.nameKey == name) {
            return &preset;
        }
    }
    return nullptr;
}

CampaignData& GameData::Campaign() const {
    if (campaign_ == nullptr) {
        campaign_ = std::make_unique<CampaignData>();
        // Preset names are checked through FindPreset, so the campaign may use either form of the
        // name.
        const LevelContent content{kinds_.Definitions(), [this](std::string_view name) {
                                       return FindPreset(name) != nullptr;
                                   }};
        for (const std::string& error :
             campaign_->Load(Engine::Paths::DataFolder(), presets_, content)) {
            Log::Warning("CAMPAIGN - " + error);
        }
    }
    return *campaign_;
}

const I18n::Tables& GameData::TextTables() const {
    if (textTables_ == nullptr) {
        textTables_ = std::make_shared<const std::vector<LanguageStrings>>(
            I18n::LoadFolder(Engine::Paths::DataFolder() / I18n::FOLDER));
    }
    return textTables_;
}

std::string GameData::PresetNames() const {
    std::string names;
    for (const DifficultySettings& preset : presets_.Presets()) {
        // The separator goes before each name but the first, so none trails at the end.
        names += (names.empty() ? "" : ", ") + preset.displayName;
    }
    return names;
}

}  // namespace Kel
