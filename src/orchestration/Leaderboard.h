// The leaderboards a single-player score is posted to. The member names are the platform's
// leaderboard identifiers.
#pragma once

#include <cstdint>

namespace Kel {

enum class Leaderboard : std::int32_t {
    None = 0,
    ScoreAttack = 1,
    TimeAttackShort = 2,
    TimeAttackLong = 3,
};

}  // namespace Kel
