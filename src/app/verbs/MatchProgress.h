// Reading a running match the way every run of it must agree on: whether all of its boards play
// (the start of frame 0), and the figures it stands at, so a window run and its headless replay
// compare the same values.
#pragma once

#include <cstdint>

#include "app/verbs/MatchFigures.h"
#include "orchestration/KelGameScript.h"

namespace Kel {

class MatchProgress {
public:
    // Every board has started and none is paused.
    static bool AllRunning(const KelGameScript& game);

    // The match's figures after `ticks` ticks of the app; winner -1 for none.
    static MatchFigures Figures(const KelGameScript& game, MatchFigures::Reason reason,
                                std::int64_t ticks, int winner);
    // The level's outcome so far and the first player's objective progress.
    static LevelFigures OfLevel(const KelGameScript& game);
};

}  // namespace Kel
