// Seating a level's players.
#include "campaign/LevelPlayers.h"

#include <string>

#include "campaign/CharactersData.h"
#include "levels/LevelBank.h"
#include "support/Log.h"
#include "support/Text.h"

namespace Kel {

namespace {

constexpr std::string_view LOG_CONTEXT = "LevelPlayers";

// The display name matches in any case but the key only exactly, and the first preset that fits
// either way wins. The result points at the cast's preset, and is null when none fits.
const DifficultySettings* FindPreset(const CharactersData& cast, std::string_view name) {
    for (const DifficultySettings& preset : cast.DifficultyPresets()) {
        if (EqualIgnoringCase(preset.displayName, name) || preset.nameKey == name) {
            return &preset;
        }
    }
    return nullptr;
}

// Null when the level has no world and the bank is absent or holds no worlds, so the caller has to
// check the result.
const World* WorldOf(const Level& level, const LevelBank* bank) {
    if (level.world != nullptr) {
        return level.world;
    }
    Log::Error("Missing world for level " + level.ToString() + ". Using a default one.",
               LOG_CONTEXT);
    return bank != nullptr && bank->GetWorldsCount() > 0 ? bank->GetAllWorlds().front().get()
                                                         : nullptr;
}

// level.ai must be set, as it is dereferenced without a check.
Player Opponent(const Level& level, const CharactersData* cast) {
    const LevelOpponent& ai = *level.ai;
    const Character* character = cast != nullptr ? cast->Find(ai.character) : nullptr;
    Player opponent;
    if (character != nullptr) {
        opponent = Player::GetAI(level.GetGrid(1), 1, *character);
    } else {
        Log::Warning("Level " + level.ToString() + ": no character \"" + OneLine(ai.character) +
                         "\" for the opponent",
                     LOG_CONTEXT);
        // With no character to build from, the seat is filled by hand: seat 1, on the level's
        // second grid.
        opponent.index = 1;
        opponent.type = PlayerType::AI;
        opponent.gridSettings = level.GetGrid(1);
        opponent.allowGridAngle = true;
    }
    if (!ai.difficulty.empty()) {
        // A null preset leaves the opponent on its own settings, which is also what happens when
        // the level names no difficulty.
        opponent.difficultySettings = cast != nullptr ? FindPreset(*cast, ai.difficulty) : nullptr;
        if (opponent.difficultySettings == nullptr) {
            Log::Warning("Level " + level.ToString() + ": no preset \"" + OneLine(ai.difficulty) +
                             "\"; the opponent plays its own settings",
                         LOG_CONTEXT);
        }
    }
    return opponent;
}

}  // namespace

std::vector<Player> GetLevelPlayers(const Level& level, const LevelBank* bank,
                                    const CharactersData* cast) {
    std::vector<Player> players{Player::GetLocal(level.GetGrid(0), PowerType::None)};
    // This reference points into the vector, so local must not be used after the push_back below,
    // which may move the elements.
    Player& local = players.front();
    const World* world = WorldOf(level, bank);
    const Background* background =
        bank != nullptr ? bank->GetBackground(level.background) : nullptr;
    // The owner's background is looked up only when the bank gave none for the level, so the
    // level's own choice comes first.
    if (background == nullptr && world != nullptr && cast != nullptr) {
        if (const Character* owner = cast->Find(world->owner)) {
            background = Player::GetSources().CharacterBackground(*owner);
        }
    }
    if (background != nullptr) {
        local.SetBackground(background);
    }
    // A versus level without an opponent entry gets a single seat, as does a level of another
    // type.
    if (level.type == LevelType::Versus && level.ai) {
        players.push_back(Opponent(level, cast));
    }
    return players;
}

}  // namespace Kel
