// Lines broken where each language allows it, measured by a stand-in font: one unit per
// character, two for a full-width one, tags nothing.
#include "engine/render/LineBreaking.h"

#include <gtest/gtest.h>

#include "engine/render/RichText.h"

namespace Kel::Engine {
namespace {

float Columns(std::string_view text) {
    float width = 0;
    for (const TextLine& line : ParseRichText(text)) {
        for (const TextRun& run : line) {
            for (std::size_t i = 0; i < run.text.size(); ++i) {
                const auto byte = static_cast<unsigned char>(run.text[i]);
                // A lead byte: three-byte characters from U+3000 on are full width here.
                if ((byte & 0xC0) != 0x80) {
                    width += byte >= 0xE3 && byte < 0xF0 ? 2.0f : 1.0f;
                }
            }
        }
    }
    return width;
}

TEST(LineBreaking, EachLanguageBreaksWhereItMay) {
    struct Case {
        const char* name;
        const char* text;
        float width;
        const char* expected;
    };
    const Case cases[] = {
        {"at spaces", "Swap two blocks side by side", 12, "Swap two\nblocks side\nby side"},
        {"fits whole", "Time up", 7, "Time up"},
        {"a word wider than the line stands alone", "Ctrl Backspace", 6, "Ctrl\nBackspace"},
        {"its own line breaks stay", "Space: again\nEsc: quit", 40, "Space: again\nEsc: quit"},
        {"bold carries over the break", "<b>GAME OVER</b>", 5, "<b>GAME\nOVER</b>"},
        // French: the narrow no-break space keeps the mark with its word...
        {"narrow no-break space", "Battez votre record\u202f!", 18, "Battez votre\nrecord\u202f!"},
        // ...and so does a plain space typed before it, or inside guillemets.
        {"plain space before a mark", "Temps écoulé : rejouer ?", 14, "Temps écoulé :\nrejouer ?"},
        {"guillemets", "Il dit « bonjour » et part", 16, "Il dit\n« bonjour » et\npart"},
        // Japanese and Chinese break between characters, never before closing marks.
        {"between ideographs", "制限時間内に得点", 8, "制限時間\n内に得点"},
        {"no comma at a line's start", "長く生き残って、記録を更新しよう！", 14,
         "長く生き残っ\nて、記録を更新\nしよう！"},
        {"small kana stay with theirs", "スコアアタック", 10, "スコアア\nタック"},
        {"no break after an opening bracket", "押して「スタート」", 8, "押して\n「スター\nト」"},
        // Korean breaks at its spaces.
        {"Korean words", "최고 점수를 경신하세요", 10, "최고\n점수를\n경신하세요"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WrapText(c.text, c.width, Columns), c.expected) << c.name;
    }
}

TEST(LineBreaking, NoBreakAtEitherEndOrInsideATag) {
    EXPECT_TRUE(LineBreaks("word").empty());
    EXPECT_TRUE(LineBreaks(" lead").empty());
    EXPECT_EQ(LineBreaks("<b>a</b> <b>b</b>"), (std::vector<std::size_t>{9}));
    EXPECT_EQ(LineBreaks("漢字"), (std::vector<std::size_t>{3}));
}

}  // namespace
}  // namespace Kel::Engine
