// Breaking rich text into lines that fit a width, where the languages the game speaks allow a
// break: after spaces; between Chinese and Japanese characters, which have none, but never before
// a closing mark (、。」！ー and small kana) nor after an opening one; never at a no-break space,
// so French keeps « », : ; ! and ? with the word they belong to, even when a plain space was
// typed before them. Korean breaks at its spaces. Tags (<b>) are not characters.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Kel::Engine {

// The byte offsets where a new line may start, ascending, none at 0 or at the end.
std::vector<std::size_t> LineBreaks(std::string_view text);

// The text with line breaks put in, blanks at a break dropped, so that every line measures at
// most maxWidth; a piece with no place to break that is wider stands alone on its line. The
// text's own line breaks stay.
std::string WrapText(std::string_view text, float maxWidth,
                     const std::function<float(std::string_view line)>& measure);

}  // namespace Kel::Engine
