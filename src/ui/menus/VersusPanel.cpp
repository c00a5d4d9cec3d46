// The lobby's pages, its line-up kept between matches, and the launch of the match.
#include "ui/menus/VersusPanel.h"

#include <algorithm>
#include <utility>

#include "audio/SoundBank.h"
#include "campaign/CampaignPictures.h"
#include "campaign/CharactersData.h"
#include "engine/App.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/input/Devices.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "levels/LevelBank.h"
#include "orchestration/LoadingScript.h"
#include "orchestration/VersusData.h"
#include "players/UIControls.h"
#include "ui/MatchPresentation.h"
#include "ui/menus/MenuScript.h"

namespace Kel {

namespace {
constexpr Vec2 PAGE_SIZE{1860.0f, 1048.0f};
constexpr Vec2 PAGE_POSITION{0, 0};
constexpr float PORTRAITS_Y = 320.0f;
constexpr float PORTRAIT_STEP = 140.0f;
constexpr float PANELS_Y = -95.0f;
constexpr float PANEL_STEP = 460.0f;
constexpr float FOOT_Y = -476.0f;
constexpr Vec2 FOOT_BUTTON{360.0f, 64.0f};
constexpr float FOOT_BUTTON_X = 700.0f;
constexpr float RULES_TITLE_Y = 395.0f;

// Dereferences the result unchecked, so the node must already carry a CanvasGroup. Both page roots
// are given theirs in Build.
Engine::CanvasGroup& Group(Engine::Node& node) {
    return *node.GetBehaviour<Engine::CanvasGroup>();
}

// The tween starts from the group's current alpha, so callers set the starting value first. Its
// lambdas hold the group by reference, which is why the tween is linked to the node that owns it.
void Fade(Engine::Node& node, float to) {
    Engine::CanvasGroup& group = Group(node);
    Engine::Tween::To<float>([&group] { return group.alpha; },
                             [&group](float a) { group.alpha = a; }, to, VersusPanel::PAGE_FADE)
        .SetEase(Ease::OutCubic)
        .SetUpdate(true)
        .SetLink(node.Watch());
}
}  // namespace

// `phone_` has to be set before Build runs, because Build asks MaxPlayers which panels to
// activate.
VersusPanel& VersusPanel::Create(Engine::Node& parent, bool phone) {
    Engine::Node& node = parent.CreateChild("Versus page");
    auto& page = node.AddBehaviour<VersusPanel>();
    page.phone_ = phone;
    page.Build();
    return page;
}

Color VersusPanel::SeatColor(int seat) {
    return MatchPresentation::SeatColor(seat);
}

void VersusPanel::Build() {
    cast_ = Engine::App::Service<CharactersData>();
    Engine::Node& body = SubMenu::Build("Menu_Versus_Title", PAGE_SIZE, PAGE_POSITION);

    characterSelectionRoot_ = &Theme::Place(body, "Characters", {0.5f, 0.5f}, PAGE_SIZE);
    characterSelectionRoot_->AddBehaviour<Engine::CanvasGroup>();
    const std::vector<const Character*> cast =
        cast_ != nullptr ? cast_->GetVersusPlayable() : std::vector<const Character*>{};
    // Centres the row on x = 0: five characters start at -140 * 4 / 2 = -280 and end at 280. The
    // size is unsigned, so an empty cast subtracts 0 instead of wrapping round.
    float x = -PORTRAIT_STEP * static_cast<float>(cast.size() - (cast.empty() ? 0 : 1)) / 2;
    for (const Character* character : cast) {
        VersusPortrait& tile = VersusPortrait::Create(*characterSelectionRoot_, character,
                                                      Face(*character), false, {x, PORTRAITS_Y});
        // The receiving panel is looked up when the event arrives, not when the tile is built,
        // since the panel that is choosing changes as players move on. With no such panel the
        // pointer does nothing.
        tile.OnHover.Subscribe([this](VersusPortrait& p) {
            if (VersusPlayerWidget* panel = PointerPanel()) {
                panel->SetCharacterMouse(p, false);
            }
        });
        tile.OnClick.Subscribe([this](VersusPortrait& p) {
            if (VersusPlayerWidget* panel = PointerPanel()) {
                panel->SetCharacterMouse(p, true);
            }
        });
        portraits_.push_back(&tile);
        x += PORTRAIT_STEP;
    }
    // All four panels are built even on a phone; those past MaxPlayers are only deactivated. They
    // stay in `widgets_` and are visited by loops over it, but FirstEmpty and RestoreLineUp stop
    // at MaxPlayers, so they remain empty.
    const int count = MAX_PLAYERS_DESKTOP;
    for (int i = 0; i < count; ++i) {
        // Spreads the panels evenly about the middle: for four of them the centres are -690, -230,
        // 230 and 690.
        const float px = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * PANEL_STEP;
        VersusPlayerWidget& panel =
            VersusPlayerWidget::Create(*characterSelectionRoot_, *this, i + 1, {px, PANELS_Y});
        panel.Init(cast_);
        panel.node().SetActive(i < MaxPlayers());
        widgets_.push_back(&panel);
    }
    nextButton_ = &ThemeButton::Create(*characterSelectionRoot_, "Next", "Versus_Rules",
                                       FOOT_BUTTON, {FOOT_BUTTON_X, FOOT_Y});
    nextButton_->onClick.Subscribe([this] {
        // Checked again at the click, because the button's visibility is only brought up to date
        // once per tick by HandleCharacterPage.
        if (CanStart()) {
            Ready();
        }
    });
    ThemeButton::Create(*characterSelectionRoot_, "Back", "Menu_Back", FOOT_BUTTON,
                        {-FOOT_BUTTON_X, FOOT_Y})
        .onClick.Subscribe([this] { Hide(); });

    modeSelectionRoot_ = &Theme::Place(body, "Rules", {0.5f, 0.5f}, PAGE_SIZE);
    modeSelectionRoot_->AddBehaviour<Engine::CanvasGroup>();
    Theme::Label(*modeSelectionRoot_, "Title", "Versus_Rules", Theme::BODY_FONT, Theme::MUTED,
                 {PAGE_SIZE.x, 50}, {0, RULES_TITLE_Y});
    const LevelBank* levels = Engine::App::Service<LevelBank>();
    // Without a level bank, or with one that has no worlds, the rules page is created with a null
    // world.
    const World* firstWorld = levels != nullptr && levels->GetWorldsCount() > 0
                                  ? levels->GetAllWorlds().front().get()
                                  : nullptr;
    versusWidget_ = &VersusSettingsDisplay::Create(*modeSelectionRoot_, firstWorld);
    versusWidget_->OnPlay.Subscribe([this] { LaunchVersus(); });
    modeSelectionRoot_->SetActive(false);
}

Engine::Sprite VersusPanel::Face(const Character& character) {
    CampaignPictures* pictures = CampaignPictures::Get();
    return pictures != nullptr
               ? pictures->Portraits().Get(character, PortraitFrame::VersusFullPortrait)
               : Engine::Sprite{};
}

// Clears what an earlier visit left behind, then seats people: the saved line-up first, and the
// device in use only if that seated nobody. The pages must be reset before that, since a launch
// leaves its flag set and the node faded out.
void VersusPanel::OnOpen() {
    isLaunching_ = false;
    autoAddUsed_ = false;
    // Launch fades this node to 0 and brings it back only when the launch fails, so a reopened
    // lobby would otherwise stay invisible.
    Group(node()).alpha = 1;
    ShowPage(false, false);
    if (VersusData::HasData()) {
        RestoreLineUp();
    }
    // Also reached when a saved line-up existed but no human in it could be restored, so the lobby
    // opens with somebody in control.
    if (PlayersCount() == 0) {
        const Engine::InputDevice active = UIControls::ActiveDevice().device;
        SetHumanPlayer(*widgets_.front(),
                       active.IsPad() ? VersusDevice::Pad(active.padId) : VersusDevice::Keyboard());
    }
}

// Rebuilds the panels from VersusData in two passes: first the saved seats, then the `widgetAfter`
// chain that links the computers to a human. The second pass needs every seat in place, because it
// starts from the first human.
void VersusPanel::RestoreLineUp() {
    for (VersusPlayerWidget* panel : widgets_) {
        panel->SetState(VersusState::Empty, -1);
    }
    const Engine::InputState& input = Engine::Devices::CurrentState();
    std::size_t next = 0;
    for (int seat = 0; seat < std::min(VersusData::PlayersCount(), MaxPlayers()); ++seat) {
        const VersusConfig* config = VersusData::Get(seat);
        const bool padGone = config->device && config->device->IsPad() &&
                             Engine::FindPad(input, *config->device) == nullptr;
        if (config->enabled && !padGone) {
            // `next` advances only for restored seats, which closes the gaps: if seats 0, 1 and 2
            // were saved and the pad of seat 1 is gone, seat 2 moves to panel 1.
            widgets_[next++]->RestoreConfig(*config);
        }
    }
    // The computers take the device of the first human, one behind the other.
    VersusPlayerWidget* human = FirstHuman();
    // Computers are set up with a human's device, so none may stay without one. Emptying
    // everything lets OnOpen seat the active device instead.
    if (human == nullptr) {
        for (VersusPlayerWidget* panel : widgets_) {
            panel->SetState(VersusState::Empty, -1);
        }
        return;
    }
    // With a human in panel 0 and computers in 1 and 2, the links become 0 to 1 and 1 to 2. All
    // computers go behind the first human, even when a second human is seated.
    VersusPlayerWidget* last = human;
    for (VersusPlayerWidget* panel : widgets_) {
        if (!panel->IsEmpty() && !panel->HasHumanPlayer()) {
            panel->SetPlayerDevice(human->Device());
            last->widgetAfter = panel;
            last = panel;
        }
    }
    // Marks the automatic opponent as already given, so a restored player who is ready and alone
    // does not receive another one on the next tick.
    autoAddUsed_ = true;
}

// Leaving this way forgets the line-up: VersusData is reset, so the next OnOpen starts with the
// active device alone. The input limit set by Ready is lifted here too, so that it does not
// outlast the lobby.
void VersusPanel::Hide() {
    UIControls::LimitTo(std::nullopt);
    VersusData::Reset();
    for (VersusPlayerWidget* panel : widgets_) {
        panel->SetState(VersusState::Empty, -1);
    }
    Close();
}

// With `fade`, a cross-fade of the two pages; input waits for its end.
void VersusPanel::ShowPage(bool modePage, bool fade) {
    onModePage_ = modePage;
    Engine::Node& shown = modePage ? *modeSelectionRoot_ : *characterSelectionRoot_;
    Engine::Node& hidden = modePage ? *characterSelectionRoot_ : *modeSelectionRoot_;
    shown.SetActive(true);
    // During a fade both pages stay active; HandleInput deactivates the outgoing one when the
    // countdown ends. Without a fade it goes at once.
    hidden.SetActive(fade);
    Group(shown).alpha = fade ? 0.0f : 1.0f;
    Group(hidden).alpha = 1.0f;
    // Cleared first so that a switch without a fade also cancels a countdown still running from an
    // earlier one.
    pageFadeLeft_ = 0;
    if (fade) {
        Fade(shown, 1);
        Fade(hidden, 0);
        pageFadeLeft_ = PAGE_FADE;
    }
    hints_->SetHints(
        modePage ? std::vector<InputHints::Hint>{{InputHints::Control::Change, "Hint_Change"},
                                                 {InputHints::Control::Confirm, "Menu_Play"},
                                                 {InputHints::Control::Back, "back"}}
                 : std::vector<InputHints::Hint>{{InputHints::Control::Settings, "Menu_Settings"}});
}

// Does nothing without a human or when the mode page is already shown. Saved rules are restored
// before the rules display is shown.
void VersusPanel::Ready() {
    VersusPlayerWidget* first = FirstHuman();
    if (first == nullptr || onModePage_) {
        return;
    }
    // The inner call gives the panel's VersusDevice and the outer one the engine's device. Both
    // keyboard key sets map to the same keyboard device, so this limit does not tell them apart.
    UIControls::LimitTo(first->Device().Device());
    ShowPage(true, true);
    if (VersusData::HasData()) {
        versusWidget_->RestoreConfig();
    }
    versusWidget_->Show();
    SoundBank::Play("whoosh");
}

// On the mode page this keeps the seats and only lifts the input limit, so that the other players'
// devices count again on the character page.
void VersusPanel::Exit() {
    if (!onModePage_) {
        Hide();
        return;
    }
    UIControls::LimitTo(std::nullopt);
    ShowPage(false, true);
    SoundBank::Play("back");
}

// Input passes two gates before reaching a page: none is taken while a launch is under way or
// while the pages cross-fade. The tick that ends the fade returns as well, so the page reacts from
// the following tick.
void VersusPanel::HandleInput() {
    if (isLaunching_) {
        return;
    }
    if (pageFadeLeft_ > 0) {
        // Uses unscaled time, so the countdown does not depend on the game's time scale. At 60
        // ticks a second, 0.25 seconds takes about 15 ticks.
        pageFadeLeft_ -= Engine::Time::Current().unscaledDeltaTime;
        if (pageFadeLeft_ <= 0) {
            (onModePage_ ? characterSelectionRoot_ : modeSelectionRoot_)->SetActive(false);
        }
        return;
    }
    if (onModePage_) {
        HandleModePage();
    } else {
        HandleCharacterPage(Engine::Devices::CurrentState());
    }
}

// At most one action is handled per tick, in this order, so Back wins over a direction or an
// action pressed at the same moment.
void VersusPanel::HandleModePage() {
    VersusSettingsDisplay& rules = *versusWidget_;
    if (UIControls::BackWasPressed()) {
        Exit();
    } else if (UIControls::LeftWasPressed()) {
        rules.Left();
    } else if (UIControls::RightWasPressed()) {
        rules.Right();
    } else if (UIControls::UpWasPressed()) {
        rules.Up();
    } else if (UIControls::DownWasPressed()) {
        rules.Down();
    } else if (UIControls::ActionWasPressed()) {
        rules.Action();
    }
}

// Raised by the rules display's OnPlay, so the conditions are checked again here. `isLaunching_`
// is set before anything else, which turns a second call into a no-op and stops HandleInput.
void VersusPanel::LaunchVersus() {
    if (!CanStart() || isLaunching_) {
        return;
    }
    isLaunching_ = true;
    SoundBank::Play("clic");
    UIControls::LimitTo(std::nullopt);
    std::vector<Player> players;
    for (const VersusPlayerWidget* panel : widgets_) {
        if (!panel->IsEmpty()) {
            players.push_back(panel->CreateGridSettings());
            // Numbers players by their place in the list, not by panel: with only panels 0 and 2
            // filled, the players get indices 0 and 1.
            players.back().index = static_cast<std::int32_t>(players.size() - 1);
        }
    }
    std::shared_ptr<const MatchLevel> level = versusWidget_->GetLevel();
    const GarbagesType garbages = versusWidget_->GetGarbagesType();
    const bool chains = versusWidget_->ChainsAllowed();
    // Must come before the next line, which moves `players` and `level` away.
    VersusData::SetConfig(players, level, garbages, chains);
    StartRoutine(Launch(std::move(players), std::move(level), garbages, chains));
}

// Takes its arguments by value because the coroutine is still running after LaunchVersus has
// returned. It waits out the fade in real time before changing scene.
Engine::Routine VersusPanel::Launch(std::vector<Player> players,
                                    std::shared_ptr<const MatchLevel> level, GarbagesType garbages,
                                    bool chains) {
    Fade(node(), 0);
    co_await Engine::WaitRealtime(PAGE_FADE);
    const bool launched = MenuScript::LaunchScene(LoadingScript::GAME_SCENE, GameMode::Versus,
                                                  [&](GameSettings& settings) {
                                                      settings.level = level;
                                                      settings.garbagesType = garbages;
                                                      // The rules widget reports whether chains are
                                                      // allowed, while the settings store the opposite.
                                                      settings.disableChains = !chains;
                                                      settings.players = players;
                                                  });
    // A failed launch gives the lobby back: input is accepted again and the node fades in. After a
    // successful one the flag stays set until OnOpen clears it.
    if (!launched) {
        isLaunching_ = false;
        Fade(node(), 1);
    }
}

}  // namespace Kel
