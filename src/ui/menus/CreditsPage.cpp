// The credits' roll and what watching it to the end does.
#include "ui/menus/CreditsPage.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "audio/SoundBank.h"
#include "content/Links.h"
#include "engine/App.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "orchestration/MatchRecords.h"
#include "players/UIControls.h"
#include "support/Log.h"
#include "ui/OpenLink.h"
#include "ui/Theme.h"

namespace Kel {

namespace {
constexpr float VIEW_HEIGHT = 520.0f;
constexpr float LINE_HEIGHT = 56.0f;
constexpr float SECTION_GAP = 40.0f;
constexpr float LINKS_Y = -298.0f;
constexpr Vec2 LINK_SIZE{250.0f, 44.0f};

struct Credit {
    const char* roleKey;
    const char* names;
};
constexpr std::array<Credit, 6> CREDITS = {{
    {"Credits_Design", "The Tavrik team"},
    {"Credits_Programming", "The Tavrik team"},
    {"Credits_Art", "Drawn in code, block by block"},
    {"Credits_Music", "Synthesised in code"},
    {"Credits_Libraries", "SDL2, SDL2_ttf, nlohmann-json, stb"},
    {"Credits_Thanks", "Everyone who plays"},
}};
}  // namespace

CreditsPage& CreditsPage::Create(Engine::Node& parent) {
    Engine::Node& node = parent.CreateChild("Credits page");
    auto& page = node.AddBehaviour<CreditsPage>();
    Engine::Node& body = page.Build("Menu_Credits");
    // The roll moves up inside a window of the panel; lines outside it are hidden by the panel's
    // own parts above and below.
    Engine::Node& view = Theme::Place(body, "View", {0.5f, 0.5f}, {1100, VIEW_HEIGHT}, {0, -10});
    page.roll_ = &Theme::Place(view, "Roll", {0.5f, 0.5f}, {1100, 10});
    float y = 0;
    for (std::size_t i = CREDITS.size(); i-- > 0;) {
        UILocalizedText& names =
            Theme::Label(*page.roll_, std::string("Names ") + CREDITS[i].roleKey, "",
                         Theme::BODY_FONT, Theme::TEXT, {1100, LINE_HEIGHT}, {0, y});
        names.SetPlain(CREDITS[i].names);
        page.lines_.emplace_back(&names.node(), y);
        y += LINE_HEIGHT;
        UILocalizedText& role =
            Theme::Label(*page.roll_, CREDITS[i].roleKey, CREDITS[i].roleKey, Theme::SMALL_FONT,
                         Theme::ACCENT, {1100, LINE_HEIGHT}, {0, y});
        page.lines_.emplace_back(&role.node(), y);
        y += LINE_HEIGHT + SECTION_GAP;
    }
    page.rollHeight_ = y;
    // The pages of what the game is made with, for the pointer only: keys count for the roll.
    if (const Links* links = Engine::App::Service<Links>();
        links != nullptr && !links->Credits().empty()) {
        const std::vector<Link>& credits = links->Credits();
        const float step = LINK_SIZE.x + 16;
        float x = -step * static_cast<float>(credits.size() - 1) / 2;
        for (const Link& link : credits) {
            ThemeButton& button =
                ThemeButton::Create(body, "Link " + link.label, "", LINK_SIZE, {x, LINKS_Y});
            button.Label().SetPlain(link.label);
            button.Label().Text().fontSize = Theme::SMALL_FONT;
            OpenLink::Attach(button, link.url);
            x += step;
        }
    }
    page.hints_->SetHints({{InputHints::Control::Back, "back"}});
    return page;
}

void CreditsPage::OnOpen() {
    seconds_ = 0;
    presses_ = 0;
    cheatRan_ = false;
}

float CreditsPage::Progress() const {
    return std::clamp((seconds_ - START_DELAY) / SCROLL_SECONDS, 0.0f, 1.0f);
}

void CreditsPage::Update() {
    if (!IsOpen()) {
        return;
    }
    seconds_ += Engine::Time::Current().unscaledDeltaTime;
    // From below the window to above it.
    const float travel = rollHeight_ + VIEW_HEIGHT;
    const float offset = -rollHeight_ + travel * Progress() - VIEW_HEIGHT / 2;
    roll_->position = {0, offset, 0};
    for (const auto& [line, at] : lines_) {
        line->SetActive(std::abs(offset + at) <= VIEW_HEIGHT / 2 - LINE_HEIGHT / 2);
    }
    if (Progress() >= 1.0f) {
        if (auto* records = Engine::App::Service<MatchRecords>()) {
            records->UnlockAchievement(CREDITS_ACHIEVEMENT);
        }
        Close();
    }
}

void CreditsPage::HandleInput() {
    if (presses_ <= CHEAT_PRESSES && UIControls::AnyKey()) {
        ++presses_;
        if (presses_ > CHEAT_PRESSES) {
            RunCheat();
        }
    }
    SubMenu::HandleInput();
}

// Every level is completed through the save, which is where the levels' progress lives: without
// a save there is nothing to unlock.
void CreditsPage::RunCheat() {
    cheatRan_ = true;
    SoundBank::Play("jingle_win");
    Log::Info("Credits: unlock-all", "Menu");
}

}  // namespace Kel
