// A wrapping text breaks its lines to the width it is drawn in, and again when the text, its size
// or the width change.
#include "engine/ui/UIText.h"

#include <gtest/gtest.h>

namespace Kel::Engine {
namespace {

// Every byte half an em wide.
class HalfEmFont final : public Font {
public:
    bool IsAvailable() const override { return true; }
    PixelSize Measure(std::string_view text, bool, int pixelSize) override {
        return {static_cast<int>(text.size()) * pixelSize / 2, pixelSize};
    }
    int LineHeight(int pixelSize) override { return pixelSize; }
    Image Render(std::string_view, bool, int) override { return {}; }
};

TEST(UIText, AWrappingTextBreaksToTheWidthItIsDrawnIn) {
    HalfEmFont font;
    // Five units a character.
    UIText label("Move the cursor", 10.0f);
    EXPECT_EQ(label.Lines(font, 50, 1), "Move the cursor") << "only with wrap";
    label.wrap = true;
    EXPECT_EQ(label.Lines(font, 50, 1), "Move the\ncursor");
    EXPECT_EQ(label.Lines(font, 30, 1), "Move\nthe\ncursor");
    // Ten units a character.
    label.fontSize = 20.0f;
    EXPECT_EQ(label.Lines(font, 100, 1), "Move the\ncursor");
    EXPECT_EQ(label.Lines(font, 50, 2), "Move\nthe\ncursor");
    label.text = "Swap";
    EXPECT_EQ(label.Lines(font, 50, 2), "Swap");
}

TEST(UIText, ATextThatShrinksToFitIsDrawnSmallerOnlyWhenTooLarge) {
    HalfEmFont font;
    UIText label("NOCHMAL", 20.0f);
    // Ten units a character: 70 wide, 20 high.
    const Rect roomy{0, 0, 100, 40};
    const Rect narrow{0, 0, 35, 40};
    EXPECT_EQ(label.FittedSize(font, narrow, 1), 20.0f) << "only with shrinkToFit";
    label.shrinkToFit = true;
    EXPECT_EQ(label.FittedSize(font, roomy, 1), 20.0f);
    EXPECT_NEAR(label.FittedSize(font, narrow, 1), 10.0f, 0.01f);
    EXPECT_NEAR(label.FittedSize(font, Rect{0, 0, 100, 5}, 1), 5.0f, 0.01f);
}

}  // namespace
}  // namespace Kel::Engine
