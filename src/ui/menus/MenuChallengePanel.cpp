// The menu's challenge page.
#include "ui/menus/MenuChallengePanel.h"

#include "audio/SoundBank.h"

namespace Kel {

namespace {
// Joins a ChallengeDisplay to the menu's page frame. Create builds the display and three buttons,
// two of which call into it while the third closes the page. Opening the page shows the display,
// and input goes to the display and then to SubMenu.
constexpr Vec2 DISPLAY_SIZE{1240.0f, 640.0f};
constexpr Vec2 BUTTON_SIZE{480.0f, 60.0f};
constexpr float BUTTONS_X = 250.0f;
constexpr float PLAY_Y = -140.0f;
constexpr float BUTTON_STEP = 70.0f;
}  // namespace

MenuChallengePanel& MenuChallengePanel::Create(Engine::Node& parent, MenuLogo::Blocks blocks) {
    Engine::Node& node = parent.CreateChild("Challenge page");
    auto& page = node.AddBehaviour<MenuChallengePanel>();
    Engine::Node& body = page.Build("Menu_Challenge");
    page.display_ = &ChallengeDisplay::Create(body, DISPLAY_SIZE, std::move(blocks));
    // The three buttons step down by 70, at y -140, -210 and -280.
    page.AddButton(body, "Play", "Menu_Play", {BUTTONS_X, PLAY_Y}, BUTTON_SIZE)
        .onClick.Subscribe([&page] {
            SoundBank::Play("clic");
            page.display_->LaunchChallenge();
        });
    page.AddButton(body, "New challenge", "Challenge_New", {BUTTONS_X, PLAY_Y - BUTTON_STEP},
                   BUTTON_SIZE)
        .onClick.Subscribe([&page] { page.display_->RegenerateLevel(); });
    page.AddButton(body, "Back", "Menu_Back", {BUTTONS_X, PLAY_Y - 2 * BUTTON_STEP}, BUTTON_SIZE)
        .onClick.Subscribe([&page] { page.Close(); });
    page.hints_->SetHints({{InputHints::Control::Change, "Hud_Difficulty"},
                           {InputHints::Control::Special, "Challenge_New"},
                           {InputHints::Control::Confirm, "Hint_Select"},
                           {InputHints::Control::Back, "back"}});
    return page;
}

void MenuChallengePanel::OnOpen() {
    display_->Show();
}

void MenuChallengePanel::HandleInput() {
    // The display reads the input first. Nothing stops the second call, so a press the display
    // acted on still reaches SubMenu in the same pass.
    display_->UpdateInputs();
    SubMenu::HandleInput();
}

}  // namespace Kel
