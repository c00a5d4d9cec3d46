// The common part of the menu's pages.
#include "ui/menus/SubMenu.h"

#include "audio/SoundBank.h"
#include "engine/NodeTweens.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "players/UIControls.h"
#include "ui/Theme.h"

namespace Kel {

namespace {
// From the panel's top and bottom edges.
constexpr float HEADING_FROM_TOP = 60.0f;
constexpr float HINTS_FROM_BOTTOM = 35.0f;
// A page slides in from the right by this much.
constexpr float SLIDE = 200.0f;
}  // namespace

// Must run before Open, which uses the CanvasGroup added here unchecked. Heights count from the
// panel's centre: with a size.y of 800 the heading sits at 400 - 60 = 340 and the hints at -400 +
// 35 = -365.
Engine::Node& SubMenu::Build(const std::string& headingKey, Vec2 size, Vec2 position) {
    node().AddBehaviour<Engine::RectTransform>().Stretch();
    node().AddBehaviour<Engine::CanvasGroup>();
    Engine::Node& body = Theme::Panel(node(), "Panel", size, position);
    heading_ = &Theme::Label(body, "Heading", headingKey, Theme::HEADING_FONT, Theme::ACCENT,
                             {size.x, 90}, {0, size.y / 2 - HEADING_FROM_TOP});
    heading_->SetBold(true);
    Engine::UIText& hints = Theme::Text(body, "Hints", "", Theme::SMALL_FONT, Theme::MUTED,
                                        {size.x - 40, 50}, {0, -size.y / 2 + HINTS_FROM_BOTTOM});
    hints_ = &hints.node().AddBehaviour<InputHints>(
        hints, std::vector<InputHints::Hint>{{InputHints::Control::Confirm, "Hint_Select"},
                                             {InputHints::Control::Back, "back"}});
    node().SetActive(false);
    return body;
}

// The order of the calls is the order in list_, and resumeIndex counts in it.
ThemeButton& SubMenu::AddButton(Engine::Node& body, const std::string& name, const std::string& key,
                                Vec2 position, Vec2 size) {
    ThemeButton& button = ThemeButton::Create(body, name, key, size, position);
    list_.Add(button);
    return button;
}

// OnOpen runs with the node already active and before the selection, so a page can refresh its
// content there. A negative resumeIndex selects the first button.
void SubMenu::Open() {
    open_ = true;
    openedAt_ = Engine::Time::Current().frameCount;
    node().SetActive(true);
    OnOpen();
    list_.Select(resumeIndex >= 0 ? resumeIndex : 0);
    auto& group = *node().GetBehaviour<Engine::CanvasGroup>();
    // Alpha and position are reset on each opening, so a reopened page fades and slides in again.
    group.alpha = 0;
    Engine::Tween::To<float>([&group] { return group.alpha; },
                             [&group](float a) { group.alpha = a; }, 1.0f, SHOW_SECONDS)
        .SetUpdate(true)
        .SetLink(node().Watch());
    node().position = {SLIDE, 0, 0};
    Engine::NodeTweens::MoveXY(node(), {0, 0}, SHOW_SECONDS)
        .SetEase(Ease::OutCubic)
        .SetUpdate(true);
    SoundBank::Play("whoosh");
}

void SubMenu::Close() {
    if (!open_) {
        return;
    }
    // Cleared before OnExit is raised: the menu's subscriber asks IsOpen to decide which pages
    // stay active. The test above keeps a second Close from raising it again.
    open_ = false;
    node().SetActive(false);
    SoundBank::Play("back");
    OnExit.Raise();
}

// The opening frame is skipped, so the press that opened the page does not also press its selected
// button. Back returns before the list is updated, since the page is then closed.
void SubMenu::HandleInput() {
    if (Engine::Time::Current().frameCount == openedAt_) {
        return;
    }
    if (UIControls::BackWasPressed()) {
        Close();
        return;
    }
    if (ThemeButton* pressed = list_.Update()) {
        pressed->Click();
    }
}

}  // namespace Kel
