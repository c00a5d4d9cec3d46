// A board backdrop: shared, read-only content that levels, worlds and the score modes refer to
// by id. The level code only stores and passes it on; the presentation draws it.
#pragma once

#include <cstdint>
#include <string>

#include "support/Math.h"

namespace Kel {

class Background {
public:
    // Unique among the bank's backgrounds; what level files name.
    std::int32_t id = 0;
    // The theme it belongs to ("meadow"), which the presentation draws it from.
    std::string name;
    Color mainColor;
    // Named pictures, resolved by the presentation.
    std::string uiBgAsset;
    std::string sprite;

    std::string ToString() const { return name; }
};

}  // namespace Kel
