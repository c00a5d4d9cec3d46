// The campaign map's art: a planet of its own for every world's theme, lit and outlined on a
// clear background, the ring only where the look has one, and the ship and markers cut out.
#include "art/PlanetPainter.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "art/CampaignMapArt.h"

namespace Kel {
namespace {

constexpr int SIZE = 96;

std::string Pixels(const Engine::Image& image) {
    return {reinterpret_cast<const char*>(image.Data()),
            static_cast<std::size_t>(image.Stride() * image.Height())};
}

float Brightness(Engine::Rgba8 p) {
    return (static_cast<float>(p.r) + static_cast<float>(p.g) + static_cast<float>(p.b)) / 3.0f;
}

// The mean brightness of a small square around (x, y).
float Around(const Engine::Image& image, int x, int y) {
    float sum = 0;
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            sum += Brightness(image.GetPixel(x + dx, y + dy));
        }
    }
    return sum / 49.0f;
}

TEST(PlanetPainterTest, EveryWorldHasAPlanetOfItsOwnLitFromTheUpperLeft) {
    const std::vector<std::string> themes = {"meadow",  "reef",  "dunes",
                                             "glacier", "forge", "nebula"};
    std::set<std::string> pictures;
    for (const std::string& theme : themes) {
        SCOPED_TRACE(theme);
        ASSERT_TRUE(PlanetPainter::IsKnownTheme(theme));
        const Engine::Image image = PlanetPainter(PlanetPainter::LookOf(theme)).Paint(SIZE);
        ASSERT_EQ(image.Width(), SIZE);
        EXPECT_EQ(image.GetPixel(0, 0).a, 0) << "the corners stay clear";
        EXPECT_EQ(image.GetPixel(SIZE - 1, SIZE - 1).a, 0);
        EXPECT_EQ(image.GetPixel(SIZE / 2, SIZE / 2).a, 255) << "the sphere is solid";
        // The lit side is brighter than the night side (glowing lava aside, on average).
        const int r = static_cast<int>(SIZE * 0.5f * PlanetPainter::RADIUS * 0.6f);
        EXPECT_GT(Around(image, SIZE / 2 - r, SIZE / 2 - r),
                  Around(image, SIZE / 2 + r, SIZE / 2 + r));
        pictures.insert(Pixels(image));
    }
    EXPECT_EQ(pictures.size(), themes.size()) << "no two worlds look alike";
    // An unknown theme is drawn plain rather than not at all.
    EXPECT_FALSE(PlanetPainter::IsKnownTheme("swamp"));
    EXPECT_EQ(
        PlanetPainter(PlanetPainter::LookOf("swamp")).Paint(SIZE).GetPixel(SIZE / 2, SIZE / 2).a,
        255);
    EXPECT_TRUE(
        PlanetPainter(PlanetPainter::LookOf("swamp")).Paint(PlanetPainter::MIN_SIZE - 1).IsEmpty());
}

TEST(PlanetPainterTest, OnlyARingedPlanetReachesPastItsHalo) {
    // Where the ring passes at the lower right, outside the sphere and its halo.
    const auto outside = [](const char* theme) {
        const Engine::Image image = PlanetPainter(PlanetPainter::LookOf(theme)).Paint(SIZE);
        return image.GetPixel(SIZE / 2 + SIZE * 45 / 100, SIZE / 2 + SIZE * 13 / 100).a;
    };
    EXPECT_EQ(outside("meadow"), 0);
    EXPECT_GT(outside("nebula"), 200);
}

TEST(PlanetPainterTest, TheSpaceBehindIsOpaqueAndLighterInTheMiddle) {
    const Engine::Image space = PlanetPainter(PlanetPainter::LookOf("forge")).PaintSpace(160, 90);
    ASSERT_EQ(space.Width(), 160);
    ASSERT_EQ(space.Height(), 90);
    EXPECT_EQ(space.GetPixel(0, 0).a, 255);
    EXPECT_EQ(space.GetPixel(80, 45).a, 255);
    EXPECT_GT(static_cast<int>(space.GetPixel(80, 45).r), static_cast<int>(space.GetPixel(2, 2).r));
}

TEST(CampaignMapArtTest, TheShipAndTheMarkersAreCutOut) {
    const Engine::Image ship = CampaignMapArt::PaintShip(SIZE);
    EXPECT_EQ(ship.GetPixel(0, 0).a, 0);
    EXPECT_EQ(ship.GetPixel(SIZE / 2, SIZE / 2).a, 255) << "the hull";
    for (auto marker : {CampaignMapArt::Marker::Disc, CampaignMapArt::Marker::Ring,
                        CampaignMapArt::Marker::Star}) {
        const Engine::Image image = CampaignMapArt::PaintMarker(marker, SIZE);
        EXPECT_EQ(image.GetPixel(0, 0).a, 0);
        // The ring is hollow; the disc and the star are solid in the middle.
        EXPECT_EQ(image.GetPixel(SIZE / 2, SIZE / 2).a,
                  marker == CampaignMapArt::Marker::Ring ? 0 : 255);
    }
}

}  // namespace
}  // namespace Kel
