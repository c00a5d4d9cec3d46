// The story's shipped data, read once when the game starts: the campaign's worlds and levels, the
// cast, the dialogues and the cutscenes. A file that cannot be read is left out with its error and
// the rest loads, so that a damaged dialogue costs that dialogue and not the game.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "campaign/CharactersData.h"
#include "campaign/CutsceneStep.h"
#include "campaign/Dialog.h"
#include "content/Difficulties.h"
#include "levels/LevelBank.h"
#include "players/Player.h"

namespace Kel {

struct CampaignData {
    static constexpr std::string_view CHARACTERS_FILE = "characters.json";
    static constexpr std::string_view DIALOGUES_FOLDER = "dialogues";

    LevelBank levels;
    CharactersData cast;
    DialogBank dialogs;
    Cutscenes cutscenes;

    // Reads the four from the data folder: levels are checked against `content`, bosses name
    // presets of `presets`. Returns every error, each naming its file; empty when all loaded.
    std::vector<std::string> Load(const std::filesystem::path& dataFolder,
                                  const Difficulties& presets, const LevelContent& content);
};

// What a player record asks of the cast: the first crew member for a local player, a
// character's name, its background (its planet's, else its own) and its computer settings.
class CastSources final : public Player::Sources {
public:
    CastSources(const CharactersData& cast, const LevelBank& levels)
        : cast_(cast), levels_(levels) {}

    const Character* FirstCrewCharacter() const override;
    std::string CharacterName(const Character& c) const override { return c.characterName; }
    const Background* CharacterBackground(const Character& c) const override;
    const DifficultySettings* CharacterDifficulty(const Character& c) const override {
        return c.difficultySettings;
    }

private:
    const CharactersData& cast_;
    const LevelBank& levels_;
};

}  // namespace Kel
