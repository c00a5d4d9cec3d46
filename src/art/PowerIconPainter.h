// The powers' icons, drawn in code like the blocks: a round badge in the power's colour with a
// white emblem of what it does (a bomb, a snowflake, a block struck out, a hammer, a shut eye,
// blocks falling). The gauge of a board and the versus lobby show them.
#pragma once

#include "engine/render/Image.h"
#include "match/PowerType.h"
#include "support/Math.h"

namespace Kel {

class PowerIconPainter {
public:
    static constexpr int MIN_SIZE = 8;

    // The badge's colour; grey for None and the kinds outside the table.
    static Color BadgeColor(PowerType power);
    // A size by size icon on a transparent background; empty below MIN_SIZE, and for None and
    // the kinds outside the table, which have no icon.
    static Engine::Image Paint(PowerType power, int size);
};

}  // namespace Kel
