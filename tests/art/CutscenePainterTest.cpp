// Cutscene pictures: every one a card with clear corners and a solid middle, each its own, from
// the names the data gives them.
#include "art/CutscenePainter.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Kel {
namespace {

// Takes each name in the painter's list through Parse and Paint, then samples the four corners and
// the centre of the 48-pixel result. The raw pixels go into a set, which ends up as large as the
// list only if no two pictures are the same byte for byte. The cast gives the painter one crew
// look and one block to draw from.
constexpr int SIZE = 48;

// Passes the length explicitly, so bytes of value zero don't end the string early.
std::string Pixels(const Engine::Image& image) {
    return {reinterpret_cast<const char*>(image.Data()),
            static_cast<std::size_t>(image.Stride() * image.Height())};
}

TEST(CutscenePainterTest, EveryPictureIsACardOfItsOwnFoundByItsName) {
    CutsceneCast cast;
    cast.crew.push_back({Color::FromRgb(0xF2A541), Color::FromRgb(0x3D5A80),
                         Color::FromRgb(0x1B1B2F), PortraitLook::Head::Round,
                         PortraitLook::Crest::Antennae, PortraitLook::Mark::None});
    cast.blocks.push_back({"Blue", Color::FromRgb(0x3D73C1), "circle", false});
    const CutscenePainter painter(cast);
    std::set<std::string> pictures;
    for (const std::string_view name : CutscenePainter::NAMES) {
        SCOPED_TRACE(std::string(name));
        const std::optional<CutscenePicture> picture = CutscenePainter::Parse(name);
        // Fatal, because Paint below dereferences the optional.
        ASSERT_TRUE(picture);
        const Engine::Image image = painter.Paint(*picture, SIZE);
        ASSERT_EQ(image.Width(), SIZE);
        for (const auto& [x, y] :
             {std::pair{0, 0}, {SIZE - 1, 0}, {0, SIZE - 1}, {SIZE - 1, SIZE - 1}}) {
            EXPECT_EQ(image.GetPixel(x, y).a, 0) << "a rounded corner";
        }
        EXPECT_EQ(image.GetPixel(SIZE / 2, SIZE / 2).a, 255);
        pictures.insert(Pixels(image));
    }
    EXPECT_EQ(pictures.size(), CutscenePainter::NAMES.size());
    EXPECT_FALSE(CutscenePainter::Parse("Ship")) << "names are the data's, exactly";
    EXPECT_TRUE(painter.Paint(CutscenePicture::Ship, CutscenePainter::MIN_SIZE - 1).IsEmpty());
}

}  // namespace
}  // namespace Kel
