// Splitting rich text into lines and styled runs.
#include "engine/render/RichText.h"

namespace Kel::Engine {
namespace {

constexpr std::string_view OPEN_BOLD = "<b>";
constexpr std::string_view CLOSE_BOLD = "</b>";

}  // namespace

std::vector<TextLine> ParseRichText(std::string_view text) {
    std::vector<TextLine> lines(1);
    int boldDepth = 0;
    std::string pending;
    auto endRun = [&] {
        if (!pending.empty()) {
            lines.back().push_back({std::move(pending), boldDepth > 0});
            pending.clear();
        }
    };
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view rest = text.substr(i);
        if (rest.starts_with(OPEN_BOLD)) {
            endRun();
            ++boldDepth;
            i += OPEN_BOLD.size();
        } else if (rest.starts_with(CLOSE_BOLD) && boldDepth > 0) {
            endRun();
            --boldDepth;
            i += CLOSE_BOLD.size();
        } else if (text[i] == '\n') {
            endRun();
            lines.emplace_back();
            ++i;
        } else {
            // A '\r' of a Windows line end would show as a box.
            if (text[i] != '\r') {
                pending += text[i];
            }
            ++i;
        }
    }
    endRun();
    return lines;
}

}  // namespace Kel::Engine
