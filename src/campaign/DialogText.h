// What a dialogue line needs before it is shown and heard: French spacing that never leaves a
// mark alone at the start of a line, and the speaker's voice clip for the line.
#pragma once

#include <string>
#include <string_view>

#include "campaign/Dialog.h"

namespace Kel::DialogText {

// U+202F, the narrow no-break space, in UTF-8.
inline constexpr std::string_view NNBSP = "\xE2\x80\xAF";

// " !", " ?" and " :" keep their mark on the word before; ", ", "... " and " - " keep the next
// word with them. Dialogue lines, cutscene captions and the start pop-up's texts go through it.
std::string AddNNBSPToString(std::string_view text);

// The first of the speaker's dialogue clips whose name contains the line's sound fragment,
// ignoring case; empty when the line names none or no clip matches. Only the line decides: the
// line before and its speaker do not change the choice.
std::string GetCharacterSound(const DialogLine& line);

}  // namespace Kel::DialogText
