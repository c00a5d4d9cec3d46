// Where a panel of the versus lobby stands: empty, or walking through its choices to ready.
#pragma once

#include <cstdint>

namespace Kel {

enum class VersusState : std::int32_t {
    Empty = 0,
    Character = 1,
    Power = 2,
    Speed = 3,
    Difficulty = 4,
    Ready = 5,
};

}  // namespace Kel
