// Copying a texture's region into a frame: the texel under each pixel's centre, mirrored when
// the region runs backwards, tinted, blended by alpha and kept within the clip and the frame.
// Filling a triangle: the pixels whose centres it covers, each pixel of a shared edge once.
#include "engine/sdl/SoftwareBlit.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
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

    // Tinted opaque texels, each channel times the tint's: grey, grey and half transparent, in a
    // colour.
    f.texels[3] = 0xFFC08040;
    const Tint tints[] = {{77, 77, 77, 255}, {85, 85, 85, 128}, {200, 100, 50, 255}};
    for (const Tint tint : tints) {
        f.frame[8] = BACKGROUND;
        f.Blit({3, 0, 1, 1}, {0, 1, 1, 1}, {0, 0, 8, 4}, tint);
        const int channels[][3] = {
            {0xC0, tint.r, 0x10}, {0x80, tint.g, 0x20}, {0x40, tint.b, 0x30}};
        for (int k = 0; k < 3; ++k) {
            const auto [texel, factor, background] = channels[k];
            const int tinted = texel * factor / 255;
            const int expected = (tinted * tint.a + background * (255 - tint.a)) / 255;
            EXPECT_NEAR(static_cast<int>((f.frame[8] >> (16 - 8 * k)) & 0xFF), expected, 1)
                << "channel " << k << " of tint " << int{tint.r} << "," << int{tint.g};
        }
    }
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

// The same translucent orange drawn each way, into a frame with alpha and one without.
TEST(SoftwareBlit, AFrameWithoutAlphaTakesTheSameColours) {
    using Draw = void (*)(const PixelRows<std::uint32_t>&);
    const Draw draws[] = {
        [](const PixelRows<std::uint32_t>& frame) {
            std::vector<int> columns;
            const std::uint32_t texels[] = {0x90E04020};
            BlitRegion({texels, 1, 1, 1}, {0, 0, 1, 1}, frame, {0, 0, 8, 4}, {0, 0, 8, 4}, {},
                       columns);
        },
        [](const PixelRows<std::uint32_t>& frame) {
            BlendArea(frame, {0, 0, 8, 4}, {0, 0, 8, 4}, {0xE0, 0x40, 0x20, 0x90});
        },
        [](const PixelRows<std::uint32_t>& frame) {
            FillTriangle(frame, {0, 0}, {16, 0}, {0, 8}, {0, 0, 8, 4}, {0xE0, 0x40, 0x20, 0x90});
        },
    };
    for (std::size_t i = 0; i < std::size(draws); ++i) {
        std::vector<std::uint32_t> argb(8 * 4, BACKGROUND), xrgb(8 * 4, BACKGROUND & 0xFFFFFF);
        draws[i]({argb.data(), 8, 4, 8, true});
        draws[i]({xrgb.data(), 8, 4, 8, false});
        EXPECT_EQ(argb[0] >> 24, 0xFFu) << i;  // blending over an opaque frame keeps it opaque
        EXPECT_NE(argb[0], BACKGROUND) << i;
        EXPECT_EQ(argb[0] & 0xFFFFFF, xrgb[0] & 0xFFFFFF) << i;
    }
}

// A 24 x 16 black frame for triangles, and what covers its pixels.
struct Canvas {
    static constexpr int W = 24, H = 16;
    std::vector<std::uint32_t> frame = std::vector<std::uint32_t>(W * H, 0xFF000000);

    PixelRows<std::uint32_t> Rows() { return {frame.data(), W, H, W}; }
    bool Fill(std::array<Vec2, 3> t, Tint colour, const PixelArea& clip = {0, 0, W, H}) {
        return FillTriangle(Rows(), t[0], t[1], t[2], clip, colour);
    }
    std::uint32_t Red(int x, int y) const {
        return (frame[static_cast<std::size_t>(y * W + x)] >> 16) & 0xFF;
    }
};

// Where the centre of pixel (x, y) lies from the triangle, in pixels: positive inside, negative
// outside, the distance to the nearest edge's line.
double Inside(const std::array<Vec2, 3>& t, int x, int y) {
    double area = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const Vec2 p = t[i], q = t[(i + 1) % 3];
        area += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    double nearest = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < 3; ++i) {
        const Vec2 p = t[i], q = t[(i + 1) % 3];
        const double dx = q.x - p.x, dy = q.y - p.y;
        const double e = dx * (y + 0.5 - p.y) - dy * (x + 0.5 - p.x);
        nearest = std::min(nearest, (area > 0 ? e : -e) / std::hypot(dx, dy));
    }
    return nearest;
}

TEST(SoftwareBlit, ATriangleFillsThePixelsWhoseCentresItCovers) {
    const std::array<Vec2, 3> triangles[] = {
        {{{2.3f, 1.7f}, {20.9f, 4.2f}, {7.6f, 14.4f}}},     // one way round
        {{{2.3f, 1.7f}, {7.6f, 14.4f}, {20.9f, 4.2f}}},     // the other
        {{{11.0f, -3.0f}, {30.0f, 9.5f}, {4.25f, 20.0f}}},  // beyond the frame
        {{{5.1f, 5.1f}, {6.9f, 5.3f}, {5.8f, 6.95f}}},      // a particle's few pixels
        {{{0.2f, 8.0f}, {23.8f, 8.6f}, {12.0f, 9.4f}}},     // a sliver
    };
    for (const auto& t : triangles) {
        Canvas c;
        ASSERT_TRUE(c.Fill(t, {255, 255, 255, 255}));
        int covered = 0;
        for (int y = 0; y < Canvas::H; ++y) {
            for (int x = 0; x < Canvas::W; ++x) {
                const double inside = Inside(t, x, y);
                covered += c.Red(x, y) == 255;
                if (std::abs(inside) > 1.0 / 128) {  // beyond the corners' rounding
                    EXPECT_EQ(c.Red(x, y), inside > 0 ? 255u : 0u)
                        << "pixel " << x << "," << y << " of " << t[0].x << "," << t[0].y;
                }
            }
        }
        EXPECT_GT(covered, 0) << t[0].x << "," << t[0].y;
    }
}

TEST(SoftwareBlit, TrianglesSharingEdgesCoverEachPixelOnce) {
    // Edges through pixel centres and along pixel edges, where a rule must pick one side: a
    // square split along its diagonal, a fan of six around a centre, a square of four.
    const Vec2 o{12.5f, 8.5f};
    const std::vector<std::vector<std::array<Vec2, 3>>> meshes = {
        {{{{2, 2}, {10, 2}, {10, 10}}}, {{{2, 2}, {10, 10}, {2, 10}}}},
        {{{o, {18.5f, 8.5f}, {15.5f, 13.5f}}},
         {{o, {15.5f, 13.5f}, {9.5f, 13.5f}}},
         {{o, {9.5f, 13.5f}, {6.5f, 8.5f}}},
         {{o, {6.5f, 8.5f}, {9.5f, 3.5f}}},
         {{o, {9.5f, 3.5f}, {15.5f, 3.5f}}},
         {{o, {15.5f, 3.5f}, {18.5f, 8.5f}}}},
        {{{{12, 8}, {4, 0}, {20, 0}}},
         {{{12, 8}, {20, 0}, {20, 16}}},
         {{{12, 8}, {20, 16}, {4, 16}}},
         {{{12, 8}, {4, 16}, {4, 0}}}},
    };
    const std::size_t counts[] = {64, 0, 256};
    for (std::size_t m = 0; m < meshes.size(); ++m) {
        Canvas c;
        for (const auto& t : meshes[m]) {
            c.Fill(t, {255, 255, 255, 128});
        }
        std::size_t covered = 0;
        for (int y = 0; y < Canvas::H; ++y) {
            for (int x = 0; x < Canvas::W; ++x) {
                const std::uint32_t red = c.Red(x, y);
                EXPECT_TRUE(red == 0 || red == 128) << "mesh " << m << " at " << x << "," << y;
                covered += red != 0;
            }
        }
        if (counts[m] != 0) {
            EXPECT_EQ(covered, counts[m]) << "mesh " << m;
        }
    }
}

TEST(SoftwareBlit, ATriangleKeepsToTheClipAndRefusesCornersItCannotTake) {
    Canvas clipped;
    ASSERT_TRUE(clipped.Fill({{{-10, -10}, {40, -10}, {-10, 40}}}, {255, 0, 0, 255}, {3, 2, 5, 4}));
    for (int y = 0; y < Canvas::H; ++y) {
        for (int x = 0; x < Canvas::W; ++x) {
            const bool inClip = x >= 3 && x < 8 && y >= 2 && y < 6;
            EXPECT_EQ(clipped.Red(x, y), inClip ? 255u : 0u) << x << "," << y;
        }
    }

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::array<Vec2, 3> refused[] = {
        {{{0, 0}, {2 * FILL_LIMIT, 0}, {0, 8}}},
        {{{0, 0}, {8, 0}, {nan, 8}}},
    };
    for (const auto& t : refused) {
        Canvas c;
        EXPECT_FALSE(c.Fill(t, {255, 255, 255, 255}));
        EXPECT_EQ(c.frame, Canvas().frame);
    }
    Canvas flat;
    EXPECT_TRUE(flat.Fill({{{1, 1}, {5, 5}, {9, 9}}}, {255, 255, 255, 255}));  // no area
    EXPECT_EQ(flat.frame, Canvas().frame);

    // Translucent: blended as a translucent rectangle is.
    Canvas triangle, area;
    triangle.Fill({{{0, 0}, {24, 0}, {0, 16}}}, {200, 100, 50, 90});
    BlendArea(area.Rows(), {0, 0, 1, 1}, {0, 0, Canvas::W, Canvas::H}, {200, 100, 50, 90});
    EXPECT_EQ(triangle.frame[0], area.frame[0]);
}

}  // namespace
}  // namespace Kel::Engine
