// What a headless match is made of, before it becomes the game's settings: the mode and its
// options, the seed and each player's board. Sim arguments, scenario files and replays all read
// into this one description, and replays write it back out.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/GridSettings.h"
#include "levels/Level.h"
#include "match/PowerType.h"
#include "orchestration/GameMode.h"
#include "orchestration/GameSettings.h"
#include "orchestration/GarbagesType.h"

namespace Kel {

struct PlayerSetup {
    bool isAI = false;
    // The difficulty preset's display name; empty: the opponent's defaults.
    std::string difficulty;
    PowerType power = PowerType::None;
    // The power gauge's charge once the match is built (1 is full); none: the match's own start.
    std::optional<float> powerCharge;
    // The layout is kept as kind ids (rows from the top, columns from the left, 0 or less empty)
    // so that it can be written back; the runner turns it into the board's layout. `preview`
    // lists the preview rows under the field the same way, the row next to the field first.
    GridSettings board;
    std::vector<std::vector<int>> blocks;
    std::vector<std::vector<int>> preview;
};

struct MatchSetup {
    // The most boards a match shows.
    static constexpr int MAX_PLAYERS = 4;

    GameMode mode = GameMode::ScoreAttack;
    std::int32_t seed = 1;
    float timeAttackLimit = static_cast<float>(GameSettings::TIME_ATTACK_SHORT_DURATION);
    GarbagesType garbagesType = GarbagesType::Normal;
    bool disableChains = false;
    std::vector<PlayerSetup> players;
    // The level the match plays (its players are the ones above); none in the modes without.
    std::shared_ptr<const Level> level;
    // How it was named: "1-3", a file's path, "scenario" for a record written inline.
    std::string levelSource;

    // A local player on a level-1 board whose blocks appear without the spawn animation.
    static PlayerSetup DefaultPlayer();
};

}  // namespace Kel
