// The powers a player can carry; None means no power. Stored as its number in saves and settings.
#pragma once

#include <cstdint>

namespace Kel {

enum class PowerType : std::int32_t {
    None = 0,
    Bomb = 1,
    TimeFreeze = 2,
    Simplificator = 3,
    GarbageBreaker = 4,
    UNUSED = 5,
    LineHider = 6,
    RareBlockSpawner = 7,
};

}  // namespace Kel
