// The one record of the player's progress and settings, kept in memory for the whole run and
// written to the save file. It answers the campaign's progression questions (see
// GameSaveProgress.cpp) and reads and writes itself as an MS-NRBF stream (GameSaveStream.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "match/ColorSet.h"
#include "persistence/LevelResult.h"
#include "persistence/ScoreAttackResult.h"
#include "players/Language.h"

namespace Kel {

class Level;
class LevelBank;
class Random;
struct GameSaveRead;

class GameSave {
public:
    // The stream's class names, and the library our records are written in (a reader takes
    // them whatever library a stream names).
    static constexpr std::string_view CLASS_NAME = "Kel.GameSave";
    static constexpr std::string_view LEVEL_RESULT_CLASS = "Kel.LevelResult";
    static constexpr std::string_view SCORE_ATTACK_CLASS = "Kel.ScoreAttackResult";
    static constexpr std::string_view LANGUAGE_CLASS = "Kel.Language";
    static constexpr std::string_view COLOR_SET_CLASS = "Kel.ColorSet";
    static constexpr std::string_view LIBRARY =
        "Tavrik, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    // 0 to 1.
    float musicVolume = 1.0f;
    float soundVolume = 1.0f;
    bool tutorialDone = false;
    // A file without it reads as English; a new save takes the system's language.
    Language language = Language::English;
    ColorSet colorSet = ColorSet::Default;
    ScoreAttackResult scoreAttack;
    // The campaign levels played, at most one entry per world and level.
    std::vector<LevelResult> levels;
    // Seconds of campaign play.
    float playTime = 0.0f;
    bool screenshake = true;
    bool allowRumble = true;

    GameSave() = default;
    explicit GameSave(Language systemLanguage) : language(systemLanguage) {}

    bool operator==(const GameSave&) const = default;

    // Progression. A level counts as completed when an entry with its world's and its own
    // number is done; a level without a world never does.
    bool IsLevelCompleted(const Level& level) const;
    bool IsLevelCompleted(std::int32_t world, std::int32_t level) const;
    // Unlocking follows numbers: level n needs level n-1 of its world, and level 1 of world w
    // the last level of world w-1; level 1 of world 1 is always open.
    bool IsLevelUnlocked(const Level& level, const LevelBank& bank) const;
    // Every level of the world has a done entry; a world without levels counts as completed.
    bool IsWorldCompleted(std::int32_t world, const LevelBank& bank) const;
    // The last level of the leading completed run of the last world that has one, as (world,
    // level); (-1, -1) without a bank or without any.
    std::pair<std::int32_t, std::int32_t> GetLastCompletedLevel(const LevelBank* bank) const;
    // Replaces the level's entry: done, or none. A level of no world of the bank is logged and
    // changes nothing.
    void CompleteLevel(const Level& level, bool isDone, const LevelBank* bank);
    // The share of the levels of the worlds that count which are completed, 0 to 1; 0 when none
    // count. A bonus world's levels, and entries of levels the bank no longer holds, add nothing.
    float GetCompletionPercent(const LevelBank& bank) const;
    // Tutorial done, a few hours of play time, every level of the bank completed.
    void UnlockAllCheat(const LevelBank* bank, Random& random);

    std::vector<std::uint8_t> ToStream() const;
    // A stream that lacks a required member ("levels.Count", each level, "scoreAttack") or holds
    // a known member of another type is refused; unknown members are ignored.
    static GameSaveRead FromStream(std::span<const std::uint8_t> bytes);
};

struct GameSaveRead {
    std::optional<GameSave> save;
    // When there is no save: what is wrong, and where ("byte N: ..." or the member).
    std::string error;
    // Values out of their range, replaced by a safe one: what was read and what is kept.
    std::vector<std::string> warnings;
};

}  // namespace Kel
