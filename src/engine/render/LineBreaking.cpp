// Break opportunities and greedy wrapping.
#include "engine/render/LineBreaking.h"

#include <algorithm>
#include <array>

#include "support/Text.h"

namespace Kel::Engine {
namespace {

constexpr std::string_view TAGS[] = {"<b>", "</b>"};

struct Character {
    std::size_t begin = 0;
    std::size_t end = 0;
    char32_t code = 0;
};

// The characters of the text, tags left out.
std::vector<Character> Characters(std::string_view text) {
    std::vector<Character> characters;
    for (std::size_t i = 0; i < text.size();) {
        const auto tag = std::ranges::find_if(
            TAGS, [&](std::string_view t) { return text.substr(i).starts_with(t); });
        if (tag != std::end(TAGS)) {
            i += tag->size();
            continue;
        }
        const auto first = static_cast<unsigned char>(text[i]);
        const std::size_t length = first < 0x80           ? 1
                                   : (first >> 5) == 0x6  ? 2
                                   : (first >> 4) == 0xE  ? 3
                                   : (first >> 3) == 0x1E ? 4
                                                          : 1;
        const std::size_t end = std::min(text.size(), i + length);
        char32_t code = length == 1 ? first : first & (0x7Fu >> length);
        for (std::size_t k = i + 1; k < end; ++k) {
            code = (code << 6) | (static_cast<unsigned char>(text[k]) & 0x3Fu);
        }
        characters.push_back({i, end, code});
        i = end;
    }
    return characters;
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Scripts written without spaces: each character is a place to break.
bool IsIdeographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FFF) ||  // radicals
           (c >= 0x3001 && c <= 0x30FF) ||  // CJK punctuation, hiragana, katakana
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF01 && c <= 0xFF60) ||  // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);
}

// Marks that never start a line (Japanese kinsoku, Chinese and Western closing marks).
bool NeverStartsALine(char32_t c) {
    constexpr std::u32string_view MARKS =
        U"、。，．・：；？！ー〜…‥）」』】〉》〕］｝〙〗ゝゞヽヾ々"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
        U".,:;!?)]}»\u00A0\u202F%";
    return MARKS.find(c) != std::u32string_view::npos;
}

// Marks that never end a line.
bool NeverEndsALine(char32_t c) {
    constexpr std::u32string_view MARKS = U"（「『【〈《〔［｛〘〖([{«\u00A0\u202F";
    return MARKS.find(c) != std::u32string_view::npos;
}

}  // namespace

std::vector<std::size_t> LineBreaks(std::string_view text) {
    const std::vector<Character> characters = Characters(text);
    std::vector<std::size_t> breaks;
    for (std::size_t i = 1; i < characters.size(); ++i) {
        const char32_t before = characters[i - 1].code;
        const char32_t after = characters[i].code;
        if (before == U'\n' || after == U'\n' || IsSpace(after) || NeverStartsALine(after)) {
            continue;
        }
        bool allowed = false;
        if (IsSpace(before)) {
            // After a run of blanks that follows something, unless that opens: « bonjour ».
            std::size_t k = i - 1;
            while (k > 0 && IsSpace(characters[k - 1].code)) {
                --k;
            }
            allowed = k > 0 && !NeverEndsALine(characters[k - 1].code);
        } else {
            allowed = (IsIdeographic(before) || IsIdeographic(after)) && !NeverEndsALine(before);
        }
        if (allowed) {
            // Tags between the two characters go with the new line.
            breaks.push_back(characters[i - 1].end);
        }
    }
    return breaks;
}

std::string WrapText(std::string_view text, float maxWidth,
                     const std::function<float(std::string_view line)>& measure) {
    const auto trimmed = [](std::string_view line) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
            line.remove_suffix(1);
        }
        while (line.ends_with("\u3000")) {
            line.remove_suffix(std::string_view("\u3000").size());
        }
        return line;
    };
    std::string wrapped;
    std::size_t start = 0;
    // The last break that keeps the line from `start` within the width; `start`: none yet.
    std::size_t fits = 0;
    std::vector<std::size_t> breaks = LineBreaks(text);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            breaks.push_back(i + 1);
        }
    }
    std::ranges::sort(breaks);
    breaks.push_back(text.size());
    for (std::size_t b = 0; b < breaks.size(); ++b) {
        const std::size_t at = breaks[b];
        std::string_view line = text.substr(start, at - start);
        const bool hard = line.ends_with('\n');
        if (hard) {
            line.remove_suffix(1);
        }
        if (fits > start && measure(trimmed(line)) > maxWidth) {
            // Break at the last place that fitted, then try this one again from there.
            wrapped += trimmed(text.substr(start, fits - start));
            wrapped += '\n';
            start = fits;
            --b;
            continue;
        }
        if (!hard && at < text.size()) {
            // Fits, or is a first piece too wide to be helped.
            fits = at;
            continue;
        }
        wrapped += trimmed(line);
        if (hard) {
            wrapped += '\n';
        }
        start = fits = at;
    }
    return wrapped;
}

}  // namespace Kel::Engine
