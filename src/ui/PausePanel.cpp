// The pause panel's buttons and what they do.
#include "ui/PausePanel.h"

#include <string>

#include "audio/SoundBank.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "orchestration/KelGameScript.h"
#include "orchestration/LoadingScript.h"
#include "orchestration/MatchHud.h"
#include "players/ScreenButtonPresses.h"
#include "players/UIControls.h"
#include "ui/Theme.h"

namespace Kel {

namespace {
// Builds the pause screen once, hidden, and then fades it in and out on demand. Show fills in the
// level's targets and unlocks the buttons when its fade ends; Hide locks them and switches the
// root off when its own fade ends. Both mouse clicks and the list's action control end in the same
// button handlers, which do nothing while the inputs are locked. Resuming only sends a pause click
// to the match's hud, while restarting and leaving save the elapsed time and load a scene.
constexpr Vec2 PANEL_SIZE{760.0f, 640.0f};
constexpr float TITLE_Y = 235.0f;
constexpr float FIRST_BUTTON_Y = 110.0f;
constexpr float HINTS_Y = -275.0f;
// The targets' panel, right of the buttons' within the reference width; its height follows the
// number of targets.
constexpr float OBJECTIVES_WIDTH = 520.0f;
// Half the buttons' panel, a gap of 20 and half this one: 380 + 20 + 260 = 660 from the centre.
constexpr float OBJECTIVES_X = PANEL_SIZE.x / 2 + 20 + OBJECTIVES_WIDTH / 2;
constexpr float OBJECTIVES_TITLE = 90.0f;
constexpr float OBJECTIVE_LINE = 52.0f;
constexpr float OBJECTIVES_MARGIN = 30.0f;

// Title, lines and bottom margin: four lines give 90 + 52 * 4 + 30 = 328.
float ObjectivesHeight(std::size_t lines) {
    return OBJECTIVES_TITLE + OBJECTIVE_LINE * static_cast<float>(lines) + OBJECTIVES_MARGIN;
}
}  // namespace

PausePanel& PausePanel::Create(Engine::Node& parent) {
    Engine::Node& node = parent.CreateChild("Pause panel");
    Theme::MakeCanvas(node, Theme::PANEL_ORDER);
    node.AddBehaviour<Engine::CanvasGroup>();
    auto& panel = node.AddBehaviour<PausePanel>();
    panel.root_ = &node;
    Theme::Dimmer(node);
    Engine::Node& body = Theme::Panel(node, "Panel", PANEL_SIZE);
    Theme::Label(body, "Title", "Pause_Title", Theme::HEADING_FONT, Theme::ACCENT,
                 {PANEL_SIZE.x, 90}, {0, TITLE_Y})
        .SetBold(true);
    struct Entry {
        const char* name;
        const char* key;
        void (PausePanel::*press)();
    };
    // The order here is the order in the list, so Show's Select(0) lands on Resume.
    const Entry entries[] = {{"Resume", "Pause_Resume", &PausePanel::Resume},
                             {"Restart", "Pause_Restart", &PausePanel::Restart},
                             {"Settings", "Menu_Settings", &PausePanel::ShowSettings},
                             {"Exit", "Pause_Exit", &PausePanel::Exit}};
    float y = FIRST_BUTTON_Y;
    for (const Entry& e : entries) {
        ThemeButton& button = ThemeButton::Create(body, e.name, e.key, Theme::BUTTON_SIZE, {0, y});
        // The member pointer is captured by value because the entries are gone once Create
        // returns.
        button.onClick.Subscribe([&panel, press = e.press] {
            if (!panel.inputsLocked_) {
                (panel.*press)();
            }
        });
        panel.list_.Add(button);
        y -= Theme::BUTTON_SIZE.y + Theme::BUTTON_GAP;
    }
    Engine::UIText& hints = Theme::Text(body, "Hints", "", Theme::SMALL_FONT, Theme::MUTED,
                                        {PANEL_SIZE.x - 40, 50}, {0, HINTS_Y});
    hints.node().AddBehaviour<InputHints>(
        hints, std::vector<InputHints::Hint>{{InputHints::Control::Confirm, "Hint_Select"},
                                             {InputHints::Control::Back, "Pause_Resume"}});
    const float height = ObjectivesHeight(ObjectiveList::LINES);
    Engine::Node& targets =
        Theme::Panel(node, "Objectives", {OBJECTIVES_WIDTH, height}, {OBJECTIVES_X, 0});
    // The parent of the node returned is what gets switched on and off, so all it holds goes with
    // the lines.
    panel.objectivesPanel_ = targets.Parent();
    Theme::Label(targets, "Title", "Objectives", Theme::HEADING_FONT - 8, Theme::ACCENT,
                 {OBJECTIVES_WIDTH, OBJECTIVES_TITLE}, {0, height / 2 - OBJECTIVES_TITLE / 2})
        .SetBold(true);
    // Centre of the first line, under the title: 164 - 90 - 26 = 48 at a height of 328. The fourth
    // is centred at -108 and ends at -134, which leaves the margin of 30.
    panel.objectives_.emplace(targets, ObjectiveList::LINES,
                              Vec2{OBJECTIVES_WIDTH - 40, OBJECTIVE_LINE},
                              height / 2 - OBJECTIVES_TITLE - OBJECTIVE_LINE / 2, Theme::BODY_FONT);
    panel.settings_ = &SettingsPanel::Create(node);
    node.SetActive(false);
    return panel;
}

void PausePanel::Show() {
    if (displayed_) {
        return;
    }
    displayed_ = true;
    inputsLocked_ = true;
    // Update skips this tick, so a press that is still new when the panel comes up does not also
    // work one of its buttons.
    shownAt_ = Engine::Time::Current().frameCount;
    root_->SetActive(true);
    list_.Select(0);
    const KelGameScript* game = KelGameScript::Instance();
    const std::size_t targets = objectives_->Show(game != nullptr ? game->Level() : nullptr);
    // A level without targets, or no game at all, leaves the buttons' panel on its own.
    objectivesPanel_->SetActive(targets > 0);
    auto& group = *root_->GetBehaviour<Engine::CanvasGroup>();
    group.alpha = 0;
    Engine::Tween::To<float>([&group] { return group.alpha; },
                             [&group](float a) { group.alpha = a; }, 1.0f, FADE_IN)
        .SetEase(Ease::OutQuart)
        .SetUpdate(true)
        .SetLink(root_->Watch())
        .OnComplete([this] { inputsLocked_ = false; });
}

// Through the input, as the pause button: the tick the match resumes is on the tape, so a replay
// played without the panel resumes at the same tick.
void PausePanel::Resume() {
    // Nothing is hidden here: displayed_ stays set until Hide is called.
    if (MatchHud* hud = MatchHud::Instance(); hud != nullptr && displayed_) {
        hud->OnScreen().Click(MatchButtons::PAUSE);
    }
}

void PausePanel::Hide() {
    if (!displayed_) {
        return;
    }
    displayed_ = false;
    inputsLocked_ = true;
    auto& group = *root_->GetBehaviour<Engine::CanvasGroup>();
    Engine::Tween::To<float>([&group] { return group.alpha; },
                             [&group](float a) { group.alpha = a; }, 0.0f, FADE_OUT)
        .SetEase(Ease::OutQuart)
        .SetUpdate(true)
        .SetLink(root_->Watch())
        .OnComplete([this] {
            // A Show during the fade sets displayed_ again, and the end of the old fade must then
            // leave the root active.
            if (!displayed_) {
                root_->SetActive(false);
            }
        });
}

void PausePanel::Restart() {
    SoundBank::Play("clic");
    // Stays locked from here on, so a second press cannot ask for another scene.
    inputsLocked_ = true;
    KelGameScript::SaveElapsedTime();
    LoadingScript::LoadScene(std::string(LoadingScript::GAME_SCENE), true);
}

void PausePanel::Exit() {
    SoundBank::Play("back");
    inputsLocked_ = true;
    KelGameScript::SaveElapsedTime();
    LoadingScript::LoadScene(std::string(LoadingScript::MENU_SCENE), false);
}

void PausePanel::ShowSettings() {
    SoundBank::Play("clic");
    settings_->Open();
}

// An inactive root counts as 0 whatever alpha its group was left with.
float PausePanel::Visibility() const {
    return root_->IsActiveSelf() ? root_->GetBehaviour<Engine::CanvasGroup>()->alpha : 0.0f;
}

void PausePanel::Update() {
    // While the settings are open they have the controls, and the list behind them must not move.
    if (!displayed_ || inputsLocked_ || settings_->IsOpen() ||
        Engine::Time::Current().frameCount == shownAt_) {
        return;
    }
    if (UIControls::SpecialWasPressed()) {
        ShowSettings();
        // Returning here keeps one tick from both opening the settings and pressing the selected
        // button.
        return;
    }
    if (ThemeButton* pressed = list_.Update()) {
        pressed->Click();
    }
}

}  // namespace Kel
