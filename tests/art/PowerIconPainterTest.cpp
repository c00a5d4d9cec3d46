// The powers' icons: a round badge of the power's own colour on a clear background, each with an
// emblem of its own; the kinds without a class have no icon.
#include "art/PowerIconPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace Kel {
namespace {

// Paints the six listed kinds at one size and compares a rim pixel with the colour BadgeColor
// gives. Each icon is also reduced to a mask of its near-white pixels, which stands for the emblem
// without the badge colour. The masks are measured for coverage and then compared in pairs, so two
// icons that differ in colour alone would fail.
constexpr std::array<PowerType, 6> KINDS = {PowerType::Bomb,          PowerType::TimeFreeze,
                                            PowerType::Simplificator, PowerType::GarbageBreaker,
                                            PowerType::LineHider,     PowerType::RareBlockSpawner};
constexpr int SIZE = 64;

// Pixels that are partly transparent or blended with a darker badge colour fall below the limits
// and don't count.
bool IsEmblem(Engine::Rgba8 p) {
    return p.a == 255 && p.r > 235 && p.g > 235 && p.b > 235;
}

// Goes row by row, so an index means the same pixel in each mask of the same size; the pairwise
// comparison relies on it.
std::vector<bool> EmblemMask(const Engine::Image& icon) {
    std::vector<bool> mask;
    for (int y = 0; y < icon.Height(); ++y) {
        for (int x = 0; x < icon.Width(); ++x) {
            mask.push_back(IsEmblem(icon.GetPixel(x, y)));
        }
    }
    return mask;
}

TEST(PowerIconPainterTest, EveryPowerHasABadgeOfItsColourAndAnEmblemOfItsOwn) {
    std::vector<std::vector<bool>> masks;
    for (const PowerType power : KINDS) {
        SCOPED_TRACE(static_cast<int>(power));
        const Engine::Image icon = PowerIconPainter::Paint(power, SIZE);
        ASSERT_EQ(icon.Width(), SIZE);
        ASSERT_EQ(icon.Height(), SIZE);
        EXPECT_EQ(icon.GetPixel(0, 0).a, 0) << "round, on a clear background";
        EXPECT_EQ(icon.GetPixel(SIZE - 1, SIZE - 1).a, 0);
        // Near the rim, below the middle: the badge's colour, shaded a little.
        const Engine::Rgba8 rim = icon.GetPixel(SIZE / 2, SIZE - 8);
        const Engine::Rgba8 badge = Engine::Rgba8::From(PowerIconPainter::BadgeColor(power));
        EXPECT_EQ(rim.a, 255);
        // A badge channel of 200 is expected near 170 and may lie between 130 and 210.
        EXPECT_NEAR(rim.r, badge.r * 0.85, 40);
        EXPECT_NEAR(rim.g, badge.g * 0.85, 40);
        EXPECT_NEAR(rim.b, badge.b * 0.85, 40);
        masks.push_back(EmblemMask(icon));
        const auto white = std::ranges::count(masks.back(), true);
        // Of 4096 pixels, more than 204 and fewer than 2048 must be emblem.
        EXPECT_GT(white, SIZE * SIZE / 20) << "an emblem one can see";
        EXPECT_LT(white, SIZE * SIZE / 2) << "on a badge one can see";
    }
    for (std::size_t a = 0; a < masks.size(); ++a) {
        // Starting at a + 1 compares each pair once and no icon with itself: 15 pairs for six
        // kinds.
        for (std::size_t b = a + 1; b < masks.size(); ++b) {
            int differ = 0;
            for (std::size_t i = 0; i < masks[a].size(); ++i) {
                differ += masks[a][i] != masks[b][i] ? 1 : 0;
            }
            // More than 4096 / 25 = 163 pixels have to differ, so a few changed edge pixels are
            // not enough.
            EXPECT_GT(differ, SIZE * SIZE / 25) << a << " and " << b << " look alike";
        }
    }
}

TEST(PowerIconPainterTest, NoPowerAndKindsWithoutAClassAndTinySizesHaveNoIcon) {
    // A number cast to the enum must give an empty image, just as None does.
    for (const PowerType power : {PowerType::None, PowerType::UNUSED, static_cast<PowerType>(42)}) {
        EXPECT_TRUE(PowerIconPainter::Paint(power, SIZE).IsEmpty()) << static_cast<int>(power);
    }
    EXPECT_TRUE(PowerIconPainter::Paint(PowerType::Bomb, PowerIconPainter::MIN_SIZE - 1).IsEmpty());
    EXPECT_FALSE(PowerIconPainter::Paint(PowerType::Bomb, PowerIconPainter::MIN_SIZE).IsEmpty());
}

}  // namespace
}  // namespace Kel
