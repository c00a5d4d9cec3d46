// The limits of a board's size.
#include "board/GridSettings.h"

#include "support/Text.h"

namespace Kel {

std::string GridSettings::SizeError() const {
    // Both ends of every range count as valid, so 16x24 with 8 preview lines passes, while a width
    // of 0 or 17 falls through to the message.
    if (width >= 1 && width <= MAX_WIDTH && height >= 1 && height <= MAX_HEIGHT &&
        previewLines >= 0 && previewLines <= MAX_PREVIEW_LINES) {
        return {};
    }
    return "board size " + ToText(width) + "x" + ToText(height) + " with " + ToText(previewLines) +
           " preview lines is out of range (1x1 to " + ToText(MAX_WIDTH) + "x" +
           ToText(MAX_HEIGHT) + ", 0 to " + ToText(MAX_PREVIEW_LINES) + " preview lines)";
}

}  // namespace Kel
