// The game-over panel's results and buttons.
#include "ui/GameOverPanel.h"

#include <algorithm>
#include <string>

#include "audio/MusicPlayer.h"
#include "audio/SoundBank.h"
#include "engine/App.h"
#include "engine/KeyValueStore.h"
#include "engine/NodeTweens.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "levels/CommunityLevel.h"
#include "orchestration/GameSettings.h"
#include "orchestration/LoadingScript.h"
#include "orchestration/PlayedLevel.h"
#include "orchestration/VersusData.h"
#include "persistence/Screenshoter.h"
#include "players/Player.h"
#include "players/UIControls.h"
#include "ui/CampaignNext.h"
#include "ui/ChallengeLauncher.h"
#include "ui/HudText.h"
#include "ui/TextCase.h"
#include "ui/Theme.h"

namespace Kel {

namespace {
// Shows how a match ended and turns the player's choice into the next scene load. Create builds
// all the widgets once and leaves them inactive; the result methods reset them through ShowBase,
// fill in their texts and let ShowButtons bring in the choices. shown_ and inputsLocked_ decide
// when input counts: the lock opens only after the buttons have grown, and closes again when a
// choice leaves the panel. The tutorial skips the display and goes straight on to the campaign or
// the menu.
constexpr Vec2 PANEL_SIZE{1000.0f, 840.0f};
constexpr float TITLE_Y = 340.0f;
constexpr float FIGURE_Y = 210.0f;
constexpr float FIGURE_FONT = 110.0f;
// A winner's name is longer than a score.
constexpr float WINNER_FONT = 72.0f;
constexpr float LEVEL_NAME_FONT = 60.0f;
constexpr float FIRST_LINE_Y = 100.0f;
constexpr float LINE_STEP = 56.0f;
constexpr float BUTTONS_Y = -270.0f;
constexpr float HINTS_Y = -375.0f;
constexpr float EXIT_SCALE = 0.8f;

// The node must already have a CanvasGroup, as it is used without a check. The tween is linked to
// the node because its callbacks hold a reference to that group. It is returned so that callers
// can add an easing or a completion step.
Engine::Tween Fade(Engine::Node& node, float to, float seconds) {
    auto& group = *node.GetBehaviour<Engine::CanvasGroup>();
    return Engine::Tween::To<float>([&group] { return group.alpha; },
                                    [&group](float a) { group.alpha = a; }, to, seconds)
        .SetUpdate(true)
        .SetLink(node.Watch());
}

// A time slightly below zero, such as -0.02, is shown as zero.
std::string Clock(float seconds) {
    return HudText::Clock(std::max(0.0f, seconds));
}

// The level file the match plays; null outside a custom level.
const CommunityLevel* PlayedFile() {
    const GameSettings* settings = GameSettings::Find();
    // Null comes out at any missing link: no settings, a level of another type, or a record
    // without a community level.
    const auto* played =
        settings != nullptr ? dynamic_cast<const PlayedLevel*>(settings->level.get()) : nullptr;
    return played != nullptr ? played->Record().communityLevel.get() : nullptr;
}
}  // namespace

// The CanvasGroup is added here because ShowBase and Fade use it unchecked. The click handlers
// capture the panel by reference, so the panel must outlive its buttons' clicks.
GameOverPanel& GameOverPanel::Create(Engine::Node& parent) {
    Engine::Node& node = parent.CreateChild("Game-over panel");
    Theme::MakeCanvas(node, Theme::PANEL_ORDER);
    node.AddBehaviour<Engine::CanvasGroup>();
    auto& panel = node.AddBehaviour<GameOverPanel>();
    panel.root_ = &node;
    Theme::Dimmer(node);
    Engine::Node& body = Theme::Panel(node, "Panel", PANEL_SIZE);
    panel.title_ = &Theme::Label(body, "Title", "", Theme::HEADING_FONT, Theme::ACCENT,
                                 {PANEL_SIZE.x, 100}, {0, TITLE_Y});
    panel.title_->SetBold(true);
    panel.figure_ = &Theme::Label(body, "Figure", "", FIGURE_FONT, Theme::TEXT, {PANEL_SIZE.x, 130},
                                  {0, FIGURE_Y});
    panel.figure_->SetBold(true);
    // The lines run down from y = 100 in steps of 56: 100, 44, -12, -68 and -124, which stays
    // above the buttons at -270.
    for (int i = 0; i < MAX_LINES; ++i) {
        panel.lines_.push_back(&Theme::Label(
            body, "Line " + std::to_string(i + 1), "", Theme::BODY_FONT, Theme::TEXT,
            {PANEL_SIZE.x - 80, LINE_STEP}, {0, FIRST_LINE_Y - LINE_STEP * static_cast<float>(i)}));
    }
    // Restart (or Next), Share and Exit in a row.
    const Vec2 third{Theme::BUTTON_SIZE.x * 0.5f, Theme::BUTTON_SIZE.y};
    // One button's width plus a gap of 16, so the three places are centred on the panel.
    const float step = third.x + 16;
    panel.restart_ =
        &ThemeButton::Create(body, "Restart", "GameOver_Restart", third, {-step, BUTTONS_Y});
    // Shares its place with Restart. ShowButtons activates just one of the two, so they never
    // appear together.
    panel.next_ = &ThemeButton::Create(body, "Next", "GameOver_Next", third, {-step, BUTTONS_Y});
    panel.share_ = &ThemeButton::Create(body, "Share", "GameOver_Share", third, {0, BUTTONS_Y});
    panel.exit_ = &ThemeButton::Create(body, "Exit", "GameOver_Exit", third, {step, BUTTONS_Y});
    panel.list_.SetRow(true);
    // Each handler tests the lock itself, as well as Update, so that a click arriving by another
    // way during the fade-in or after a choice has no effect.
    panel.restart_->onClick.Subscribe([&panel] {
        if (!panel.inputsLocked_) {
            panel.Restart();
        }
    });
    panel.next_->onClick.Subscribe([&panel] {
        if (!panel.inputsLocked_) {
            panel.Next();
        }
    });
    panel.share_->onClick.Subscribe([&panel] {
        if (!panel.inputsLocked_) {
            panel.Share();
        }
    });
    panel.exit_->onClick.Subscribe([&panel] {
        if (!panel.inputsLocked_) {
            panel.Exit();
        }
    });
    Engine::UIText& hints = Theme::Text(body, "Hints", "", Theme::SMALL_FONT, Theme::MUTED,
                                        {PANEL_SIZE.x - 40, 50}, {0, HINTS_Y});
    hints.node().AddBehaviour<InputHints>(
        hints, std::vector<InputHints::Hint>{{InputHints::Control::Confirm, "Hint_Select"}});
    // Over the panel, the last thing drawn.
    panel.fireworks_ = &ScreenFireworks::Create(
        node, static_cast<std::uint64_t>(Engine::Time::Current().frameCount));
    // Stays inactive until ShowBase, so nothing is drawn over the running match.
    node.SetActive(false);
    return panel;
}

// Must come first in every displayed result: it wipes what an earlier result left behind, and the
// callers set only the texts they need. Input stays locked until ShowButtons opens it.
void GameOverPanel::ShowBase(const std::string& titleKey) {
    shown_ = true;
    inputsLocked_ = true;
    root_->SetActive(true);
    MusicPlayer::Stop();
    // Titles are shouted.
    title_->SetPlain(UpperCase(UILocalizedText::Lookup(titleKey)));
    figure_->SetPlain("");
    // A versus or a custom level sets a smaller font, which would otherwise carry over to the next
    // score.
    figure_->Text().fontSize = FIGURE_FONT;
    for (UILocalizedText* line : lines_) {
        line->SetPlain("");
    }
    // All four are hidden, so whichever of Restart and Next is not chosen stays out of sight.
    for (ThemeButton* b : {restart_, next_, share_, exit_}) {
        b->node().SetActive(false);
    }
    // The fade runs from the current alpha, so it has to be set to 0 first for the panel to appear
    // gradually.
    root_->GetBehaviour<Engine::CanvasGroup>()->alpha = 0;
    Fade(*root_, 1, FADE_IN).SetEase(Ease::OutQuart);
}

// With the present constants the first button starts growing at 1 second, the other two at 1.25,
// and input opens at 1.5, just as the last ones reach full size.
void GameOverPanel::ShowButtons(bool restart) {
    ThemeButton& first = restart ? *restart_ : *next_;
    // The list keeps its entries between results, so it is emptied first. The main choice goes in
    // at index 0, which is the one selected when input opens.
    list_.Clear();
    list_.Add(first);
    list_.Add(*share_);
    list_.Add(*exit_);
    const float delay = FADE_IN;
    for (ThemeButton* b : {&first, share_, exit_}) {
        Engine::Node& n = b->node();
        n.SetActive(true);
        // Starts from nothing so that the delayed tween has something to grow; until then the
        // active button is invisible.
        n.scale = {0, 0};
        const float size = b == &first ? 1.0f : EXIT_SCALE;
        Engine::NodeTweens::Scale(n, {size, size}, BUTTON_GROW)
            .SetDelay(delay + (b == &first ? 0.0f : BUTTON_GROW))
            .SetEase(Ease::OutBack)
            .SetUpdate(true);
    }
    // The link to the root node matters because the callback uses this panel, which may be gone by
    // the time the delay ends.
    Engine::Tween::DelayedCall(delay + 2 * BUTTON_GROW,
                               [this] {
                                   list_.Select(0);
                                   inputsLocked_ = false;
                               })
        .SetUpdate(true)
        .SetLink(root_->Watch());
}

// A missing entry counts as 0, so the first game stores 1. Without a store the game simply goes
// uncounted.
void GameOverPanel::CountGame() {
    if (auto* store = Engine::App::Service<Engine::KeyValueStore>()) {
        store->SetInt(GAME_COUNT_KEY, store->GetInt(GAME_COUNT_KEY, 0) + 1);
    }
}

// A loss plays its jingle at once and ignores the fireworks count and the delay. A win without a
// delay shoots immediately; otherwise the shot is scheduled and tied to the panel's node.
void GameOverPanel::Celebrate(bool won, int fireworks, float delay) {
    if (!won) {
        SoundBank::Play("jingle_lose");
        return;
    }
    if (delay <= 0) {
        fireworks_->Shoot(fireworks);
        return;
    }
    Engine::Tween::DelayedCall(delay, [this, fireworks] { fireworks_->Shoot(fireworks); })
        .SetUpdate(true)
        .SetLink(root_->Watch());
}

void GameOverPanel::ShowScoreAttack(const Player& player, float timeElapsed, bool betterScore) {
    ShowBase("GameOver_Over");
    figure_->SetPlain(HudText::Grouped(player.score));
    lines_[0]->Set("GameOver_ScoreAttack_Elapsed", {{Clock(timeElapsed)}});
    // Otherwise the second line stays empty, as ShowBase left it, and there is neither jingle nor
    // fireworks.
    if (betterScore) {
        lines_[1]->Set("GameOver_BestScore");
        Celebrate(true);
    }
    ShowButtons(true);
    CountGame();
}

void GameOverPanel::ShowTimeAttack(const Player& player, float /*timeElapsed*/, bool betterScore) {
    ShowBase("GameOver_Over");
    figure_->SetPlain(HudText::Grouped(player.score));
    // The mode's title takes the line where a score attack shows its elapsed time.
    lines_[0]->Set("Menu_TimeAttack_Title");
    if (betterScore) {
        lines_[1]->Set("GameOver_BestScore");
        Celebrate(true);
    }
    ShowButtons(true);
    CountGame();
}

void GameOverPanel::ShowVersus(std::span<const Player> players, float timeElapsed) {
    ShowBase("GameOver_Over");
    // The winner is the first player still in the game. When everyone is out there is none, and
    // the match is shown as a draw.
    const auto winner = std::ranges::find_if(players, [](const Player& p) { return !p.gameOver; });
    figure_->Text().fontSize = WINNER_FONT;
    if (winner != players.end()) {
        figure_->Set("GameOver_Versus_Winner", {{winner->Label()}});
    } else {
        figure_->Set("GameOver_Versus_Draw");
    }
    lines_[0]->Set("GameOver_Versus_Elapsed", {{Clock(timeElapsed)}});
    // Each seat's wins in this line-up, the winner's first marked.
    for (std::size_t i = 0; i < players.size() && i + 1 < lines_.size(); ++i) {
        const Player& p = players[i];
        const VersusConfig* seat = VersusData::Get(p.index);
        // A seat without a versus entry is shown with 0 wins.
        const std::string wins = std::to_string(seat != nullptr ? seat->score : 0);
        const bool won = winner != players.end() && winner->index == p.index;
        lines_[i + 1]->Set(won ? "GameOver_Versus_LineWinner" : "GameOver_Versus_Line",
                           {{p.Label()}, {wins}});
    }
    const int locals = static_cast<int>(std::ranges::count_if(
        players, [](const Player& p) { return p.type == PlayerType::Local; }));
    const auto local =
        std::ranges::find_if(players, [](const Player& p) { return p.type == PlayerType::Local; });
    // The losing jingle plays only when exactly one local player took part and is out. With two at
    // the same screen somebody is there to cheer, so it celebrates. The count must be tested
    // first: it guarantees that local points at a player before it is read.
    Celebrate(!(locals == 1 && local->gameOver), FIREWORKS, VERSUS_FIREWORKS_DELAY);
    ShowButtons(true);
    CountGame();
}

void GameOverPanel::ShowLevel(GameMode mode, bool won, float timeElapsed) {
    if (mode == GameMode::CustomLevels) {
        ShowCustomLevel(won, timeElapsed);
        return;
    }
    ShowBase(won ? "GameOver_Win" : "GameOver_Lose");
    const bool challenge = mode == GameMode::RandomChallenge;
    lines_[0]->Set(won ? "GameOver_Level_Success" : "GameOver_Level_Failure");
    lines_[1]->Set(challenge ? "GameOver_Challenge_Elapsed" : "GameOver_Level_Elapsed",
                   {{Clock(timeElapsed)}});
    // The same button serves both modes, so its label is set again each time.
    next_->Label().Set(challenge ? "Challenge_New" : "GameOver_Next");
    Celebrate(won, challenge ? CHALLENGE_FIREWORKS : FIREWORKS);
    // A lost level offers Restart and a won one offers Next.
    ShowButtons(!won);
    CountGame();
}

// A custom level names its file and author where a campaign level names its world; it is not
// counted as a game, and the way on leads back to the menu.
void GameOverPanel::ShowCustomLevel(bool won, float timeElapsed) {
    ShowBase(won ? "GameOver_Win" : "GameOver_Lose");
    // Without a level file the figure and the first two lines stay blank, but the result and time
    // still appear below.
    if (const CommunityLevel* file = PlayedFile()) {
        figure_->Text().fontSize = LEVEL_NAME_FONT;
        // An unnamed level shows its filename in the large figure as well as on the second line.
        figure_->SetPlain(file->levelName.empty() ? file->Filename() : file->levelName);
        if (!file->author.empty()) {
            lines_[0]->Set("GameOver_CustomLevel_Author", {{file->author}});
        }
        lines_[1]->SetPlain(file->Filename());
    }
    // The result and the time have fixed lines, so a level without an author leaves the first line
    // empty instead of moving the others up.
    lines_[2]->Set(won ? "GameOver_Level_Success" : "GameOver_Level_Failure");
    lines_[3]->Set("GameOver_Level_Elapsed", {{Clock(timeElapsed)}});
    next_->Label().Set("GameOver_Next");
    Celebrate(won);
    ShowButtons(!won);
}

// Only the state flags change; the panel's node is not activated. IsShown() still answers true,
// and input stays locked because ShowButtons is never called.
void GameOverPanel::ShowTutorial() {
    shown_ = true;
    inputsLocked_ = true;
    CampaignNext* campaign = Engine::App::Service<CampaignNext>();
    // Begin is asked only when a campaign service exists. Either a missing service or a refusal
    // leads to the menu, so the player is not left on the finished tutorial.
    if (campaign == nullptr || !campaign->Begin()) {
        LoadingScript::LoadScene(std::string(LoadingScript::MENU_SCENE), false);
    }
}

// The lock closes before the load, so a second press cannot ask for another one. The game settings
// are left in place, unlike in Next.
void GameOverPanel::Restart() {
    SoundBank::Play("clic");
    inputsLocked_ = true;
    LoadingScript::LoadScene(std::string(LoadingScript::GAME_SCENE), true);
}

// After a random challenge, a new one at the next difficulty; after a won campaign level, the way
// on that the story decides.
void GameOverPanel::Next() {
    SoundBank::Play("clic");
    inputsLocked_ = true;
    // The mode and level are copied out before DestroyAll, since the settings cannot be read
    // afterwards. The shared pointer keeps the level alive for Continue.
    const GameSettings* played = GameSettings::Find();
    const GameMode mode = played != nullptr ? played->gameMode : GameMode::ScoreAttack;
    const std::shared_ptr<const MatchLevel> level = played != nullptr ? played->level : nullptr;
    GameSettings::DestroyAll();
    // Whatever comes next plays over the match.
    Hide();
    // A missing launcher or a refused launch falls through to the menu load at the end, as the
    // campaign branch does not match this mode.
    if (mode == GameMode::RandomChallenge) {
        if (ChallengeLauncher* challenges = Engine::App::Service<ChallengeLauncher>();
            challenges != nullptr && challenges->LaunchNext()) {
            return;
        }
    }
    if (mode == GameMode::Campaign && level != nullptr) {
        // Continue reports nothing back, so once it is called the campaign alone is responsible
        // for what comes next.
        if (CampaignNext* campaign = Engine::App::Service<CampaignNext>()) {
            campaign->Continue(level);
            return;
        }
    }
    LoadingScript::LoadScene(std::string(LoadingScript::MENU_SCENE), false);
}

// Input stops at once, but the node stays active until the fade ends; deactivating it earlier
// would cut the fade short.
void GameOverPanel::Hide() {
    shown_ = false;
    inputsLocked_ = true;
    Fade(*root_, 0, HIDE).SetEase(Ease::OutQuart).OnComplete([this] { root_->SetActive(false); });
}

// A picture of the result in the pictures folder, and the folder shown: nothing is sent anywhere.
void GameOverPanel::Share() {
    SoundBank::Play("clic");
    // Input is not locked here, so the player can still restart, go on or leave after taking the
    // picture.
    if (Screenshoter* screenshots = Screenshoter::Instance()) {
        screenshots->Share();
    }
}

// The panel is not faded out; it stays on screen, locked, while the menu loads.
void GameOverPanel::Exit() {
    SoundBank::Play("back");
    inputsLocked_ = true;
    LoadingScript::LoadScene(std::string(LoadingScript::MENU_SCENE), false);
}

// The list is not even polled while the panel is hidden or locked, so presses made then do not
// move the selection.
void GameOverPanel::Update() {
    if (!shown_ || inputsLocked_) {
        return;
    }
    // The list returns the button confirmed in this update, or null. Click then sends it through
    // the same handlers that Create subscribed.
    if (ThemeButton* pressed = list_.Update()) {
        pressed->Click();
    }
}

}  // namespace Kel
