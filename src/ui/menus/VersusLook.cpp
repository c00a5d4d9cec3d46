// The lobby's shared pieces.
#include "ui/menus/VersusLook.h"

#include "engine/ui/UIImage.h"

namespace Kel::VersusLook {

// Only the sign of `direction` matters: a negative value gives the left arrow, and anything else,
// 0 included, gives the right one. No click handler is attached here, so the caller subscribes on
// the returned button.
Engine::Button& Arrow(Engine::Node& parent, int direction, float x) {
    Engine::Node& node = Theme::Place(parent, direction < 0 ? "Left" : "Right", {0.5f, 0.5f},
                                      {ARROW_SIZE, ARROW_SIZE}, {x, 0});
    node.AddBehaviour<Engine::UIImage>(Color::Clear());
    auto& button = node.AddBehaviour<Engine::Button>();
    button.pointerOnly = true;
    button.colors.highlighted = Theme::ACCENT;
    Theme::Text(node, "Glyph", direction < 0 ? "\xE2\x97\x80" : "\xE2\x96\xB6", Theme::BODY_FONT,
                Theme::ACCENT, {ARROW_SIZE, ARROW_SIZE});
    return button;
}

}  // namespace Kel::VersusLook
