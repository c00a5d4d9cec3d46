// Why a level was won or lost, as the command line and the tests name it.
#pragma once

#include <string_view>

namespace Kel {

enum class LevelEndReason {
    // The first player met the objective.
    Objective,
    // The computer opponent met it first.
    OpponentObjective,
    TimeLimit,
    // The first player's board lost.
    GameOver,
    // The opponent's board lost.
    OpponentGameOver,
    // A puzzle's board was cleared.
    Cleared,
    // A board that does not rise was emptied with the objective unmet.
    Emptied,
    // No combo is left on a board that does not rise.
    Stuck,
    // A puzzle's moves ran out with blocks left.
    MovesUsed,
    // Ended from outside the rules (a panel, a test).
    Ended,
};

constexpr std::string_view LevelEndReasonName(LevelEndReason reason) {
    switch (reason) {
        case LevelEndReason::Objective:
            return "objective";
        case LevelEndReason::OpponentObjective:
            return "opponentObjective";
        case LevelEndReason::TimeLimit:
            return "timeLimit";
        case LevelEndReason::GameOver:
            return "gameOver";
        case LevelEndReason::OpponentGameOver:
            return "opponentGameOver";
        case LevelEndReason::Cleared:
            return "cleared";
        case LevelEndReason::Emptied:
            return "emptied";
        case LevelEndReason::Stuck:
            return "stuck";
        case LevelEndReason::MovesUsed:
            return "movesUsed";
        case LevelEndReason::Ended:
            break;
    }
    return "ended";
}

}  // namespace Kel
