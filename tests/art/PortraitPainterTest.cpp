// Portraits: a head on a clear background for every look, and a face that changes with each
// expression.
#include "art/PortraitPainter.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace Kel {
namespace {

// Paints five combinations of head, crest and mark in each expression up to Fierce, checking alpha
// at the upper corners and on the face. The pixel buffers of one look go into a set, so two
// expressions drawn alike would leave it short. The other tests sample the spot's alpha at growing
// distances from its centre and try the painter on both sides of its minimum size.
constexpr int SIZE = 64;

PortraitLook Look(PortraitLook::Head head, PortraitLook::Crest crest, PortraitLook::Mark mark) {
    return {Color::FromRgb(0x43AA8B),
            Color::FromRgb(0xF9C74F),
            Color::FromRgb(0x1B1B2F),
            head,
            crest,
            mark};
}

// Copies stride times height bytes into a vector, whose ordering by value lets it be a set key.
std::vector<std::uint8_t> Pixels(const Engine::Image& image) {
    return {image.Data(), image.Data() + image.Stride() * image.Height()};
}

TEST(PortraitPainterTest, EveryLookIsAHeadOnAClearBackgroundThatEachExpressionChanges) {
    using Head = PortraitLook::Head;
    using Crest = PortraitLook::Crest;
    using Mark = PortraitLook::Mark;
    const PortraitLook looks[] = {
        Look(Head::Round, Crest::Antennae, Mark::None),
        Look(Head::Square, Crest::Horns, Mark::Visor),
        Look(Head::Drop, Crest::Fin, Mark::Stripes),
        Look(Head::Star, Crest::Ears, Mark::Spots),
        Look(Head::Round, Crest::None, Mark::Scar),
    };
    for (const PortraitLook& look : looks) {
        SCOPED_TRACE(static_cast<int>(look.head));
        // A new set for each look, so faces are compared within a look and not across looks.
        std::set<std::vector<std::uint8_t>> faces;
        // Takes the expressions to be numbered from 0 with Fierce last; one added after Fierce
        // would not be painted here.
        for (int e = 0; e <= static_cast<int>(PortraitExpression::Fierce); ++e) {
            const Engine::Image image =
                PortraitPainter(look).Paint(static_cast<PortraitExpression>(e), SIZE);
            ASSERT_EQ(image.Width(), SIZE);
            EXPECT_EQ(image.GetPixel(0, 0).a, 0) << "the corners stay clear";
            EXPECT_EQ(image.GetPixel(SIZE - 1, 0).a, 0);
            // At x 32, y 32 + 12 = 44, a little below the centre.
            EXPECT_EQ(image.GetPixel(SIZE / 2, SIZE / 2 + SIZE / 5).a, 255) << "the face is solid";
            faces.insert(Pixels(image));
        }
        EXPECT_EQ(faces.size(), 5u) << "each expression draws its own face";
    }
}

TEST(PortraitPainterTest, TheSpotIsBrightInTheMiddleAndFadesToNothingAtItsEdge) {
    const Engine::Image spot = PortraitPainter::PaintSpot(SIZE);
    EXPECT_GT(spot.GetPixel(SIZE / 2, SIZE / 2).a, 240);
    // Compares y 8, which is 24 pixels above the centre, with y 16, which is 16 pixels above it.
    EXPECT_LT(spot.GetPixel(SIZE / 2, SIZE / 8).a, spot.GetPixel(SIZE / 2, SIZE / 4).a);
    EXPECT_EQ(spot.GetPixel(0, SIZE / 2).a, 0);
    EXPECT_EQ(spot.GetPixel(0, 0).a, 0);
}

TEST(PortraitPainterTest, TooSmallAPictureIsEmpty) {
    const PortraitPainter painter(
        Look(PortraitLook::Head::Round, PortraitLook::Crest::None, PortraitLook::Mark::None));
    EXPECT_TRUE(
        painter.Paint(PortraitExpression::Neutral, PortraitPainter::MIN_SIZE - 1).IsEmpty());
    EXPECT_FALSE(painter.Paint(PortraitExpression::Neutral, PortraitPainter::MIN_SIZE).IsEmpty());
}

}  // namespace
}  // namespace Kel
