// Columns beside the board when they fit, else a strip above it; boxes stacked or flowed in order.
#include "ui/HudLayout.h"

#include <algorithm>

namespace Kel {

namespace {

// The board's size in canvas units when it fits the area.
Vec2 FittedBoard(Vec2 area, Vec2 cells) {
    const float cell =
        std::min(area.x / cells.x, area.y / (cells.y * (1 + HudLayout::BOARD_MARGIN)));
    return cells * std::max(cell, 0.0f);
}

// Stacks one side's boxes down a column; a box that would pass the zone's bottom is dropped,
// and so is every box after it on that side.
void StackColumn(std::span<const HudLayout::Box> boxes, HudLayout::Side side, float x,
                 bool alignRight, float top, float bottom, HudLayout::Result& result) {
    float y = top;
    bool full = false;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const HudLayout::Box& box = boxes[i];
        if (box.side != side) {
            continue;
        }
        full = full || y + box.size.y > bottom;
        if (full) {
            continue;
        }
        result.positions[i] = Vec2{alignRight ? x - box.size.x : x, y};
        y += box.size.y + HudLayout::GAP;
    }
}

}  // namespace

HudLayout::Result HudLayout::Arrange(const Zone& zone, std::span<const Box> boxes) {
    Result result;
    result.scale = zone.screenHeight > 0 ? zone.screenHeight / REFERENCE_HEIGHT : 1.0f;
    result.size = zone.pixels / result.scale;
    result.positions.assign(boxes.size(), std::nullopt);
    for (const Box& box : boxes) {
        result.sizes.push_back(box.size);
    }
    const Vec2 size = result.size;
    if (size.x <= 0 || size.y <= 0) {
        return result;
    }

    const Vec2 whole = FittedBoard(size, zone.boardCells);
    const float framed = whole.x * (1 + BOARD_MARGIN);
    const float column = COLUMN_WIDTH + 2 * MARGIN;
    const float top = MARGIN + zone.topClearance;
    const float bottom = size.y - MARGIN;
    // The board stays clear of the match's buttons too.
    const float belowButtons = std::max(size.y - zone.topClearance, 0.0f) / size.y;
    if ((size.x - framed) / 2 >= column) {
        result.placement = Placement::Beside;
        result.boardArea = {0, 0, 1, belowButtons};
        StackColumn(boxes, Side::Left, MARGIN, false, top, bottom, result);
        StackColumn(boxes, Side::Right, size.x - MARGIN, true, top, bottom, result);
        return result;
    }
    if (size.x - framed >= column) {
        // Every box in one column by the screen's edge; the board keeps the rest.
        result.placement = Placement::Aside;
        const float share = column / size.x;
        const bool left = zone.outer == Side::Left;
        result.boardArea = {left ? share : 0, 0, 1 - share, belowButtons};
        std::vector<Box> oneSide(boxes.begin(), boxes.end());
        for (Box& box : oneSide) {
            box.side = zone.outer;
        }
        StackColumn(oneSide, zone.outer, left ? MARGIN : size.x - MARGIN, !left, top, bottom,
                    result);
        return result;
    }

    result.placement = Placement::Above;
    const float strip =
        top + static_cast<float>(STRIP_ROWS) * (STRIP_ROW_HEIGHT + GAP) - GAP + MARGIN;
    result.boardArea = {0, 0, 1, std::max(size.y - strip, 0.0f) / size.y};
    // Rows of equal height filled left to right in order; a box that fits in no row left is
    // dropped, and the boxes after it still try.
    const float half = (size.x - 2 * MARGIN - GAP) / 2;
    float x = MARGIN;
    int row = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        Vec2& box = result.sizes[i];
        if (half >= NARROWEST_BOX) {
            box.x = std::min(box.x, half);
        }
        if (box.x > size.x - 2 * MARGIN || box.y > STRIP_ROW_HEIGHT) {
            continue;
        }
        if (x + box.x > size.x - MARGIN) {
            if (row + 1 >= STRIP_ROWS) {
                continue;
            }
            ++row;
            x = MARGIN;
        }
        result.positions[i] = Vec2{x, top + static_cast<float>(row) * (STRIP_ROW_HEIGHT + GAP)};
        x += box.x + GAP;
    }
    return result;
}

}  // namespace Kel
