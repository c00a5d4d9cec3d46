// The pace a block view sets for its block: its slide and fall speeds, and the removal and
// conversion timelines whose ends the board waits for. Plain numbers, so that whatever replays the
// board's rules without views (the puzzle solver) keeps the same pace.
#pragma once

#include "support/Math.h"

namespace Kel {

struct BlockTimeline {
    static constexpr Vec2 DefaultMovingSpeed{12.0f, 12.5f};

    // Removal timeline (seconds from the request, entry n of a combo of count entries): a wait of
    // REMOVE_SQUASH_AT, then REMOVE_SQUASH_HOLD + REMOVE_STAGGER n until the explosion, then
    // REMOVE_EXPLODE_HOLD, then REMOVE_STAGGER (count - n) until the cell is empty.
    static constexpr float REMOVE_SQUASH_AT = 0.5f;
    static constexpr float REMOVE_SQUASH_HOLD = 0.35f;
    static constexpr float REMOVE_STAGGER = 0.1f;
    static constexpr float REMOVE_EXPLODE_HOLD = 0.1f;
    // Conversion: the cell pulses for CONVERT_BASE + CONVERT_STAGGER n before it takes its kind.
    static constexpr float CONVERT_BASE = 1.0f;
    static constexpr float CONVERT_STAGGER = 0.15f;
};

}  // namespace Kel
