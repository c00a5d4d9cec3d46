// The themed button.
#include "ui/ThemeButton.h"

#include "engine/ui/RectTransform.h"
#include "ui/Theme.h"

namespace Kel {

namespace {
constexpr float MARKER_WIDTH = 10.0f;
}  // namespace

ThemeButton& ThemeButton::Create(Engine::Node& parent, const std::string& name,
                                 const std::string& key, Vec2 size, Vec2 position, Vec2 anchor) {
    Engine::Node& node = Theme::Place(parent, name, anchor, size, position);
    auto& back = node.AddBehaviour<Engine::UIImage>(Theme::BUTTON);
    auto& button = node.AddBehaviour<ThemeButton>();
    button.back_ = &back;
    // The list moves the selection with the player's own menu controls.
    button.pointerOnly = true;
    // The bar's colour says its state; the engine's tints would only dim it.
    button.colors = {Color::White(), Color::White(), Color::White(), Color::White(),
                     Color::White().WithAlpha(0.5f)};
    button.marker_ = &Theme::Box(node, "Marker", {0.0f, 0.5f}, {MARKER_WIDTH, size.y},
                                 {MARKER_WIDTH / 2, 0}, Theme::ACCENT);
    button.marker_->SetActive(false);
    Engine::UIText& text = Theme::Text(node, "Label", "", Theme::BUTTON_FONT, Theme::TEXT,
                                       {size.x - 2 * MARKER_WIDTH, size.y});
    button.label_ = &text.node().AddBehaviour<UILocalizedText>(text);
    button.label_->SetBold(true);
    button.label_->Set(key);
    return button;
}

void ThemeButton::LateUpdate() {
    back_->color =
        selected_ ? Theme::BUTTON_SELECTED : (IsHovered() ? Theme::BUTTON_HOVER : Theme::BUTTON);
    marker_->SetActive(selected_);
}

}  // namespace Kel
