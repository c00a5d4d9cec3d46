/*
 * Checks the text helpers that work on UTF-8 bytes: finding the first malformed sequence, decoding
 * with a column count, and making text fit for one line. Malformed input is reported, replaced or
 * escaped, and decoding goes on after it.
 */
#include "support/Text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Kel {
namespace {

TEST(Utf8, FindsTheFirstByteThatIsNotWellFormed) {
    struct Case {
        const char* what;
        std::string text;
        std::optional<std::size_t> bad;
    };
    // The position is where the bad sequence starts, not where it breaks: "abc" and two bytes of a
    // three-byte character give 3.
    const Case cases[] = {
        {"empty", "", std::nullopt},
        {"ascii and controls", std::string("a\tb\n\0c", 6), std::nullopt},
        {"two, three and four bytes", "caf\xC3\xA9 \xE6\xBC\xA2 \xF0\x9F\x8E\xAE", std::nullopt},
        {"highest code point", "\xF4\x8F\xBF\xBF", std::nullopt},
        {"lone continuation", "ab\x80", 2},
        {"overlong slash", "x\xC0\xAF", 1},
        {"overlong three bytes", "\xE0\x80\xAF", 0},
        {"surrogate", "ok \xED\xA0\x80", 3},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 0},
        {"cut off at the end", "abc\xE6\xBC", 3},
        {"Latin-1 text", "caf\xE9", 3},
        {"byte 0xFF", "\xFF", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FindInvalidUtf8(c.text), c.bad);
    }
}

TEST(Utf8, DecodesCharactersAndCountsTheirColumns) {
    const std::string text = "a\xC3\xA9\xE6\xBC\xA2\xF0\x9F\x8E\xAE\xFFz";
    std::u32string decoded;
    // NextCharacter moves the index itself, so it has to advance on a bad byte too or this loop
    // would not end; 0xFF becomes one U+FFFD and z still follows.
    for (std::size_t at = 0; at < text.size();) {
        decoded += NextCharacter(text, at);
    }
    EXPECT_EQ(decoded, U"a\u00E9\u6F22\U0001F3AE\uFFFDz");
    // Wide: ideographs, kana, Hangul and full-width forms.
    EXPECT_EQ(DisplayColumns("Espace"), 6u);
    EXPECT_EQ(DisplayColumns("\u30b9\u30da\u30fc\u30b9"), 8u);
    // Two wide characters take 4 columns and " Ctrl" takes 5, which makes 9.
    EXPECT_EQ(DisplayColumns("\uc67c\ucabd Ctrl"), 9u);
    EXPECT_EQ(DisplayColumns("\u2190\u30ad\u30fc\uff01"), 7u);
}

TEST(OneLine, ShowsControlAndBadBytesAndCutsBetweenCharacters) {
    EXPECT_EQ(OneLine("plain caf\xC3\xA9"), "plain caf\xC3\xA9");
    EXPECT_EQ(OneLine("two\nlines\x1b[31m"), "two\\x0alines\\x1b[31m");
    EXPECT_EQ(OneLine(std::string("nul\0", 4) + "\xFF"), "nul\\x00\\xff");
    // The limit counts bytes of the text and not the dots: six bytes pass whole, seven are cut to
    // six plus "...".
    EXPECT_EQ(OneLine("abcdef", 6), "abcdef");
    EXPECT_EQ(OneLine("abcdefg", 6), "abcdef...");
    // A two-byte character that would not fit whole is left out whole.
    EXPECT_EQ(OneLine("abcde\xC3\xA9", 6), "abcde...");
    const std::string line = OneLine(std::string(100000, 'x'));
    // Without a limit given, MAX_LINE applies; the 3 is for the dots.
    EXPECT_EQ(line.size(), MAX_LINE + 3);
}

}  // namespace
}  // namespace Kel
