// Laying the block art out on a sheet.
#include "art/BlockSheet.h"

#include <algorithm>
#include <vector>

namespace Kel {
namespace {

// Composes one opaque picture of all looks: a strip of assembled garbage pieces on top, then a
// grid of equal panels with a row per animation and a column per distinct frame. A first pass over
// the looks finds the most rows and columns needed, which fixes the panel size before the sheet is
// created; a second pass copies the frames in. Both passes count frames with DistinctFrames, so
// the columns always fit.
constexpr int GAP = 6;
constexpr int PANEL_COLUMNS = 5;
constexpr Engine::Rgba8 BACKGROUND{40, 44, 56, 255};
constexpr Engine::Rgba8 PANEL{62, 68, 84, 255};

// Frames of an animation without repeats of the one before.
std::vector<const Engine::Sprite*> DistinctFrames(const Engine::SpriteAnimation& animation) {
    std::vector<const Engine::Sprite*> frames;
    for (const Engine::Sprite& frame : animation.frames) {
        // Only neighbours are compared, so A A B A gives A B A. Comparing rectangles is enough
        // because a look's frames share one atlas.
        if (frames.empty() || frames.back()->rect != frame.rect) {
            frames.push_back(&frame);
        }
    }
    return frames;
}

std::uint8_t Blend(std::uint8_t over, std::uint8_t under, int alpha) {
    // Adding 127 rounds to nearest; alpha 255 gives exactly over, and 0 exactly under.
    return static_cast<std::uint8_t>((over * alpha + under * (255 - alpha) + 127) / 255);
}

// Blends onto what the sheet already holds, so backgrounds must be filled first. The result is
// written as opaque.
void Blit(const Engine::Image& atlas, const Engine::Sprite& sprite, Engine::Image& sheet, int left,
          int top) {
    const int x0 = static_cast<int>(sprite.rect.x), y0 = static_cast<int>(sprite.rect.y);
    for (int y = 0; y < static_cast<int>(sprite.rect.height); ++y) {
        for (int x = 0; x < static_cast<int>(sprite.rect.width); ++x) {
            const Engine::Rgba8 over = atlas.GetPixel(x0 + x, y0 + y);
            const Engine::Rgba8 under = sheet.GetPixel(left + x, top + y);
            sheet.SetPixel(left + x, top + y,
                           {Blend(over.r, under.r, over.a), Blend(over.g, under.g, over.a),
                            Blend(over.b, under.b, over.a), 255});
        }
    }
}

}  // namespace

Engine::Image MakeBlockSheet(const BlockArt& art) {
    std::vector<const BlockLookArt*> looks;
    std::vector<const BlockKindArt*> garbage;
    for (const BlockKindArt& kind : art.Kinds()) {
        looks.push_back(&kind.single);
        if (kind.garbage) {
            looks.insert(looks.end(), {&kind.left, &kind.middle, &kind.right});
            garbage.push_back(&kind);
        }
    }
    // Added unconditionally, so looks is never empty and the division by panelColumns below cannot
    // be by zero.
    looks.push_back(&art.Hidden());

    const int cell = art.CellSize();
    const int step = cell + GAP;
    std::size_t columns = 1, rows = 1;
    for (const BlockLookArt* look : looks) {
        rows = std::max(rows, look->animations.size());
        for (const Engine::SpriteAnimation& animation : look->animations) {
            columns = std::max(columns, DistinctFrames(animation).size());
        }
    }
    // Each cell brings one gap and the last term closes the far side: three columns of 64 pixels
    // take 3 * 70 + 6 = 216.
    const int panelWidth = static_cast<int>(columns) * step + GAP;
    const int panelHeight = static_cast<int>(rows) * step + GAP;
    const int panelColumns = std::min(PANEL_COLUMNS, static_cast<int>(looks.size()));
    // Rounds up: seven looks in five columns need (7 + 4) / 5 = 2 rows.
    const int panelRows = (static_cast<int>(looks.size()) + panelColumns - 1) / panelColumns;
    // A strip on top shows each garbage kind as a piece four cells wide and as a single cell.
    const int stripHeight = garbage.empty() ? 0 : cell + 2 * GAP;
    Engine::Image sheet(panelColumns * (panelWidth + GAP) + GAP,
                        stripHeight + panelRows * (panelHeight + GAP) + GAP, BACKGROUND);

    int x = GAP;
    for (const BlockKindArt* kind : garbage) {
        for (const BlockLookArt* look : {&kind->left, &kind->middle, &kind->middle, &kind->right}) {
            Blit(art.Atlases()[static_cast<std::size_t>(look->atlas)], look->sprite, sheet, x, GAP);
            // No gap here, so the open sides of neighbouring cells meet as in a real piece.
            x += cell;
        }
        x += GAP;
        Blit(art.Atlases()[static_cast<std::size_t>(kind->single.atlas)], kind->single.sprite,
             sheet, x, GAP);
        x += cell + 3 * GAP;
    }

    for (std::size_t i = 0; i < looks.size(); ++i) {
        const BlockLookArt& look = *looks[i];
        const Engine::Image& atlas = art.Atlases()[static_cast<std::size_t>(look.atlas)];
        // Looks fill the grid row by row: with five columns, index 6 lands in column 1 of row 1,
        // counted from zero.
        const int left = GAP + static_cast<int>(i) % panelColumns * (panelWidth + GAP);
        const int top =
            stripHeight + GAP + static_cast<int>(i) / panelColumns * (panelHeight + GAP);
        sheet.FillRect(left, top, panelWidth, panelHeight, PANEL);
        for (std::size_t row = 0; row < look.animations.size(); ++row) {
            const std::vector<const Engine::Sprite*> frames = DistinctFrames(look.animations[row]);
            for (std::size_t column = 0; column < frames.size(); ++column) {
                Blit(atlas, *frames[column], sheet, left + GAP + static_cast<int>(column) * step,
                     top + GAP + static_cast<int>(row) * step);
            }
        }
    }
    return sheet;
}

}  // namespace Kel
