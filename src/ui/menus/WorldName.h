// A world's display string on a label ("Planet 03 - Green Meadow"), in the player's language:
// the word for a planet and the world's name from the text tables, looked up again when the
// language changes.
#pragma once

#include "i18n/UILocalizedText.h"
#include "levels/World.h"

namespace Kel {

void ShowWorldName(UILocalizedText& label, const World& world);

}  // namespace Kel
