// Reading the level a match plays and filling its setup from it.
#include "app/verbs/LevelChoice.h"

#include <utility>

#include "app/verbs/InputError.h"
#include "app/verbs/VerbSupport.h"
#include "engine/Paths.h"
#include "levels/LevelBank.h"
#include "support/Text.h"

namespace Kel {

// The preset test captures the game data by reference, so the returned content must not be used
// after the data is gone.
LevelContent LevelChoice::ContentOf(const GameData& data) {
    return {data.Kinds().Definitions(),
            [&data](std::string_view name) { return data.FindPreset(name) != nullptr; }};
}

// Splits at the first dash, so "3-12" is world 3, level 12. Worlds run from 1 to 99 and levels
// from 1 to 999; whether the level exists is for the caller to find out.
std::pair<int, int> LevelChoice::ParseNumber(std::string_view which, const std::string& key) {
    const std::size_t dash = which.find('-');
    if (dash == std::string_view::npos) {
        throw InputError{key, std::string(NUMBER_FORM) + ", found \"" + OneLine(which) + "\""};
    }
    return {static_cast<int>(VerbSupport::ParseInt(which.substr(0, dash), key, 1, 99)),
            static_cast<int>(VerbSupport::ParseInt(which.substr(dash + 1), key, 1, 999))};
}

std::shared_ptr<const Level> LevelChoice::Campaign(std::string_view which, const GameData& data,
                                                   const std::string& key) {
    const auto [world, number] = ParseNumber(which, key);
    // The whole campaign is loaded for this one level. The bank is held by a shared pointer so
    // that the returned level can share its ownership.
    auto campaign = std::make_shared<LevelBank>(
        LevelBank::Load(Engine::Paths::DataFolder() / LevelBank::CAMPAIGN_FOLDER, ContentOf(data))
            .bank);
    const std::shared_ptr<const Level> level = campaign->GetLevel(world, number, false);
    if (level == nullptr) {
        throw InputError{key, "the campaign has no level " + std::string(which) +
                                  " (tavrik levels check lists them)"};
    }
    // The level points into its world: the bank stays alive as long as the level.
    return {campaign, level.get()};
}

std::shared_ptr<const Level> LevelChoice::File(const std::filesystem::path& file,
                                               const GameData& data, const std::string& key) {
    return Custom(CommunityLevel::FromFile(file), data, key);
}

std::shared_ptr<const Level> LevelChoice::Custom(const CommunityLevel& record, const GameData& data,
                                                 const std::string& key) {
    // Loading reports its problem inside the record, so it has to be tested before the conversion.
    if (record.HasErrors()) {
        throw InputError{key, record.error};
    }
    return Convert(record, data, key);
}

std::shared_ptr<const Level> LevelChoice::Record(const nlohmann::json& value, const GameData& data,
                                                 const std::string& key) {
    if (!value.is_object()) {
        throw InputError{key, "expected an object of level file keys"};
    }
    std::string problem;
    // The value is turned back into text so that a level embedded in another file goes through the
    // same parser as a text of its own. A parse problem and a failed sanity check are both
    // reported under the caller's key.
    std::optional<CommunityLevel> record = CommunityLevel::FromText(value.dump(), problem);
    if (!record) {
        throw InputError{key, problem};
    }
    if (const std::string error = CommunityLevel::SanityChecks(*record); !error.empty()) {
        throw InputError{key, error};
    }
    return Convert(*record, data, key);
}

std::shared_ptr<const Level> LevelChoice::Convert(const CommunityLevel& record,
                                                  const GameData& data, const std::string& key) {
    // The conversion can still fail on a record that parsed, since it is checked against the kinds
    // and presets of this game data.
    CommunityLevel::Conversion converted = record.ToLevel(ContentOf(data), nullptr);
    if (!converted.level) {
        throw InputError{key, converted.error};
    }
    return std::make_shared<const Level>(std::move(*converted.level));
}

// Replaces the setup's mode, players and level. The opponent is checked after the mode, seed and
// first seat are written, so a setup is already partly changed when this throws.
void LevelChoice::Apply(MatchSetup& setup, std::shared_ptr<const Level> level, std::string source,
                        GameMode mode, std::optional<PlayerSetup> firstSeat, const GameData& data,
                        const std::string& key) {
    setup.mode = mode;
    // A level with a random seed leaves the seed already in the setup; any other level imposes its
    // own.
    if (!level->randomSeed) {
        setup.seed = level->seed;
    }
    setup.players.clear();
    // The caller's seat keeps its other settings, but its board comes from the level, and its own
    // blocks and preview are dropped.
    PlayerSetup first = firstSeat ? *firstSeat : MatchSetup::DefaultPlayer();
    first.board = level->GetGrid(0);
    first.blocks.clear();
    first.preview.clear();
    setup.players.push_back(std::move(first));
    // Only a versus level gets a second seat; for other types the setup ends up with exactly one
    // player.
    if (level->type == LevelType::Versus) {
        if (!level->ai) {
            throw InputError{key, "a versus level needs its opponent (\"ai\")"};
        }
        const DifficultySettings* preset = data.FindPreset(level->ai->difficulty);
        if (preset == nullptr) {
            throw InputError{key, "the opponent's preset \"" + OneLine(level->ai->difficulty) +
                                      "\" is unknown (expected " + data.PresetNames() + ")"};
        }
        PlayerSetup opponent;
        opponent.isAI = true;
        // The preset's own name is stored, not the text the level used to find it.
        opponent.difficulty = preset->displayName;
        opponent.board = level->GetGrid(1);
        setup.players.push_back(std::move(opponent));
    }
    // Moved in last, because everything above still reads the level through this pointer.
    setup.level = std::move(level);
    setup.levelSource = std::move(source);
}

}  // namespace Kel
