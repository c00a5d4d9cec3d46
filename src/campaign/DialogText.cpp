// Narrow no-break spaces and voice clips of dialogue lines.
#include "campaign/DialogText.h"

#include <algorithm>
#include <cctype>

namespace Kel::DialogText {

namespace {

// The search resumes after the inserted text, so a replacement is not searched again and the loop
// ends even if `to` contains `from`. `from` must not be empty.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // the bytes of accented UTF-8 letters can be.
    std::ranges::transform(lower, lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

std::string AddNNBSPToString(std::string_view text) {
    const std::string nnbsp(NNBSP);
    std::string out(text);
    // In this order: each replacement sees what the ones before made.
    ReplaceAll(out, " !", nnbsp + "!");
    ReplaceAll(out, " ?", nnbsp + "?");
    ReplaceAll(out, " :", nnbsp + ":");
    // In "Oui, - non" this step takes the space before the dash, so the " - " step below no longer
    // matches there.
    ReplaceAll(out, ", ", "," + nnbsp);
    ReplaceAll(out, "... ", "..." + nnbsp);
    ReplaceAll(out, " - ", nnbsp + "-" + nnbsp);
    return out;
}

std::string GetCharacterSound(const DialogLine& line) {
    if (line.sound.empty() || line.character == nullptr) {
        return {};
    }
    const std::string wanted = Lower(line.sound);
    for (const std::string& clip : line.character->sounds) {
        // Clips are tried in list order: "laugh" picks "Hero_Laugh_01" before a later "laugh_02".
        if (!clip.empty() && Lower(clip).find(wanted) != std::string::npos) {
            return clip;
        }
    }
    return {};
}

}  // namespace Kel::DialogText
