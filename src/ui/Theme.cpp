// The theme's building blocks.
#include "ui/Theme.h"

#include <utility>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace Kel::Theme {

// Builds the node trees that menus and match panels are made of: each helper makes or takes a
// node, adds its layout and drawing behaviours and returns the part the caller goes on with. Place
// is the base for Box and Text, Panel puts its edge and rim together from Box, and Label wraps
// Text. The nodes belong to the tree they are created in, so callers get references and free
// nothing.
Engine::Canvas& MakeCanvas(Engine::Node& node, int sortingOrder) {
    auto& canvas = node.AddBehaviour<Engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    canvas.matchWidthOrHeight = 1.0f;
    return canvas;
}

Engine::Node& Place(Engine::Node& parent, const std::string& name, Vec2 anchor, Vec2 size,
                    Vec2 position) {
    Engine::Node& node = parent.CreateChild(name);
    node.AddBehaviour<Engine::RectTransform>().Pin(anchor, size, position);
    return node;
}

Engine::Node& Box(Engine::Node& parent, const std::string& name, Vec2 anchor, Vec2 size,
                  Vec2 position, Color color, bool blocks) {
    Engine::Node& node = Place(parent, name, anchor, size, position);
    node.AddBehaviour<Engine::UIImage>(color).pointerTarget = blocks;
    return node;
}

// The edge is the full-size rectangle and the body lies EDGE inside it, so the 4-unit border is
// simply the edge showing around the body. The edge already catches the pointer over the whole
// panel, which lets the body leave it alone.
Engine::Node& Panel(Engine::Node& parent, const std::string& name, Vec2 size, Vec2 position) {
    Engine::Node& edge = Box(parent, name, {0.5f, 0.5f}, size, position, PANEL_EDGE, true);
    Engine::Node& body = edge.CreateChild("Body");
    body.AddBehaviour<Engine::RectTransform>().Stretch(EDGE, EDGE, EDGE, EDGE);
    body.AddBehaviour<Engine::UIImage>(PANEL).pointerTarget = false;
    // A band of the edge's colour along the top, as a title bar's rim.
    Box(body, "Rim", {0.5f, 1.0f}, {size.x - 2 * EDGE, EDGE * 2}, {0, -EDGE},
        ACCENT.WithAlpha(0.8f));
    return body;
}

Engine::Node& Dimmer(Engine::Node& parent) {
    Engine::Node& node = parent.CreateChild("Dimmer");
    node.AddBehaviour<Engine::RectTransform>().Stretch();
    node.AddBehaviour<Engine::UIImage>(DIM);
    return node;
}

// Text doesn't catch the pointer, so a caption laid over a button leaves hovering and clicking to
// the button's own image.
Engine::UIText& Text(Engine::Node& parent, const std::string& name, std::string text,
                     float fontSize, Color color, Vec2 size, Vec2 position,
                     Engine::TextAlignment alignment) {
    Engine::Node& node = Place(parent, name, {0.5f, 0.5f}, size, position);
    auto& shown = node.AddBehaviour<Engine::UIText>(std::move(text), fontSize);
    shown.color = color;
    shown.alignment = alignment;
    shown.pointerTarget = false;
    return shown;
}

UILocalizedText& Label(Engine::Node& parent, const std::string& name, const std::string& key,
                       float fontSize, Color color, Vec2 size, Vec2 position,
                       Engine::TextAlignment alignment) {
    Engine::UIText& text = Text(parent, name, "", fontSize, color, size, position, alignment);
    auto& label = text.node().AddBehaviour<UILocalizedText>(text);
    // With an empty key the label stays blank until the caller sets a key on the returned object.
    if (!key.empty()) {
        label.Set(key);
    }
    return label;
}

}  // namespace Kel::Theme
