// Reading the story's data, and the cast as the players' source.
#include "campaign/CampaignData.h"

#include <algorithm>
#include <iterator>

namespace Kel {

// Each part is loaded whatever happened to the one before, and the errors pile up in loading
// order. The cast has to come before the dialogues, which are read against it.
std::vector<std::string> CampaignData::Load(const std::filesystem::path& dataFolder,
                                            const Difficulties& presets,
                                            const LevelContent& content) {
    std::vector<std::string> errors;
    LevelBankLoad campaign = LevelBank::Load(dataFolder / LevelBank::CAMPAIGN_FOLDER, content);
    for (const LevelFileCheck& file : campaign.files) {
        if (!file.error.empty()) {
            errors.push_back(file.path.string() + ": " + file.error);
        }
    }
    // The bank is taken over even when some of its files reported errors, so the levels that it
    // does hold stay playable.
    levels = std::move(campaign.bank);
    const CharactersData::LoadResult characters = cast.Load(dataFolder / CHARACTERS_FILE, presets);
    if (!characters.success) {
        errors.push_back(characters.message);
    }
    std::vector<std::string> dialogErrors = dialogs.Load(dataFolder / DIALOGUES_FOLDER, cast);
    errors.insert(errors.end(), std::make_move_iterator(dialogErrors.begin()),
                  std::make_move_iterator(dialogErrors.end()));
    const DataFile::Result story = cutscenes.Load(dataFolder / Cutscenes::FILE);
    if (!story.success) {
        errors.push_back(story.message);
    }
    return errors;
}

const Character* CastSources::FirstCrewCharacter() const {
    // The check comes first because front() on an empty list is undefined.
    return cast_.Crew().empty() ? nullptr : &cast_.Crew().front();
}

const Background* CastSources::CharacterBackground(const Character& c) const {
    // Worlds count from 1. A planet of 0 or less, or one past the last world (6 when there are 5),
    // falls through to the search by the character's own background name.
    if (c.planet > 0 && c.planet <= levels_.GetWorldsCount()) {
        return levels_.GetBackground(levels_.GetWorld(c.planet)->background);
    }
    const auto backgrounds = levels_.AllBackgrounds();
    const auto own = std::ranges::find_if(backgrounds, [&c](const Background& b) {
        // An empty name must match nothing; without this test it would pick a background whose own
        // name is empty.
        return !c.background.empty() && b.name == c.background;
    });
    return own != backgrounds.end() ? &*own : nullptr;
}

}  // namespace Kel
