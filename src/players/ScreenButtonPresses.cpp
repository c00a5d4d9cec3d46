// On-screen buttons noted by the presentation, placed into the input.
#include "players/ScreenButtonPresses.h"

namespace Kel {

void ScreenButtonPresses::Click(std::uint8_t button) {
    // std::bitset::set throws on an index out of range, so such a button is dropped first.
    if (button < clicked_.size()) {
        clicked_.set(button);
    }
}

void ScreenButtonPresses::Hold(std::uint8_t button, bool held) {
    if (button < held_.size()) {
        held_.set(button, held);
    }
}

void ScreenButtonPresses::Place(Engine::ScreenButtons& buttons) {
    for (std::size_t i = 0; i < Engine::MAX_SCREEN_BUTTONS; ++i) {
        const auto button = static_cast<std::uint8_t>(i);
        // Setting true and then false makes the press and release of a click; a held button skips
        // this and just stays down.
        if (clicked_[i] && !held_[i]) {
            buttons.Set(button, true);
        }
        buttons.Set(button, held_[i]);
    }
    // Held buttons stay noted until Hold releases them.
    clicked_.reset();
}

}  // namespace Kel
