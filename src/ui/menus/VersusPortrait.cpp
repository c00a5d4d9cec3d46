// A character's tile.
#include "ui/menus/VersusPortrait.h"

#include "campaign/Character.h"
#include "engine/NodeTweens.h"
#include "engine/Tween.h"
#include "ui/Theme.h"

namespace Kel {

namespace {
// Draws a character's tile and shows which panel holds it. Create lays the tile out, a panel calls
// Link to take or release it, and LateUpdate turns the pointer's hover state into an event. The
// tile keeps a bare pointer to its panel, so the panel has to release it before going away.
constexpr float FRAME = 6.0f;
constexpr float NAME_HEIGHT = 34.0f;
constexpr Color FRAME_COLOR = Color::FromRgb(0x2E4170);
constexpr Color BACK_COLOR = Color::FromRgb(0x1C2640);
}  // namespace

VersusPortrait& VersusPortrait::Create(Engine::Node& parent, const Character* character,
                                       Engine::Sprite face, bool locked, Vec2 position) {
    Engine::Node& node = Theme::Place(parent, character != nullptr ? character->id : "Empty",
                                      {0.5f, 0.5f}, {SIZE, SIZE}, position);
    auto& frame = node.AddBehaviour<Engine::UIImage>(FRAME_COLOR);
    auto& tile = node.AddBehaviour<VersusPortrait>();
    tile.frame_ = &frame;
    tile.pointerOnly = true;
    // White in every slot makes the button states look alike, which leaves the frame's colour to
    // show the holder.
    tile.colors = {Color::White(), Color::White(), Color::White(), Color::White(), Color::White()};
    tile.character = character;
    tile.locked = locked;
    Theme::Box(node, "Back", {0.5f, 0.5f}, {SIZE - 2 * FRAME, SIZE - 2 * FRAME}, {}, BACK_COLOR);
    Engine::Node& picture =
        Theme::Place(node, "Image", {0.5f, 0.5f}, {SIZE - 2 * FRAME, SIZE - 2 * FRAME});
    auto& image = picture.AddBehaviour<Engine::UIImage>(locked ? Color::Black() : Color::White());
    image.pointerTarget = false;
    // A locked tile gets no sprite and is tinted black, so the face is not given away.
    if (!locked) {
        image.sprite = face;
    }
    const std::string name = locked || character == nullptr ? "???" : character->characterName;
    Theme::Text(node, "Name", "<b>" + name + "</b>", Theme::SMALL_FONT - 6, Theme::TEXT,
                {SIZE + 24, NAME_HEIGHT}, {0, -SIZE / 2 - NAME_HEIGHT / 2});
    tile.arrow_ = &Theme::Place(node, "Arrow", {0.5f, 0.5f}, {SIZE, 40}, {0, SIZE / 2 + 18});
    tile.arrowText_ = &Theme::Text(*tile.arrow_, "Glyph", "\xE2\x96\xBC", Theme::BODY_FONT,
                                   Theme::ACCENT, {SIZE, 40});
    tile.arrow_->SetActive(false);
    // A tile without a character is still built but stays hidden.
    node.SetActive(character != nullptr);
    return tile;
}

// Taking and releasing share this path: null hides the arrow, restores the plain frame and scales
// back, so the colour passed with it does not show. A repeat call for the same panel returns early
// and does not restart the animation, but it ignores a new colour too.
void VersusPortrait::Link(VersusPlayerWidget* panel, Color color) {
    if (panel == linked_) {
        return;
    }
    linked_ = panel;
    arrow_->SetActive(panel != nullptr);
    arrowText_->color = color;
    frame_->color = panel != nullptr ? color : FRAME_COLOR;
    const float scale = panel != nullptr ? LINKED_SCALE : UNLINKED_SCALE;
    Engine::NodeTweens::Scale(node(), {scale, scale}, LINK_SECONDS)
        .SetEase(Ease::OutBack)
        .SetUpdate(true);
}

void VersusPortrait::LateUpdate() {
    const bool hovered = IsHovered();
    // Raised once as the pointer enters, not on each frame it rests there.
    if (hovered && !wasHovered_) {
        OnHover.Raise(*this);
    }
    wasHovered_ = hovered;
}

}  // namespace Kel
