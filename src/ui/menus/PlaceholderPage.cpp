// The placeholder pages.
#include "ui/menus/PlaceholderPage.h"

#include <utility>

#include "ui/Theme.h"

namespace Kel {

// Builds a page with a "coming soon" text and one or two buttons. Play exists only when a callable
// is given, and Back then moves one button height and gap lower. SubMenu::Open selects the first
// entry by default: Play when present, otherwise Back.
PlaceholderPage& PlaceholderPage::Create(Engine::Node& parent, const std::string& name,
                                         const std::string& headingKey, std::function<void()> play,
                                         const std::string& playKey) {
    Engine::Node& node = parent.CreateChild(name);
    auto& page = node.AddBehaviour<PlaceholderPage>();
    Engine::Node& body = page.Build(headingKey);
    Theme::Label(body, "Soon", "Menu_Coming_Soon", Theme::BODY_FONT, Theme::MUTED, {1100, 120},
                 {0, 140});
    float y = -10;
    if (play) {
        page.AddButton(body, "Play", playKey, {0, y}).onClick.Subscribe(std::move(play));
        y -= Theme::BUTTON_SIZE.y + Theme::BUTTON_GAP;
    }
    page.AddButton(body, "Back", "Menu_Back", {0, y}).onClick.Subscribe([&page] { page.Close(); });
    return page;
}

}  // namespace Kel
