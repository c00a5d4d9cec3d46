// Frame 0 and the figures of a running match.
#include "app/verbs/MatchProgress.h"

#include <algorithm>

namespace Kel {

// Takes the state of a running KelGameScript as plain values. AllRunning says no for a match
// without players, because all_of alone would say yes to an empty list. Figures copies the clock
// and each board's numbers, then calls OfLevel if the match has a level and lets a won level set
// the winner.
bool MatchProgress::AllRunning(const KelGameScript& game) {
    return !game.Players().empty() && std::ranges::all_of(game.Players(), [](PlayerScript* p) {
        return p->grid->IsStarted() && !p->grid->IsPaused();
    });
}

MatchFigures MatchProgress::Figures(const KelGameScript& game, MatchFigures::Reason reason,
                                    std::int64_t ticks, int winner) {
    MatchFigures figures;
    figures.reason = reason;
    figures.ticks = ticks;
    figures.timeElapsed = game.TimeElapsed();
    figures.winner = winner;
    for (PlayerScript* p : game.Players()) {
        const GridScript& b = *p->grid;
        // The values go in by position, so their order has to match the fields of the player's
        // figures.
        figures.players.push_back({p->player.type == PlayerType::AI, b.Score(), b.SpeedLevel(),
                                   b.TotalCombos(), b.TotalChains(), b.HighestMultiplier(),
                                   p->player.gameOver});
    }
    if (game.Level() != nullptr) {
        figures.level = OfLevel(game);
        // A level won is the first player's win, decided before its ending has played.
        if (game.LevelEnded() && game.LevelEnded()->won) {
            figures.winner = 0;
        }
    }
    return figures;
}

// Needs a match with a level: with players present, game.Level() is followed below without a null
// check. Figures tests it before calling.
LevelFigures MatchProgress::OfLevel(const KelGameScript& game) {
    LevelFigures figures;
    if (const auto& end = game.LevelEnded()) {
        figures.result = end->won ? "won" : "lost";
        figures.reason = std::string(LevelEndReasonName(end->reason));
    }
    // Objective and moves are read from board 0, so without players only the outcome is filled in.
    if (game.Players().empty()) {
        return figures;
    }
    const GridScript& board = game.Board(0);
    if (const std::optional<Objective>& objective = game.LevelState().objective) {
        for (const TargetProgress& t :
             objective->Progress(board, ObjectiveStats::Of(board, game.TimeElapsed()))) {
            figures.objective.push_back(
                {std::string(ObjectiveStatTypeName(t.type)), t.goal, t.value, t.met});
        }
    }
    if (game.Level()->CountMoves()) {
        figures.moves = board.Moves();
        // A negative maximum is reported as 0.
        figures.maxMoves = std::max(0, game.Level()->MaxMoves());
    }
    return figures;
}

}  // namespace Kel
