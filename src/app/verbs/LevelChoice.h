// The level a command line or a scenario asks a match to play: a campaign level by its number
// ("1-3"), a custom level file, or a custom level record written inline. Each is read and
// checked as the game reads it; the match then plays it in its own mode (Campaign or
// CustomLevels) with its own players, the first seat optionally taken by a computer.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/verbs/GameData.h"
#include "app/verbs/MatchSetup.h"
#include "levels/CommunityLevel.h"
#include "levels/Level.h"

namespace Kel {

class LevelChoice {
public:
    // What a campaign level's number looks like, for the messages that ask for one.
    static constexpr std::string_view NUMBER_FORM = "expected a campaign level as W-L (\"1-3\")";

    // What level files are checked against: the shipped kinds and presets.
    static LevelContent ContentOf(const GameData& data);
    // "W-L" as a world and a level number; InputError naming `key` otherwise.
    static std::pair<int, int> ParseNumber(std::string_view which, const std::string& key);

    // The shipped campaign's level W-L. Throws InputError naming `key`.
    static std::shared_ptr<const Level> Campaign(std::string_view which, const GameData& data,
                                                 const std::string& key);
    // A custom level file. Throws InputError naming `key`.
    static std::shared_ptr<const Level> File(const std::filesystem::path& file,
                                             const GameData& data, const std::string& key);
    // A custom level record as a JSON value. Throws InputError naming `key`.
    static std::shared_ptr<const Level> Record(const nlohmann::json& value, const GameData& data,
                                               const std::string& key);
    // A custom level record already read and checked (the menu's list). Throws InputError naming
    // `key` when the checks found an error or the conversion fails.
    static std::shared_ptr<const Level> Custom(const CommunityLevel& record, const GameData& data,
                                               const std::string& key);

    // Makes `setup` play the level in `mode`: its players (the first seat `firstSeat` when
    // given, else a local player; a versus level's opponent second) and, unless the level's
    // seed is random, its seed. Throws InputError naming `key` for an opponent whose preset
    // is unknown.
    static void Apply(MatchSetup& setup, std::shared_ptr<const Level> level, std::string source,
                      GameMode mode, std::optional<PlayerSetup> firstSeat, const GameData& data,
                      const std::string& key);

private:
    static std::shared_ptr<const Level> Convert(const CommunityLevel& record, const GameData& data,
                                                const std::string& key);
};

}  // namespace Kel
