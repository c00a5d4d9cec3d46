// Where a player's display goes inside the player's zone: the board as tall as the zone allows,
// and the display's boxes (panels, gauges, buttons) in two columns beside it when the zone is
// wide enough, else in one column on the zone's outer side, else in a strip above the board. Text
// keeps one size on a screen whatever the zones (it follows the screen's height), so nothing
// shrinks below readable: boxes that find no room are dropped instead, the last ones first.
//
// Canvas units: one is `scale` screen pixels; box positions are their top-left corners, measured
// from the zone's top-left corner, x right and y down.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "support/Math.h"

namespace Kel {

class HudLayout {
public:
    // The screen height the display's sizes are made for.
    static constexpr float REFERENCE_HEIGHT = 1080.0f;
    static constexpr float MARGIN = 16.0f;
    static constexpr float GAP = 12.0f;
    // A column beside the board is this wide; the strip above it holds this many rows of boxes
    // of this height.
    static constexpr float COLUMN_WIDTH = 260.0f;
    static constexpr int STRIP_ROWS = 2;
    // In the strip, boxes narrow to share a row two by two while that leaves them this wide.
    static constexpr float NARROWEST_BOX = 170.0f;
    static constexpr float STRIP_ROW_HEIGHT = 100.0f;
    // The board's frame keeps this share of its height free around it.
    static constexpr float BOARD_MARGIN = 0.08f;

    enum class Placement { Beside, Aside, Above };
    enum class Side { Left, Right };

    struct Box {
        Vec2 size;
        // Its column beside the board.
        Side side = Side::Left;
    };

    struct Zone {
        // The zone's size in screen pixels.
        Vec2 pixels;
        float screenHeight = REFERENCE_HEIGHT;
        // The board's columns, and its rows with the preview rows.
        Vec2 boardCells{6, 12};
        // Canvas units kept free at the zone's top (the match's buttons).
        float topClearance = 0;
        // The side of the zone nearer the screen's edge, for a single column.
        Side outer = Side::Left;
    };

    struct Result {
        Placement placement = Placement::Beside;
        // Screen pixels per canvas unit.
        float scale = 1;
        // The zone in canvas units.
        Vec2 size;
        // The part of the zone the board is framed in, as fractions of it (x, y from its
        // bottom-left corner, width, height).
        Rect boardArea{0, 0, 1, 1};
        // One per box, in the order given; none for a box that found no room.
        std::vector<std::optional<Vec2>> positions;
        // The size each box takes: its own, or narrower to share a row of the strip.
        std::vector<Vec2> sizes;
    };

    static Result Arrange(const Zone& zone, std::span<const Box> boxes);
    // The board's part of the zone alone (it does not depend on the boxes).
    static Rect BoardArea(const Zone& zone) { return Arrange(zone, {}).boardArea; }
};

}  // namespace Kel
