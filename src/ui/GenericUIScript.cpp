// Zones, player displays and the screen's buttons of a match display layout.
#include "ui/GenericUIScript.h"

#include <string>

#include "engine/App.h"
#include "engine/Node.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "i18n/UILocalizedText.h"
#include "ui/HudLayout.h"

namespace Kel {

namespace {
constexpr Vec2 BUTTON_SIZE{170.0f, 72.0f};
constexpr float BUTTON_MARGIN = 20.0f;
constexpr float BUTTON_FONT = 30.0f;
constexpr Color BUTTON_COLOR = Color::FromRgb(0x2B3A5C, 0.9f);
// Above the players' displays.
constexpr int BUTTONS_SORTING_ORDER = 10;

Engine::Button& MakeButton(Engine::Node& parent, const std::string& name, const std::string& key,
                           Vec2 anchor, Vec2 position) {
    Engine::Node& node = parent.CreateChild(name);
    auto& layout = node.AddBehaviour<Engine::RectTransform>();
    layout.Pin(anchor, BUTTON_SIZE, position);
    node.AddBehaviour<Engine::UIImage>(BUTTON_COLOR);
    Engine::Button& button = node.AddBehaviour<Engine::Button>();
    // The board's controls own the keys during a match; the pause control pauses.
    button.pointerOnly = true;
    Engine::Node& text = node.CreateChild("Label");
    text.AddBehaviour<Engine::RectTransform>().Stretch();
    auto& shown = text.AddBehaviour<Engine::UIText>("", BUTTON_FONT);
    shown.pointerTarget = false;
    shown.shrinkToFit = true;
    UILocalizedText::Attach(shown, key, true);
    node.SetActive(false);
    return button;
}
}  // namespace

void GenericUIScript::Build() {
    Engine::Node& buttons = node().CreateChild("Buttons");
    auto& canvas = buttons.AddBehaviour<Engine::Canvas>();
    canvas.sortingOrder = BUTTONS_SORTING_ORDER;
    // By height, as the players' displays, so the clearance they keep is in the same units.
    canvas.matchWidthOrHeight = 1.0f;
    buttonsGroup_ = &buttons.AddBehaviour<Engine::CanvasGroup>();
    if (kind_ == Kind::Versus) {
        // At the top of the screen, between or above the boards.
        const float top = -BUTTON_MARGIN - BUTTON_SIZE.y / 2;
        pauseButton_ = &MakeButton(buttons, "Pause", "Hud_Pause", {0.5f, 1}, {0, top});
        restartButton_ = &MakeButton(buttons, "Restart", "Hud_Retry", {0.5f, 1},
                                     {BUTTON_SIZE.x + BUTTON_MARGIN, top});
        return;
    }
    // A single board fills the middle of the screen: the buttons keep to its lower-left corner.
    const float left = BUTTON_MARGIN + BUTTON_SIZE.x / 2;
    const float bottom = BUTTON_MARGIN + BUTTON_SIZE.y / 2;
    pauseButton_ = &MakeButton(buttons, "Pause", "Hud_Pause", {0, 0}, {left, bottom});
    restartButton_ = &MakeButton(buttons, "Restart", "Hud_Retry", {0, 0},
                                 {left + BUTTON_SIZE.x + BUTTON_MARGIN, bottom});
}

void GenericUIScript::SetPlayersCount(int totalPlayers, int computerPlayers) {
    for (PlayerUI* player : players_) {
        Engine::App::Destroy(player->node());
    }
    players_.clear();
    zones_ = kind_ == Kind::Versus
                 ? PlayerZone::ForPlayers(totalPlayers, computerPlayers, screenMode_, facing_)
                 : PlayerZone::ForPlayers(1, 0, screenMode_, facing_);
    const bool buttonsOnTop =
        !PlayerZone::CentresPauseButton(totalPlayers, computerPlayers, screenMode_, facing_);
    for (const PlayerZone& zone : zones_) {
        Engine::Node& holder = node().CreateChild("Player UI " + std::to_string(zone.index));
        PlayerUI& player = holder.AddBehaviour<PlayerUI>();
        player.Build(kind_ == Kind::Versus && buttonsOnTop ? ButtonsClearance(zone) : 0.0f);
        player.SetAngle(zone.angle);
        players_.push_back(&player);
    }
    if (kind_ == Kind::Versus &&
        PlayerZone::CentresPauseButton(totalPlayers, computerPlayers, screenMode_, facing_)) {
        pauseButton_->node().GetBehaviour<Engine::RectTransform>()->Pin(
            {0.5f, 0.5f}, BUTTON_SIZE, {0, PAUSE_BUTTON_CENTRE_OFFSET});
    }
}

float GenericUIScript::ButtonsClearance(const PlayerZone& zone) {
    // A zone upright at the top of the screen under the buttons keeps its top free for them.
    const Rect& r = zone.rect;
    if (r.y + r.height < 1.0f || zone.angle != 0.0f) {
        return 0.0f;
    }
    // The buttons' span across the screen, in fractions of its width (both canvases are scaled
    // by the screen's height, one unit per REFERENCE_HEIGHT-th of it).
    const Engine::PixelSize screen = Engine::Screen::Size();
    const float unitsWide = screen.height > 0
                                ? HudLayout::REFERENCE_HEIGHT * static_cast<float>(screen.width) /
                                      static_cast<float>(screen.height)
                                : Engine::Canvas::DEFAULT_REFERENCE_RESOLUTION.x;
    const float from = 0.5f - (BUTTON_SIZE.x / 2) / unitsWide;
    const float to = 0.5f + (BUTTON_SIZE.x * 1.5f + BUTTON_MARGIN) / unitsWide;
    if (r.x + r.width <= from || r.x >= to) {
        return 0.0f;
    }
    return 2 * BUTTON_MARGIN + BUTTON_SIZE.y;
}

PlayerZone GenericUIScript::GetPlayerZone(int index) const {
    for (const PlayerZone& zone : zones_) {
        if (zone.index == index) {
            return zone;
        }
    }
    return {index, 0, {0, 0, 1, 1}};
}

PlayerUI* GenericUIScript::GetPlayer(int index) const {
    return index >= 0 && index < static_cast<int>(players_.size())
               ? players_[static_cast<std::size_t>(index)]
               : nullptr;
}

void GenericUIScript::SetAlpha(float alpha, bool animate) {
    const float duration = animate ? FADE_DURATION : 0.0f;
    for (PlayerUI* player : players_) {
        player->SetAlpha(alpha, duration);
    }
    buttonsFade_.Kill();
    Engine::CanvasGroup* group = buttonsGroup_;
    if (!animate) {
        group->alpha = alpha;
        return;
    }
    buttonsFade_ = Engine::Tween::To<float>([group] { return group->alpha; },
                                            [group](float a) { group->alpha = a; }, alpha, duration)
                       .SetUpdate(true)
                       .SetLink(node().Watch());
}

}  // namespace Kel
