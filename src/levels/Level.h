// One playable stage: its kind, its board, what must be reached and how long it may last, the
// opponent of a versus bout, the modifiers that change the rules while it runs and the story
// dialogues around it. Campaign levels are read from the level files of their worlds; a level is
// also made at run time from a custom level file or by the challenge generator. A level never
// runs anything: whoever starts it fills the game settings from it, and the match reads it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "board/GridSettings.h"
#include "levels/LevelModifiers.h"
#include "levels/LevelType.h"
#include "levels/Objective.h"
#include "match/PowerType.h"

namespace Kel {

class CommunityLevel;
class World;

// The computer opponent of a versus level.
struct LevelOpponent {
    // The character met (its id in the story data), which gives the bout its face and lines.
    std::string character;
    // The computer's difficulty preset, by name ("Normal").
    std::string difficulty;
    // The power both players use in the bout; None: no power.
    PowerType power = PowerType::None;

    bool operator==(const LevelOpponent&) const = default;
};

class Level {
public:
    // Run-time only, set by the bank: the world that owns the level, its 1-based place there
    // (0 for a level made at run time), and the save's completion flag.
    const World* world = nullptr;
    std::int32_t levelNumber = 0;
    bool completed = false;

    // The asset's name: its file's name without the extension ("03-first-chain").
    std::string name;
    LevelType type = LevelType::Objective;
    // Dialogue ids: played before the level starts, and when the player goes on after winning.
    std::string dialog;
    std::string endDialog;
    // Unlocked when the level is won in the campaign; empty for none.
    std::string achievementToUnlock;
    // A background's id; negative: none (the world owner's background is used).
    std::int32_t background = -1;
    // None: the level sets no objective.
    std::optional<Objective> objective;
    // Seconds; 0 or less: no limit, else the level is lost once the match time exceeds it.
    float timeLimit = 0;
    // Puzzles: the most swaps; 0 or less: unlimited.
    std::int32_t maxMoves = 0;
    GridSettings grid{1};
    // The opponent of a versus level; its power is the one both players use.
    std::optional<LevelOpponent> ai;
    // No power in this level even when the opponent has one.
    bool aiDisablePower = false;
    // A versus level is also decided by its objective.
    bool aiEnableObjectives = false;
    // True: the board's seed is the frame count at the start; false: `seed`.
    bool randomSeed = true;
    std::int32_t seed = 0;
    // 0 to 10 for generated challenges, shown when 0 or more.
    std::int32_t difficulty = -1;

    std::optional<ThrowGarbageSettings> throwGarbage;
    std::optional<ChangeColorsSettings> changeColors;
    std::optional<AddBlocksSettings> addBlocksModifier;
    std::optional<SpeedSettings> speedModifier;
    std::optional<HideBlocksSettings> hideBlocksModifier;

    // The custom level file this level was made from; none for the campaign's levels.
    std::shared_ptr<const CommunityLevel> communityLevel;

    // The board settings of a player: a shallow copy of the level's (the layout stays shared),
    // set up for the level's kind: a puzzle's garbage breaks into seeded kinds and its blocks
    // appear without the spawn animation.
    GridSettings GetGrid(int playerIndex) const;
    // The frame count at the start when the seed is random, else `seed` (even 0).
    std::int32_t GetSeed(std::int32_t frameCount) const;
    // The text key of the kind's title ("Objective_Puzzle"); empty for a value outside the kinds.
    std::string_view TextKey() const;
    // A result is a count of moves (puzzles) rather than whole seconds.
    bool CountMoves() const { return type == LevelType::Puzzle; }
    // An opponent with a power, not disabled.
    bool AllowPowers() const;
    // The opponent's power; only meaningful when AllowPowers().
    PowerType PlayersPower() const { return ai ? ai->power : PowerType::None; }
    // "1-3" for a numbered level, else its name.
    std::string ToString() const;

    // A plain objective level: a score target of 10000 on a 6 x 10 rising board without start
    // lines, in `firstWorld` (the bank's first). Custom levels and versus bouts with objectives
    // start from it.
    static Level GenerateLambdaLevel(const World* firstWorld);
};

}  // namespace Kel
