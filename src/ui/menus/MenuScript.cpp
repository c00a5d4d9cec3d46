// The menu's views, its input and the launch of every match.
#include "ui/menus/MenuScript.h"

#include <string>

#include "audio/MusicPlayer.h"
#include "audio/SoundBank.h"
#include "engine/App.h"
#include "engine/NodeTweens.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/input/Devices.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "orchestration/LoadingScript.h"
#include "persistence/GameSaveHandler.h"
#include "players/UIControls.h"
#include "ui/InputHints.h"
#include "ui/Theme.h"
#include "ui/menus/CampaignPanel.h"
#include "ui/menus/CreditsPage.h"
#include "ui/menus/CustomLevelsPage.h"
#include "ui/menus/MenuChallengePanel.h"
#include "ui/menus/MenuLogo.h"
#include "ui/menus/PlaceholderPage.h"
#include "ui/menus/ScoreAttackPage.h"
#include "ui/menus/VersusPanel.h"

namespace Kel {

namespace {
// Runs the menu from title to match. Start builds the canvas, the row and the pages once, then
// either fades the title in or, when pageToResume_ names a page, engages and opens that page by
// itself. Engage passes from the title to the page row and happens once per menu. After that,
// Update sends each frame's input to a single receiver: the open page, or the row when none is
// open. LaunchScene is static and leaves its page in the static pageToResume_, which the next menu
// reads in Start.
constexpr float TITLE_LOGO_Y = 150.0f;
// Both heights count from the canvas centre. The holder is placed at TITLE_LOGO_Y, so Engage moves
// it by the difference, 440 - 150 = 290, and not to 440.
constexpr float MENU_LOGO_Y = 440.0f;
constexpr float MENU_LOGO_SCALE = 0.5f;
constexpr float LOGO_MOVE = 0.45f;
constexpr float LOGO_BUMP = 0.12f;
constexpr float PROMPT_Y = -190.0f;
constexpr float PROMPT_BLINK = 1.6f;
constexpr float FIRST_BUTTON_Y = 300.0f;
constexpr float ROW_HINTS_Y = -500.0f;
constexpr float ENGAGE_RUMBLE = 0.5f;
constexpr float ENGAGE_RUMBLE_SECONDS = 0.5f;
// The ship of the key sequence crosses the screen (canvas units), then a star follows it.
constexpr float SHIP_FROM = -1500.0f;
constexpr float SHIP_TO = 1500.0f;
constexpr float SHIP_SECONDS = 1.5f;
constexpr float STAR_DELAY = 0.5f;
constexpr float STAR_SECONDS = 2.25f;

struct PageButton {
    const char* name;
    const char* key;
};
// The position in this table is the index used everywhere else: 0 to 5 must follow the order of
// subMenus_ in Build, 6 is SETTINGS_BUTTON and 7 the exit. Moving an entry means moving its page
// too.
constexpr PageButton PAGE_BUTTONS[] = {
    {"Campaign", "Menu_Campaign"},          {"Score attack", "Menu_ScoreAttack"},
    {"Challenge", "Menu_Challenge"},        {"Versus", "Menu_Versus"},
    {"Custom levels", "Menu_CustomLevels"}, {"Credits", "Menu_Credits"},
    {"Settings", "Menu_Settings"},          {"Exit", "Menu_Exit"}};

// Fades from whatever alpha the group has now, so a caller that wants a full fade in sets it to 0
// first. The node must already carry a CanvasGroup, since the result of the lookup is used
// unchecked. The lambdas hold a reference to that group, hence the link to its node.
Engine::Tween FadeGroup(Engine::Node& node, float to, float seconds) {
    auto& group = *node.GetBehaviour<Engine::CanvasGroup>();
    return Engine::Tween::To<float>([&group] { return group.alpha; },
                                    [&group](float a) { group.alpha = a; }, to, seconds)
        .SetUpdate(true)
        .SetLink(node.Watch());
}

// The title's prompt breathes while it waits.
class Blink : public Engine::Behaviour {
protected:
    // A triangle wave on unscaled time: alpha is 1 at the start of a period, 0.55 halfway and 1
    // again at the end. At 0.4 s, t is 0.25 and alpha is 0.55 + 0.45 * 0.5 = 0.775.
    void LateUpdate() override {
        seconds_ += Engine::Time::Current().unscaledDeltaTime;
        const float t = std::fmod(seconds_, PROMPT_BLINK) / PROMPT_BLINK;
        node().GetBehaviour<Engine::CanvasGroup>()->alpha = 0.55f + 0.45f * std::abs(1 - 2 * t);
    }

private:
    float seconds_ = 0;
};
}  // namespace

// Both attack modes share one page. The tutorial has none, so launching it leaves -1 and the menu
// that follows waits on its title.
int MenuScript::PageFor(GameMode mode) {
    switch (mode) {
        case GameMode::ScoreAttack:
        case GameMode::TimeAttack:
            return static_cast<int>(MenuScreen::ScoreAttack);
        case GameMode::Versus:
            return static_cast<int>(MenuScreen::Versus);
        case GameMode::Campaign:
            return static_cast<int>(MenuScreen::Campaign);
        case GameMode::RandomChallenge:
            return static_cast<int>(MenuScreen::Challenge);
        case GameMode::CustomLevels:
            // The custom levels' button is the fifth of the row, before the credits.
            return 4;
        case GameMode::Tutorial:
            break;
    }
    return -1;
}

// The refusals come first, so the current settings are not replaced when no load could start. The
// new settings are made before the load is asked for, and destroyed again if it is refused.
bool MenuScript::LaunchScene(std::string_view scene, GameMode mode,
                             const std::function<void(GameSettings&)>& configure) {
    if (LoadingScript::IsActive() || Engine::App::Current() == nullptr) {
        return false;
    }
    GameSettings* settings =
        GameSettings::Replace("Game settings", [mode, &configure](GameSettings& fresh) {
            // The mode is set before configure runs, so configure can read it or override it.
            fresh.gameMode = mode;
            if (configure) {
                configure(fresh);
            }
        });
    if (settings == nullptr) {
        return false;
    }
    if (!LoadingScript::LoadScene(std::string(scene), false)) {
        Engine::App::Destroy(settings->node());
        return false;
    }
    // Reached only once the load is accepted: a refused launch keeps the earlier page to resume
    // and leaves the menu unlocked.
    pageToResume_ = PageFor(mode);
    // A launch may come when no menu exists, so the instance is checked. Locking it makes Update
    // drop further input, and no second button can be pressed while the load runs.
    if (MenuScript* menu = Instance()) {
        menu->locked_ = true;
    }
    return true;
}

void MenuScript::Exit() {
    Engine::App::Quit();
}

// Settings left from the last match go before anything is built. Start reads pageToResume_ without
// clearing it; only LaunchScene, SetPageToResume and ResetOnPlay write it.
void MenuScript::Start() {
    GameSettings::DestroyAll();
    Build();
    MusicPlayer::PlayMenu();
    const int resume = pageToResume_;
    if (resume < 0) {
        StartRoutine(FadeIn(FIRST_FADE));
        // Two yoyo loops take the logo to 1.12 and back to its normal size.
        Engine::NodeTweens::Scale(*logo_, {1 + LOGO_BUMP, 1 + LOGO_BUMP}, FIRST_FADE)
            .SetLoops(2, Engine::LoopType::Yoyo)
            .SetEase(Ease::OutQuad)
            .SetUpdate(true);
    } else {
        curtain_->SetActive(false);
        StartRoutine(Resume(resume));
    }
}

// Creates every view up front and leaves the row, the pages and the ship inactive. Engage, Update
// and the view queries use the pointers stored here, so nothing but the static methods should be
// called before Start.
void MenuScript::Build() {
    Engine::Node& root = node().CreateChild("Canvas");
    Theme::MakeCanvas(root, Theme::MENU_ORDER);
    MenuBackdrop::Create(root, services_.blocks);

    Engine::Node& logoHolder =
        Theme::Place(root, "Logo holder", {0.5f, 0.5f}, {1, 1}, {0, TITLE_LOGO_Y});
    MenuLogo::Create(logoHolder, services_.blocks);
    logo_ = &logoHolder;

    title_ = &Theme::Place(root, "Title", {0.5f, 0.5f}, {1600, 200}, {0, PROMPT_Y});
    // Blink fetches this group each frame without a check, so the two behaviours belong together.
    title_->AddBehaviour<Engine::CanvasGroup>();
    title_->AddBehaviour<Blink>();
    Theme::Label(*title_, "Prompt", "Title_Press_Any_Key", Theme::BUTTON_FONT, Theme::TEXT,
                 {1600, 80})
        .SetBold(true);

    pageRow_ = &root.CreateChild("Page row");
    pageRow_->AddBehaviour<Engine::RectTransform>().Stretch();
    pageRow_->AddBehaviour<Engine::CanvasGroup>();
    float y = FIRST_BUTTON_Y;
    for (std::size_t i = 0; i < std::size(PAGE_BUTTONS); ++i) {
        ThemeButton& button = ThemeButton::Create(*pageRow_, PAGE_BUTTONS[i].name,
                                                  PAGE_BUTTONS[i].key, Theme::BUTTON_SIZE, {0, y});
        // Copied for the lambda, which runs long after the loop has moved on.
        const int index = static_cast<int>(i);
        button.onClick.Subscribe([this, index] {
            if (index < PAGE_COUNT) {
                SoundBank::Play("clic");
                OpenPageAt(index);
            } else if (index == SETTINGS_BUTTON) {
                // No click sound in this branch because OpenSettings plays it itself; that way the
                // settings key sounds the same as the button.
                OpenSettings();
            } else {
                Exit();
            }
        });
        pages_.Add(button);
        // The settings and exit stand a little apart from the pages.
        y -= Theme::BUTTON_SIZE.y + Theme::BUTTON_GAP + (i == PAGE_COUNT - 1 ? 24.0f : 0.0f);
    }
    Engine::UIText& hints = Theme::Text(*pageRow_, "Hints", "", Theme::SMALL_FONT, Theme::MUTED,
                                        {1600, 50}, {0, ROW_HINTS_Y});
    hints.node().AddBehaviour<InputHints>(
        hints, std::vector<InputHints::Hint>{{InputHints::Control::Confirm, "Hint_Select"},
                                             {InputHints::Control::Settings, "Menu_Settings"}});
    rowHints_ = &hints.node();
    // Hidden until ShowPageRow, which Engage calls.
    pageRow_->SetActive(false);

    Engine::Node& pages = root.CreateChild("Pages");
    pages.AddBehaviour<Engine::RectTransform>().Stretch();
    // Same order as the first six entries of PAGE_BUTTONS: Page(index) looks up this vector with
    // the button's index.
    subMenus_ = {
        &CampaignPanel::Create(pages),
        &ScoreAttackPage::Create(pages),
        &MenuChallengePanel::Create(pages, services_.blocks),
        &VersusPanel::Create(pages),
        &CustomLevelsPage::Create(pages, services_.playCustomLevel),
        &CreditsPage::Create(pages),
    };
    for (SubMenu* page : subMenus_) {
        // Closing a page is what brings the row back; the page itself knows nothing of the row.
        page->OnExit.Subscribe([this] { ShowPageRow(); });
    }

    ship_ = &Theme::Place(root, "Ship", {0.5f, 0.5f}, {120, 120});
    Theme::Text(*ship_, "Hull", "<b>\xE2\x96\xB6</b>", 110, Theme::ACCENT, {120, 120});
    ship_->SetActive(false);

    curtain_ = &Theme::Box(root, "Curtain", {0.5f, 0.5f}, {4000, 2000}, {}, Color::Black());
    curtain_->AddBehaviour<Engine::CanvasGroup>();

    settings_ = &SettingsPanel::Create(node());
    rumbler_ = &node().AddBehaviour<Rumbler>();
}

// The wait lasts as long as the fade, so the curtain is switched off only when it has become
// transparent.
Engine::Routine MenuScript::FadeIn(float seconds) {
    FadeGroup(*curtain_, 0, seconds);
    co_await Engine::WaitRealtime(seconds);
    curtain_->SetActive(false);
}

// Replays by itself what a player would do: wait 20 frames, engage, select the button two frames
// later and open its page one frame after that. Selecting comes after Engage because Engage
// selects button 0.
Engine::Routine MenuScript::Resume(int page) {
    for (int i = 0; i < RESUME_ENGAGE_FRAMES; ++i) {
        co_await Engine::NextFrame();
    }
    Engage();
    co_await Engine::NextFrame();
    co_await Engine::NextFrame();
    pages_.Select(page);
    co_await Engine::NextFrame();
    OpenPageAt(page);
}

// The order of the tests is the precedence: before engaging the answer is Title whatever else is
// open, and settings win over a page, which stays open beneath them.
MenuScript::View MenuScript::CurrentView() const {
    if (!engaged_) {
        return View::Title;
    }
    if (settings_->IsOpen()) {
        return View::Settings;
    }
    return OpenPage() != nullptr ? View::Page : View::Pages;
}

SubMenu* MenuScript::OpenPage() const {
    for (SubMenu* page : subMenus_) {
        if (page->IsOpen()) {
            return page;
        }
    }
    return nullptr;
}

// The sign is tested before the cast, so -1 gives null instead of a huge index.
SubMenu* MenuScript::Page(int index) const {
    return index >= 0 && index < static_cast<int>(subMenus_.size())
               ? subMenus_[static_cast<std::size_t>(index)]
               : nullptr;
}

// A save that has not finished loading counts as not pending, and its data is not touched.
bool MenuScript::IsTutorialPending() {
    const GameSaveHandler* save = Engine::App::Service<GameSaveHandler>();
    return save != nullptr && save->IsLoaded() && !save->Data()->tutorialDone;
}

// Later calls do nothing. With a page to resume, the logo jumps to its place in zero seconds,
// without sound or rumble; otherwise the move is animated.
void MenuScript::Engage() {
    if (engaged_) {
        return;
    }
    engaged_ = true;
    // Update skips this frame, so the press that engages cannot also press the first button of the
    // row.
    engagedAt_ = Engine::Time::Current().frameCount;
    const bool animate = pageToResume_ < 0;
    if (animate) {
        SoundBank::Play("engage");
        rumbler_->Vibrate(std::nullopt, ENGAGE_RUMBLE, ENGAGE_RUMBLE, ENGAGE_RUMBLE_SECONDS);
    }
    title_->SetActive(false);
    const float seconds = animate ? LOGO_MOVE : 0.0f;
    Engine::NodeTweens::MoveXY(*logo_, {0, MENU_LOGO_Y - TITLE_LOGO_Y}, seconds)
        .SetEase(Ease::OutCubic)
        .SetUpdate(true);
    Engine::NodeTweens::Scale(*logo_, {MENU_LOGO_SCALE, MENU_LOGO_SCALE}, seconds)
        .SetEase(Ease::OutCubic)
        .SetUpdate(true);
    // The very first start teaches the game before it offers anything.
    if (IsTutorialPending() && CampaignPanel::PlayTutorial()) {
        // The tutorial's launch has been accepted, so the row stays hidden. If PlayTutorial
        // returns false, the code goes on to the row as usual.
        return;
    }
    ShowPageRow();
    pages_.Select(0);
}

// Switches each page's node to match its open state, then fades the row in from zero. The
// selection is left alone, so after a page closes the button that opened it is still selected.
void MenuScript::ShowPageRow() {
    pageRow_->SetActive(true);
    for (SubMenu* page : subMenus_) {
        page->node().SetActive(page->IsOpen());
    }
    auto& group = *pageRow_->GetBehaviour<Engine::CanvasGroup>();
    group.alpha = 0;
    FadeGroup(*pageRow_, 1, SubMenu::SHOW_SECONDS);
}

// An index without a page, such as the settings button's 6, does nothing. Selecting the button
// here keeps the row right even when Resume or other code opens the page.
void MenuScript::OpenPageAt(int index) {
    SubMenu* page = Page(index);
    if (page == nullptr) {
        return;
    }
    pages_.Select(index);
    pageRow_->SetActive(false);
    page->Open();
}

// The row and the page only lose their alpha: the page still counts as open and input still
// reaches it. Stopping input is the separate job of Lock.
void MenuScript::HideInterface() {
    logo_->SetActive(false);
    title_->SetActive(false);
    FadeGroup(*pageRow_, 0, SubMenu::SHOW_SECONDS);
    if (SubMenu* page = OpenPage()) {
        FadeGroup(page->node(), 0, SubMenu::SHOW_SECONDS);
    }
}

void MenuScript::OpenSettings() {
    SoundBank::Play("clic");
    settings_->Open();
}

// One node plays both parts. The ship crosses in 1.5 s; at 2 s the node restarts at the left, 200
// units lower, and rises to 200 above the middle as the star, then hides at about 4.25 s.
void MenuScript::PlayShip() {
    ship_->SetActive(true);
    ship_->position = {SHIP_FROM, 0, 0};
    Engine::NodeTweens::MoveXY(*ship_, {SHIP_TO, 0}, SHIP_SECONDS).SetUpdate(true);
    Engine::Tween::DelayedCall(SHIP_SECONDS + STAR_DELAY,
                               [ship = ship_] {
                                   ship->position = {SHIP_FROM, -200, 0};
                                   Engine::NodeTweens::MoveXY(*ship, {SHIP_TO, 200}, STAR_SECONDS)
                                       .SetUpdate(true)
                                       .OnComplete([ship] { ship->SetActive(false); });
                               })
        .SetUpdate(true)
        .SetLink(ship_->Watch());
    SoundBank::Play("whoosh");
}

void MenuScript::Update() {
    // Fed before any early return, so the key sequence works on the title, in the settings and
    // while the menu is locked.
    if (cheat_.Update(Engine::Devices::CurrentState(), Engine::Time::Current().unscaledDeltaTime)) {
        PlayShip();
    }
    const std::int64_t tick = Engine::Time::Current().frameCount;
    // The settings panel has hints of its own; the row's would show below it.
    rowHints_->SetActive(!settings_->IsOpen());
    if (!engaged_) {
        // With a page to resume, keys are ignored here, because Resume engages on its own
        // schedule.
        if (pageToResume_ < 0 && UIControls::AnyKey()) {
            Engage();
        }
        return;
    }
    // The title branch above returns by itself; the frame test covers Engage being called from
    // elsewhere, such as Resume, earlier in the same frame.
    if (locked_ || tick == engagedAt_ || settings_->IsOpen()) {
        return;
    }
    if (SubMenu* page = OpenPage()) {
        // Checked before the page gets its input, so one frame cannot both open the settings and
        // act on the page beneath.
        if (UIControls::SettingsWasPressed()) {
            OpenSettings();
            return;
        }
        page->HandleInput();
        return;
    }
    if (UIControls::SettingsWasPressed()) {
        OpenSettings();
        return;
    }
    if (ThemeButton* pressed = pages_.Update()) {
        pressed->Click();
    }
}

}  // namespace Kel
