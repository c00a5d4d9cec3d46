// The look of the menus and the match panels, drawn in code like the blocks: deep blue panels
// with a lit edge, buttons that light up when selected, gold headings. Sizes are canvas units of
// a screen 1080 high (every themed canvas scales by the screen's height), so the same layout reads
// at 1280x720 and stays sharp at 4K, where text is rendered at its final pixel size.
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIText.h"
#include "i18n/UILocalizedText.h"
#include "support/Math.h"

namespace Kel::Theme {

inline constexpr Color BACKDROP = Color::FromRgb(0x0A0E1A);
inline constexpr Color DIM = Color::FromRgb(0x05070D, 0.72f);
inline constexpr Color PANEL = Color::FromRgb(0x141B2E, 0.97f);
inline constexpr Color PANEL_EDGE = Color::FromRgb(0x3B5288);
inline constexpr Color BUTTON = Color::FromRgb(0x22304F);
inline constexpr Color BUTTON_HOVER = Color::FromRgb(0x2E4170);
inline constexpr Color BUTTON_SELECTED = Color::FromRgb(0x4F7BD9);
inline constexpr Color ACCENT = Color::FromRgb(0xFFE07A);
inline constexpr Color TEXT = Color::White();
inline constexpr Color MUTED = Color::FromRgb(0x9FB0D0);
inline constexpr Color ERROR_TEXT = Color::FromRgb(0xFF7070);

inline constexpr float LOGO_FONT = 150.0f;
inline constexpr float HEADING_FONT = 64.0f;
inline constexpr float BUTTON_FONT = 40.0f;
inline constexpr float BODY_FONT = 34.0f;
inline constexpr float SMALL_FONT = 28.0f;
inline constexpr float EDGE = 4.0f;
inline constexpr Vec2 BUTTON_SIZE{560.0f, 80.0f};
inline constexpr float BUTTON_GAP = 16.0f;

// Sorting orders: the menu's pages, the panels over a match, and over those the pop-up settings.
inline constexpr int MENU_ORDER = 50;
inline constexpr int PANEL_ORDER = 600;
inline constexpr int SETTINGS_ORDER = 700;

// A canvas scaled by the screen's height on `node`.
Engine::Canvas& MakeCanvas(Engine::Node& node, int sortingOrder);
// A node placed at `position` from `anchor` of its parent, `size` canvas units.
Engine::Node& Place(Engine::Node& parent, const std::string& name, Vec2 anchor, Vec2 size,
                    Vec2 position = {});
// A plain rectangle of colour that catches the pointer when `blocks`.
Engine::Node& Box(Engine::Node& parent, const std::string& name, Vec2 anchor, Vec2 size,
                  Vec2 position, Color color, bool blocks = false);
// A panel: the lit edge and the body inside it; children go on the returned body.
Engine::Node& Panel(Engine::Node& parent, const std::string& name, Vec2 size, Vec2 position = {});
// A screen-wide dimmer that takes the pointer, so nothing below can be clicked.
Engine::Node& Dimmer(Engine::Node& parent);
Engine::UIText& Text(Engine::Node& parent, const std::string& name, std::string text,
                     float fontSize, Color color, Vec2 size, Vec2 position = {},
                     Engine::TextAlignment alignment = Engine::TextAlignment::Center);

// A text that shows a text key (UILocalizedText).
UILocalizedText& Label(Engine::Node& parent, const std::string& name, const std::string& key,
                       float fontSize, Color color, Vec2 size, Vec2 position = {},
                       Engine::TextAlignment alignment = Engine::TextAlignment::Center);

}  // namespace Kel::Theme
