// Drawing the game's icon.
#include "art/GameIcon.h"

#include "art/BlockPainter.h"

namespace Kel {

namespace {

// Four of the shipped kinds as the default palette shows them.
const std::array<BlockArtDescription, 4> KINDS = {{
    {"Blue", Color::FromRgb(0x3D73C1), "circle", false},
    {"Yellow", Color::FromRgb(0xFAD90B), "star", false},
    {"Pink", Color::FromRgb(0xFF5EA4), "heart", false},
    {"Green", Color::FromRgb(0x2EC44A), "triangle", false},
}};

}  // namespace

Engine::Image GameIcon::Draw(int size) {
    if (size < MIN_SIZE) {
        return {};
    }
    Engine::Image icon(size, size);
    // Two cells a row; an odd pixel is left as a transparent margin on the right and bottom.
    const int cell = size / 2;
    BlockPose happy;
    happy.eyes = BlockEyes::Happy;
    happy.mouth = BlockMouth::Grin;
    for (int i = 0; i < 4; ++i) {
        const BlockPainter painter(KINDS[static_cast<std::size_t>(i)], BlockPart::Single, cell);
        const int column = i % 2;
        painter.Paint(column == 1 ? happy : BlockPose{}, icon, column * cell, (i / 2) * cell);
    }
    return icon;
}

}  // namespace Kel
