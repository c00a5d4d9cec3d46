// The match keys of a scenario file, which are also the settings a replay stores: reading them
// with every check (types, ranges, names of modes, presets and powers, kind ids, board sizes) and
// writing them back so that reading the result gives the same setup.
#pragma once

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/verbs/GameData.h"
#include "app/verbs/JsonFields.h"
#include "app/verbs/MatchSetup.h"
#include "board/GridSettings.h"

namespace Kel {

class MatchSetupJson {
public:
    static constexpr std::array<std::string_view, 6> KEYS = {
        "mode", "seed", "timeAttackLimit", "garbagesType", "disableChains", "players"};
    static constexpr int MIN_BOARD_SIDE = 2;
    static constexpr int MAX_WIDTH = GridSettings::MAX_WIDTH;
    static constexpr int MAX_HEIGHT = GridSettings::MAX_HEIGHT;
    static constexpr int MAX_PREVIEW_LINES = 3;
    static constexpr double MAX_TIME_LIMIT = 24 * 3600.0;

    // Reads the match keys present in `fields` over the defaults already in `setup`; throws
    // InputError. No players listed: one default player.
    static void Read(const JsonFields& fields, const GameData& data, MatchSetup& setup);
    // The player count the mode allows, checked on its own for the command line.
    static void CheckPlayerCount(const MatchSetup& setup, const std::string& key);

    static nlohmann::ordered_json Write(const MatchSetup& setup);

    static std::span<const std::pair<std::string_view, GameMode>> ModeNames();
    static std::span<const std::pair<std::string_view, GarbagesType>> GarbageNames();
    static std::span<const std::pair<std::string_view, PowerType>> PowerNames();
    static std::string_view NameOf(GameMode mode);
    static std::string_view NameOf(GarbagesType type);
    static std::string_view NameOf(PowerType power);

private:
    static PlayerSetup ReadPlayer(const nlohmann::json& value, const std::string& path,
                                  const GameData& data);
    static void ReadBoard(const JsonFields& board, const GameData& data, PlayerSetup& player);
    // Rows of kind ids, at most maxRows of at most `width` ids; 0 or less: empty.
    static std::vector<std::vector<int>> ReadRows(const nlohmann::json& value,
                                                  const std::string& path, const GameData& data,
                                                  int maxRows, int width);
};

}  // namespace Kel
