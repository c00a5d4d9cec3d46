// The cursor art: a frame line along the cells' edge, the blocks left visible inside it, a glow
// around it that changes over the pulse, and sprites that sit on the cursor's first cell.
#include <gtest/gtest.h>

#include "art/CursorArt.h"

namespace Kel {
namespace {

constexpr int CELL = 32;

class CursorArtTest : public ::testing::Test {
protected:
    CursorArtTest() { art.SetTexture({7, art.Atlas().Width(), art.Atlas().Height()}); }

    // A pixel of a frame of a look, from the frame's top-left corner.
    Engine::Rgba8 Pixel(const CursorArt::Look& look, int frame, int x, int y) const {
        const Engine::Sprite& s = look.pulse.frames.at(static_cast<std::size_t>(frame));
        return art.Atlas().GetPixel(static_cast<int>(s.rect.x) + x, static_cast<int>(s.rect.y) + y);
    }

    CursorArt art = CursorArt::Generate(CELL);
};

TEST_F(CursorArtTest, EachLookFramesItsCellsAndLeavesTheirInsideClear) {
    const struct {
        const char* name;
        const CursorArt::Look& look;
        int cells;
    } cases[] = {{"pad", art.Pad(), 2}, {"touch", art.Touch(), 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Engine::Sprite& sprite = c.look.sprite;
        ASSERT_TRUE(sprite.IsValid());
        const int margin = static_cast<int>((sprite.rect.height - CELL) / 2);
        EXPECT_GT(margin, 0);
        EXPECT_FLOAT_EQ(sprite.rect.width, static_cast<float>(c.cells * CELL + 2 * margin));
        // One world unit per cell; the pivot on the first cell's centre.
        EXPECT_FLOAT_EQ(sprite.Size().y - 2.0f * margin / CELL, 1.0f);
        EXPECT_FLOAT_EQ(sprite.pivot.x * sprite.rect.width, margin + CELL / 2.0f);
        const int middleY = margin + CELL / 2;
        // The line, opaque and bright, just inside the left edge of the cells.
        const Engine::Rgba8 line = Pixel(c.look, 0, margin + 1, middleY);
        EXPECT_EQ(line.a, 255);
        EXPECT_GT(line.r, 200);
        // The middle of the first cell shows the block.
        EXPECT_EQ(Pixel(c.look, 0, margin + CELL / 2, middleY).a, 0);
        // The glow outside the line, fading out before the sprite's edge.
        EXPECT_GT(Pixel(c.look, 0, margin / 2, middleY).a, 0);
        EXPECT_EQ(Pixel(c.look, 0, 0, middleY).a, 0);
    }
}

TEST_F(CursorArtTest, TheGlowPulsesInALoop) {
    const CursorArt::Look& look = art.Pad();
    ASSERT_EQ(look.pulse.frames.size(), static_cast<std::size_t>(CursorArt::PULSE_FRAMES));
    EXPECT_TRUE(look.pulse.loop);
    const int margin = static_cast<int>((look.sprite.rect.height - CELL) / 2);
    const auto glowAt = [&](int frame) {
        return Pixel(look, frame, margin / 2, margin + CELL / 2).a;
    };
    // Faintest at the start, brightest half way, back down towards the end.
    EXPECT_LT(glowAt(0), glowAt(CursorArt::PULSE_FRAMES / 2));
    EXPECT_LT(glowAt(CursorArt::PULSE_FRAMES - 1), glowAt(CursorArt::PULSE_FRAMES / 2));
}

TEST(CursorArtSizeTest, ATinyCellSizeStillMakesAFrame) {
    const CursorArt art = CursorArt::Generate(0);
    EXPECT_GE(art.CellSize(), 8);
    EXPECT_FALSE(art.Atlas().IsEmpty());
}

}  // namespace
}  // namespace Kel
