// The icon: four blocks of four colours in a square, on a transparent background, at any size an
// icon theme asks for.
#include "art/GameIcon.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace Kel {
namespace {

TEST(GameIconTest, FourDifferentBlocksFillTheSquareOnAClearBackground) {
    for (const int size : {GameIcon::MIN_SIZE, 17, 48, 256}) {
        SCOPED_TRACE(size);
        const Engine::Image icon = GameIcon::Draw(size);
        ASSERT_EQ(icon.Width(), size);
        ASSERT_EQ(icon.Height(), size);
        // Each quarter is mostly its block, in a colour of its own; the corners are rounded off.
        const int half = size / 2;
        std::set<std::tuple<int, int, int>> colours;
        for (const auto& [left, top] :
             {std::pair{0, 0}, std::pair{half, 0}, std::pair{0, half}, std::pair{half, half}}) {
            int opaque = 0;
            int r = 0, g = 0, b = 0;
            for (int y = top; y < top + half; ++y) {
                for (int x = left; x < left + half; ++x) {
                    const Engine::Rgba8 pixel = icon.GetPixel(x, y);
                    if (pixel.a == 255) {
                        ++opaque;
                        r += pixel.r, g += pixel.g, b += pixel.b;
                    }
                }
            }
            EXPECT_GT(opaque, half * half / 2);
            EXPECT_LT(icon.GetPixel(left, top).a, 255);
            colours.insert({r / opaque / 32, g / opaque / 32, b / opaque / 32});
        }
        EXPECT_EQ(colours.size(), 4u);
    }
}

TEST(GameIconTest, TooSmallAnIconIsEmpty) {
    EXPECT_TRUE(GameIcon::Draw(GameIcon::MIN_SIZE - 1).IsEmpty());
    EXPECT_TRUE(GameIcon::Draw(-3).IsEmpty());
}

}  // namespace
}  // namespace Kel
