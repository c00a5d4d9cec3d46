// Rich text as the game writes it: lines separated by '\n', bold spans between <b> and </b>
// (bold carries over line breaks). Any other tag, or a </b> with nothing open, is plain text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Kel::Engine {

struct TextRun {
    std::string text;
    bool bold = false;

    bool operator==(const TextRun&) const = default;
};

// A line is a list of runs; an empty line has none.
using TextLine = std::vector<TextRun>;

std::vector<TextLine> ParseRichText(std::string_view text);

}  // namespace Kel::Engine
