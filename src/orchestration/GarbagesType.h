// How much garbage combos send to the opponents in a match of several players.
#pragma once

#include <cstdint>

namespace Kel {

enum class GarbagesType : std::int32_t {
    Normal = 0,
    Low = 1,
    None = 2,
};

}  // namespace Kel
