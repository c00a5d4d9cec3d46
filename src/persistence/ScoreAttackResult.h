// The score attack's record in the save.
#pragma once

#include <cstdint>

namespace Kel {

struct ScoreAttackResult {
    // The highest speed level a score attack match has ended on.
    std::int32_t maxSpeedLevel = 1;

    bool operator==(const ScoreAttackResult&) const = default;
};

}  // namespace Kel
