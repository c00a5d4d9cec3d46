// Frame 0 and the figures of a running match.
#include "app/verbs/MatchProgress.h"

#include <algorithm>

namespace Kel {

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
        figures.players.push_back({p->player.type == PlayerType::AI, b.Score(), b.SpeedLevel(),
                                   b.TotalCombos(), b.TotalChains(), b.HighestMultiplier(),
                                   p->player.gameOver});
    }
    return figures;
}

}  // namespace Kel
