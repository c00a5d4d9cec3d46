// What the grid driver reads of the player who owns its board: a copy of the player record's few
// fields it needs, filled by the match controller (the record itself lives a layer above).
#pragma once

#include <cstdint>
#include <string>

#include "match/PowerType.h"

namespace Kel {

struct GridOwnerInfo {
    // Mirrors the player record's type: only local humans hear the speed-up sounds.
    enum class Type : std::int32_t { Local = 0, AI = 1 };

    std::int32_t index = 0;
    Type type = Type::Local;
    // The player's text form, for log messages ("(0)Ann (Local)").
    std::string text;
    PowerType power = PowerType::None;
    // The board's last score, kept in step by the driver as the player record's copy.
    std::int64_t score = 0;
    // What the board's display calls its player ("Ann", "P2", "CPU Hard").
    std::string label;
};

}  // namespace Kel
