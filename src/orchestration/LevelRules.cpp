// The level outcome rules, checked once per running frame: the time limit, a puzzle's cleared
// board and moves, a versus decided by objective or by a lost board, an objective met, and a
// board that does not rise left empty or stuck.
#include <algorithm>

#include "orchestration/KelGameScript.h"
#include "orchestration/MatchLevel.h"
#include "support/Log.h"

namespace Kel {

namespace {

using Type = MatchLevel::Type;

// A level without an objective counts as met here. Only ObjectiveRules can hit that case, since
// UpdateRules calls VersusRules only when an objective is set.
bool Met(const KelGameScript& game, const MatchLevel::State& state, int player) {
    const GridScript& board = game.Board(player);
    return !state.objective ||
           state.objective->Succeed(board, ObjectiveStats::Of(board, game.TimeElapsed()));
}

void PuzzleRules(KelGameScript& game, const MatchLevel& level, bool timeExceeded) {
    GridScript& board = game.Board(0);
    // Zero means the board is cleared, a negative value means it is stuck, and a positive value
    // lets play go on. A board cleared in the frame the time runs out is therefore a win, as this
    // is tested before the clock.
    const int empty = board.IsGridEmpty();
    if (empty == 0) {
        game.WinLevel(LevelEndReason::Cleared);
    } else if (empty < 0) {
        game.LoseLevel(LevelEndReason::Stuck);
    } else if (timeExceeded) {
        game.LoseLevel(LevelEndReason::TimeLimit);
    }
    const int limit = level.MaxMoves();
    const int moves = board.Moves();
    // Without a move limit the display counts moves up. With one it counts down: a limit of 5
    // after 2 moves shows 3.
    if (limit <= 0) {
        game.Display().SetMoves(0, moves);
        return;
    }
    game.Display().SetMoves(0, limit - moves);
    if (moves >= limit) {
        // Input is locked as soon as the moves are spent, but the loss waits for the board to be
        // still, so what the last move set going can still clear it. Until then this branch runs
        // again each frame.
        game.Players().front()->SetLocked(true);
        if (board.IsGridStill()) {
            game.LoseLevel(LevelEndReason::MovesUsed);
        }
    }
}

void VersusRules(KelGameScript& game, const MatchLevel::State& state, bool timeExceeded) {
    const GameMode mode = game.Settings().gameMode;
    const std::span<PlayerScript* const> players = game.Players();
    // Players are tried in seat order and the loop stops at the first who met the objective, so
    // the lowest index takes a tie.
    for (int i = 0; i < static_cast<int>(players.size()); ++i) {
        if (!Met(game, state, i)) {
            continue;
        }
        if (mode == GameMode::Versus) {
            Log::Info("Versus with level ended!", "KelGameScript");
            game.GameOverVersus(*players[static_cast<std::size_t>(i)]);
        } else if (i == 0) {
            // The level's own player, whoever plays that seat (a computer in a headless run).
            game.WinLevel(LevelEndReason::Objective);
        } else {
            game.LoseLevel(LevelEndReason::OpponentObjective);
        }
        break;
    }
    // In this mode neither a lost board nor the clock is judged here.
    if (mode == GameMode::Versus) {
        return;
    }
    // The first player's board is tested first, so if both boards are lost in the same frame the
    // level is lost.
    if (game.Board(0).IsGameOver()) {
        game.LoseLevel(LevelEndReason::GameOver);
    } else if (players.size() > 1 && game.Board(1).IsGameOver()) {
        game.WinLevel(LevelEndReason::OpponentGameOver);
    } else if (timeExceeded) {
        game.LoseLevel(LevelEndReason::TimeLimit);
    }
}

// One chain gives at most one outcome per call, and the losses come before the win: an objective
// met in the frame the time runs out still loses.
void ObjectiveRules(KelGameScript& game, const MatchLevel& level, const MatchLevel::State& state,
                    bool timeExceeded) {
    GridScript& board = game.Board(0);
    if (timeExceeded) {
        game.LoseLevel(LevelEndReason::TimeLimit);
    } else if (board.IsGameOver()) {
        // An empty or stuck board matters only when the level does not scroll; otherwise the chain
        // moves on to the objective.
        game.LoseLevel(LevelEndReason::GameOver);
    } else if (const int empty = board.IsGridEmpty(); level.NoScrolling() && empty <= 0) {
        game.LoseLevel(empty == 0 ? LevelEndReason::Emptied : LevelEndReason::Stuck);
    } else if (Met(game, state, 0)) {
        game.WinLevel(LevelEndReason::Objective);
    }
}

}  // namespace

void MatchLevel::UpdateRules(KelGameScript& game, State& state) const {
    bool timeExceeded = false;
    if (state.timeLimit > 0) {
        // The time shown stops at zero, and the limit is exceeded only strictly past it: with a
        // limit of 60, exactly 60 seconds plays on and 60.5 is over.
        game.Display().SetTime(std::max(0.0f, state.timeLimit - game.TimeElapsed()),
                               state.timeLimit);
        timeExceeded = game.TimeElapsed() > state.timeLimit;
    }
    // This comes after the clock update, so the time is shown even before the board starts. The
    // empty test must stay first because Board(0) needs a player.
    if (game.Players().empty() || !game.Board(0).IsStarted()) {
        return;
    }
    switch (GetType()) {
        case Type::Puzzle:
            PuzzleRules(game, *this, timeExceeded);
            break;
        case Type::Versus:
            if (AIEnableObjectives() && state.objective) {
                // When objectives are off or missing, the branch below leaves the clock as the
                // only rule applied here.
                VersusRules(game, state, timeExceeded);
            } else if (timeExceeded && game.Settings().gameMode != GameMode::Versus) {
                game.LoseLevel(LevelEndReason::TimeLimit);
            }
            break;
        case Type::Objective:
        case Type::Challenge:
        case Type::Survival:
            ObjectiveRules(game, *this, state, timeExceeded);
            break;
    }
}

}  // namespace Kel
