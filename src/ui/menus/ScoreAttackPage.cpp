// The score attack page and the launch of its matches.
#include "ui/menus/ScoreAttackPage.h"

#include <algorithm>
#include <string>

#include "audio/SoundBank.h"
#include "engine/App.h"
#include "engine/Time.h"
#include "orchestration/LoadingScript.h"
#include "orchestration/MatchRecords.h"
#include "players/UIControls.h"
#include "ui/HudText.h"
#include "ui/Theme.h"
#include "ui/menus/MenuScript.h"

namespace Kel {

namespace {
// Shows one score attack mode at a time and launches it. The mode lives in a static, so it
// survives the page; Change steps it and ShowMode rewrites the title, description and best score
// from it. OnOpen calls ShowMode too, so a record set since the last visit appears.
constexpr float MODE_Y = 190.0f;
constexpr float DESC_Y = 100.0f;
constexpr float BEST_Y = 10.0f;
constexpr float PLAY_Y = -110.0f;
constexpr float BACK_Y = -210.0f;
constexpr float MODE_FONT = 52.0f;
constexpr const char* LEFT_ARROW = "\xE2\x97\x80   ";
constexpr const char* RIGHT_ARROW = "   \xE2\x96\xB6";
}  // namespace

ScoreAttackPage& ScoreAttackPage::Create(Engine::Node& parent) {
    Engine::Node& node = parent.CreateChild("Score attack page");
    auto& page = node.AddBehaviour<ScoreAttackPage>();
    Engine::Node& body = page.Build("Menu_ScoreAttack");
    page.modeTitle_ =
        &Theme::Label(body, "Mode", "", MODE_FONT, Theme::TEXT, {1100, 80}, {0, MODE_Y});
    page.modeTitle_->SetBold(true);
    page.description_ = &Theme::Label(body, "Description", "", Theme::BODY_FONT, Theme::MUTED,
                                      {1100, 70}, {0, DESC_Y});
    page.best_ =
        &Theme::Label(body, "Best", "", Theme::BODY_FONT, Theme::ACCENT, {1100, 70}, {0, BEST_Y});
    // The lambda captures nothing: it reads the static mode_ when pressed, so it launches the mode
    // shown then.
    page.AddButton(body, "Play", "Menu_Play", {0, PLAY_Y}).onClick.Subscribe([] {
        SoundBank::Play("clic");
        Launch(mode_);
    });
    page.AddButton(body, "Back", "Menu_Back", {0, BACK_Y}).onClick.Subscribe([&page] {
        page.Close();
    });
    // Replaces the default hints, so it has to follow Build, which creates hints_.
    page.hints_->SetHints({{InputHints::Control::Change, "Hint_Mode"},
                           {InputHints::Control::Confirm, "Hint_Select"},
                           {InputHints::Control::Back, "back"}});
    return page;
}

bool ScoreAttackPage::Launch(ScoreAttackModes mode) {
    return MenuScript::LaunchScene(
        LoadingScript::GAME_SCENE, ScoreAttackModesEx::GetMode(mode),
        [mode](GameSettings& settings) {
            GridSettings grid(1);
            grid.hideOnPause = true;
            settings.players = {Player::GetLocal(grid, PowerType::None)};
            settings.leaderboard = ScoreAttackModesEx::GetLeaderboard(mode);
            // A mode without a positive duration leaves the time limit at the default of fresh
            // settings.
            if (const int seconds = ScoreAttackModesEx::GetDuration(mode); seconds > 0) {
                settings.timeAttackLimit = static_cast<float>(seconds);
            }
        });
}

void ScoreAttackPage::OnOpen() {
    ShowMode();
}

void ScoreAttackPage::ShowMode() {
    if (mode_ == ScoreAttackModes::Infinite) {
        modeTitle_->SetFormat(std::string(LEFT_ARROW) + "{0}" + RIGHT_ARROW,
                              {{"Menu_ScoreAttack_Title", true}});
        description_->Set("Menu_ScoreAttack_Instructions_Short");
    } else {
        const std::string seconds = std::to_string(ScoreAttackModesEx::GetDuration(mode_));
        modeTitle_->SetFormat(std::string(LEFT_ARROW) + "{0} ({1}\")" + RIGHT_ARROW,
                              {{"Menu_TimeAttack_Title", true}, {seconds}});
        description_->Set("Menu_TimeAttack_Instructions");
    }
    const MatchRecords* records = Engine::App::Service<MatchRecords>();
    const std::optional<std::int64_t> best =
        records != nullptr ? records->BestScore(ScoreAttackModesEx::GetLeaderboard(mode_))
                           : std::nullopt;
    // Tests whether a score exists, not its value: a best of 0 is still shown as a score. A
    // missing records service reads as no record.
    if (best) {
        best_->Set("Menu_Best_Score", {{HudText::Grouped(*best)}});
    } else {
        best_->Set("Menu_No_Record");
    }
}

// Clamping makes the ends silent: from 2, one step on gives 3, clamped to 2, which equals the
// current mode, so nothing happens. A step within 0.2 s of the last change is dropped, not queued.
void ScoreAttackPage::Change(int direction) {
    const int next = std::clamp(static_cast<int>(mode_) + direction, 0, 2);
    if (next == static_cast<int>(mode_) || changeShownFor_ < CHANGE_SECONDS) {
        return;
    }
    mode_ = static_cast<ScoreAttackModes>(next);
    changeShownFor_ = 0;
    SoundBank::Play("explosion1");
    ShowMode();
}

// Unscaled time since the last change. The counter starts at CHANGE_SECONDS, so the very first
// change need not wait.
void ScoreAttackPage::Update() {
    changeShownFor_ += Engine::Time::Current().unscaledDeltaTime;
}

// Left wins when both are pressed. The base call comes last, so a confirm in the same frame
// launches the mode just switched to.
void ScoreAttackPage::HandleInput() {
    if (UIControls::LeftWasPressed()) {
        Change(-1);
    } else if (UIControls::RightWasPressed()) {
        Change(1);
    }
    SubMenu::HandleInput();
}

}  // namespace Kel
