// A puzzle level as the solver takes it: the rules of its board and its layout, or why it cannot
// be solved ahead of play. So is a level whose board does not rise and whose objective asks for
// combos and chains only (a challenge): its targets come with it, and the time is left out.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "board/BlockDefinition.h"
#include "levels/Level.h"
#include "levels/PuzzleBoard.h"
#include "levels/PuzzleRules.h"

namespace Kel {

struct PuzzleLevel {
    // A puzzle without a move limit is searched this deep unless told otherwise.
    static constexpr int DEFAULT_MAX_MOVES = 10;

    // Why the level cannot be solved (not a puzzle, or its garbage breaks into kinds nobody can
    // foresee); empty when it can.
    std::string error;
    PuzzleRules rules;
    // The field as the level lays it out, before the start settles it.
    PuzzleBoard layout;
    // The level's limit; 0 or less: none.
    int maxMoves = 0;
    // A challenge's targets, counted from the start of the match; none for a puzzle.
    std::optional<ComboTally> targets;

    // kinds: every kind, normal and garbage, in the block bank's catalogue order.
    static PuzzleLevel Of(const Level& level, std::span<const BlockDefinition* const> kinds);
};

}  // namespace Kel
