// Copying a texture's region into a frame: the texel under each pixel's centre, mirrored when
// the region runs backwards, tinted, blended by alpha and kept within the clip and the frame.
#include "engine/sdl/SoftwareBlit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Kel::Engine {
namespace {

constexpr std::uint32_t BACKGROUND = 0xFF102030;

// A 4 x 2 texture of opaque texels numbered 1 to 8 in their blue byte, rows from the top.
struct Fixture {
    std::vector<std::uint32_t> texels;
    std::vector<std::uint32_t> frame = std::vector<std::uint32_t>(8 * 4, BACKGROUND);
    std::vector<int> columns;

    Fixture() {
        for (std::uint32_t i = 1; i <= 8; ++i) {
            texels.push_back(0xFF000000 | i);
        }
    }
    void Blit(const TexelRegion& region, const PixelArea& area,
              const PixelArea& clip = {0, 0, 8, 4}, Tint tint = {}) {
        BlitRegion({texels.data(), 4, 2, 4}, region, {frame.data(), 8, 4, 8}, area, clip, tint,
                   columns);
    }
    // The blue byte of each pixel of a frame row; 0x30 is the background's.
    std::vector<std::uint32_t> Row(int y) const {
        std::vector<std::uint32_t> row;
        for (int x = 0; x < 8; ++x) {
            row.push_back(frame[static_cast<std::size_t>(y * 8 + x)] & 0xFF);
        }
        return row;
    }
};

TEST(SoftwareBlit, EachPixelTakesTheTexelUnderItsCentre) {
    struct Case {
        const char* what;
        TexelRegion region;
        PixelArea area;
        PixelArea clip;
        std::vector<std::uint32_t> row0, row3;
    };
    const Case cases[] = {
        {"twice the size",
         {0, 0, 4, 2},
         {0, 0, 8, 4},
         {0, 0, 8, 4},
         {1, 1, 2, 2, 3, 3, 4, 4},
         {5, 5, 6, 6, 7, 7, 8, 8}},
        {"mirrored, at its size, moved",
         {4, 0, -4, 2},
         {2, 2, 4, 2},
         {0, 0, 8, 4},
         {0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30},
         {0x30, 0x30, 8, 7, 6, 5, 0x30, 0x30}},
        {"clipped and out of the frame",
         {0, 0, 4, 2},
         {-4, 0, 16, 8},
         {1, 0, 2, 4},
         {0x30, 2, 2, 0x30, 0x30, 0x30, 0x30, 0x30},
         {0x30, 2, 2, 0x30, 0x30, 0x30, 0x30, 0x30}},
        {"shrunk to half",
         {0, 0, 4, 2},
         {0, 0, 2, 4},
         {0, 0, 8, 4},
         {2, 4, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30},
         {6, 8, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.Blit(c.region, c.area, c.clip);
        EXPECT_EQ(f.Row(0), c.row0) << c.what;
        EXPECT_EQ(f.Row(3), c.row3) << c.what;
    }
}

TEST(SoftwareBlit, TranslucentAndTintedTexelsBlendOverTheFrame) {
    Fixture f;
    f.texels[0] = 0x80FF0000;  // half-transparent red
    f.texels[1] = 0x00FFFFFF;  // transparent
    f.texels[2] = 0xFFFFFFFF;  // white
    f.Blit({0, 0, 4, 1}, {0, 0, 4, 1});
    const std::uint32_t half = f.frame[0];
    EXPECT_NEAR(static_cast<int>((half >> 16) & 0xFF), (0xFF + 0x10) / 2, 1);
    EXPECT_NEAR(static_cast<int>(half & 0xFF), 0x30 / 2, 1);
    EXPECT_EQ(half >> 24, 0xFFu);  // the frame stays opaque
    EXPECT_EQ(f.frame[1], BACKGROUND);
    EXPECT_EQ(f.frame[2], 0xFFFFFFFFu);

    // Darkened to a third and half transparent: white over the background.
    f.Blit({2, 0, 1, 1}, {0, 1, 1, 1}, {0, 0, 8, 4}, {85, 85, 85, 128});
    const std::uint32_t tinted = f.frame[8];
    EXPECT_NEAR(static_cast<int>((tinted >> 16) & 0xFF), (85 + 0x10) / 2, 1);
    EXPECT_NEAR(static_cast<int>(tinted & 0xFF), (85 + 0x30) / 2, 1);
}

TEST(SoftwareBlit, ATranslucentAreaBlendsWithinTheClipAndTheFrame) {
    Fixture f;
    BlendArea({f.frame.data(), 8, 4, 8}, {-2, 1, 20, 2}, {0, 0, 6, 4}, {0xF0, 0xF0, 0xF0, 128});
    EXPECT_EQ(f.Row(0), std::vector<std::uint32_t>(8, 0x30));
    EXPECT_EQ(f.Row(3), std::vector<std::uint32_t>(8, 0x30));
    for (int y : {1, 2}) {
        const std::vector<std::uint32_t> row = f.Row(y);
        for (int x = 0; x < 8; ++x) {
            EXPECT_NEAR(static_cast<int>(row[static_cast<std::size_t>(x)]),
                        x < 6 ? (0xF0 + 0x30) / 2 : 0x30, 1)
                << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace Kel::Engine
