#include "engine/render/RichText.h"

#include <gtest/gtest.h>

namespace Kel::Engine {
namespace {

TEST(RichText, SplitsLinesAndBoldRuns) {
    struct Case {
        std::string text;
        std::vector<TextLine> lines;
    };
    const Case cases[] = {
        {"", {{}}},
        {"plain", {{{"plain", false}}}},
        {"<b>1200</b> PTS", {{{"1200", true}, {" PTS", false}}}},
        {"Planet 03 - <b>Kel</b>", {{{"Planet 03 - ", false}, {"Kel", true}}}},
        {"a\nb", {{{"a", false}}, {{"b", false}}}},
        {"a\r\n\nb", {{{"a", false}}, {}, {{"b", false}}}},
        // Bold carries across the line break.
        {"<b>x\ny</b>z", {{{"x", true}}, {{"y", true}, {"z", false}}}},
        {"<b><b>x</b>y</b>", {{{"x", true}, {"y", true}}}},
        // Unknown tags and an unopened close stay as text; an unclosed open runs to the end.
        {"<i>x</i>", {{{"<i>x</i>", false}}}},
        {"x</b>y", {{{"x</b>y", false}}}},
        {"x<b>y", {{{"x", false}, {"y", true}}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseRichText(c.text), c.lines) << c.text;
    }
}

}  // namespace
}  // namespace Kel::Engine
