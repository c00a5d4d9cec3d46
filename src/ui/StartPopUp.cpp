// The start pop-up's texts and its show and hide.
#include "ui/StartPopUp.h"

#include <utility>

#include "audio/SoundBank.h"
#include "engine/App.h"
#include "engine/NodeTweens.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "orchestration/GameSettings.h"
#include "orchestration/KelGameScript.h"
#include "orchestration/MatchRecords.h"
#include "players/UIControls.h"
#include "ui/HudText.h"
#include "ui/Theme.h"

namespace Kel {

namespace {
constexpr Vec2 PANEL_SIZE{1100.0f, 720.0f};
constexpr float TITLE_Y = 270.0f;
constexpr float TEXT_Y = 140.0f;
constexpr Vec2 TEXT_SIZE{PANEL_SIZE.x - 80, 140};
// The targets' lines, from the top one down.
constexpr float OBJECTIVES_Y = 30.0f;
constexpr float OBJECTIVE_LINE = 52.0f;
constexpr float READY_Y = -270.0f;

// These names are the middle part of the text keys built by TitleKey and InstructionKey, so a
// change here must be matched in the texts. The return after the switch covers a value outside the
// five types.
std::string LevelTypeName(MatchLevel::Type type) {
    switch (type) {
        case MatchLevel::Type::Objective:
            return "Objective";
        case MatchLevel::Type::Challenge:
            return "Challenge";
        case MatchLevel::Type::Puzzle:
            return "Puzzle";
        case MatchLevel::Type::Versus:
            return "Versus";
        case MatchLevel::Type::Survival:
            return "Survival";
    }
    return "Objective";
}

// Expects a node that has a CanvasGroup; Create adds one to the pop-up's node.
Engine::CanvasGroup& Group(Engine::Node& node) {
    return *node.GetBehaviour<Engine::CanvasGroup>();
}

Engine::Tween Fade(Engine::Node& node, float to, float seconds) {
    Engine::CanvasGroup& group = Group(node);
    return Engine::Tween::To<float>([&group] { return group.alpha; },
                                    [&group](float a) { group.alpha = a; }, to, seconds)
        .SetUpdate(true)
        .SetLink(node.Watch());
}
}  // namespace

StartPopUp& StartPopUp::Create(Engine::Node& parent) {
    Engine::Node& node = parent.CreateChild("Start pop-up");
    Theme::MakeCanvas(node, Theme::PANEL_ORDER);
    node.AddBehaviour<Engine::CanvasGroup>();
    auto& popUp = node.AddBehaviour<StartPopUp>();
    Engine::Node& body = Theme::Panel(node, "Panel", PANEL_SIZE);
    // Show and HideAndStart move this node; the title, the texts, the objectives and the button
    // lie under it in the body, so they travel together.
    popUp.panel_ = body.Parent();
    popUp.title_ = &Theme::Label(body, "Title", "", Theme::HEADING_FONT, Theme::ACCENT,
                                 {PANEL_SIZE.x - 60, 90}, {0, TITLE_Y});
    popUp.title_->SetBold(true);
    popUp.instruction_ = &Theme::Label(body, "Instruction", "", Theme::BODY_FONT, Theme::TEXT,
                                       TEXT_SIZE, {0, TEXT_Y});
    popUp.objectives_.emplace(body, ObjectiveList::LINES, Vec2{TEXT_SIZE.x, OBJECTIVE_LINE},
                              OBJECTIVES_Y, Theme::BODY_FONT);
    popUp.ready_ =
        &ThemeButton::Create(body, "Ready", "Popup_Ready", Theme::BUTTON_SIZE, {0, READY_Y});
    popUp.ready_->SetSelected(true);
    popUp.ready_->onClick.Subscribe([&popUp] { popUp.HideAndStart(); });
    node.SetActive(false);
    return popUp;
}

// The fixed modes map to one key each. Campaign and custom levels go by the level's type: a puzzle
// gives "Instruction_Campaign_Puzzle_Title", a challenge borrows the random challenge's title, and
// no level at all counts as an objective.
std::string StartPopUp::TitleKey(GameMode mode, const GameSettings& settings) {
    const MatchLevel* level = settings.level.get();
    switch (mode) {
        case GameMode::ScoreAttack:
            return "Menu_ScoreAttack_Title";
        case GameMode::TimeAttack:
            return "Menu_TimeAttack_Title";
        case GameMode::Versus:
            return "Menu_Versus_Title";
        case GameMode::RandomChallenge:
            return "Menu_Challenge_Title";
        case GameMode::Tutorial:
            return "Menu_Tutorial_Title";
        case GameMode::Campaign:
        case GameMode::CustomLevels:
            break;
    }
    if (level != nullptr && level->GetType() == MatchLevel::Type::Challenge) {
        return "Menu_Challenge_Title";
    }
    return "Instruction_Campaign_" +
           LevelTypeName(level != nullptr ? level->GetType() : MatchLevel::Type::Objective) +
           "_Title";
}

std::string StartPopUp::InstructionKey(GameMode mode, const GameSettings& settings) {
    const MatchLevel* level = settings.level.get();
    switch (mode) {
        case GameMode::ScoreAttack:
            return "Instruction_ScoreAttack";
        case GameMode::TimeAttack:
            return "Instruction_TimeAttack";
        case GameMode::Versus:
            return "Instruction_Versus";
        case GameMode::RandomChallenge:
            return "Instruction_RandomChallenge";
        case GameMode::Tutorial:
            return "Instruction_Tutorial";
        case GameMode::Campaign:
        case GameMode::CustomLevels:
            break;
    }
    if (level == nullptr) {
        return "Instruction_Campaign_Objective";
    }
    if (level->GetType() == MatchLevel::Type::Challenge) {
        return "Instruction_RandomChallenge";
    }
    // A versus level whose AI has objectives gets an instruction of its own; without them it goes
    // on to "Instruction_Campaign_Versus".
    if (level->GetType() == MatchLevel::Type::Versus && level->AIEnableObjectives()) {
        return "Instruction_Campaign_Versus_Objectives";
    }
    return "Instruction_Campaign_" + LevelTypeName(level->GetType());
}

// Resets the three flags that steer the pop-up: shown_ lets Update act, visible_ waits for the
// fade in, and closing_ bars a second closing. `closed` is kept until the pop-up has gone.
void StartPopUp::Show(GameMode mode, const GameSettings& settings, std::function<void()> closed) {
    closed_ = std::move(closed);
    shown_ = true;
    visible_ = false;
    closing_ = false;
    node().SetActive(true);
    title_->Set(TitleKey(mode, settings));
    // The score modes' instruction names the best score, 0 without one.
    const MatchRecords* records = Engine::App::Service<MatchRecords>();
    const std::optional<std::int64_t> best =
        records != nullptr ? records->BestScore(settings.leaderboard) : std::nullopt;
    instruction_->Set(InstructionKey(mode, settings), {{HudText::Grouped(best.value_or(0))}});
    objectives_->Show(settings.level.get());
    // Hidden at each showing; Update brings it in once the first board is ready.
    ready_->node().SetActive(false);
    ready_->node().scale = {1, 1};
    if (mode == GameMode::Versus) {
        SoundBank::Play("boss_appears");
    }
    Group(node()).alpha = 0;
    // The panel enters from TRAVEL below its place and HideAndStart sends it out to TRAVEL above,
    // so the starting point must be set again at each showing.
    panel_->position = {0, -TRAVEL, 0};
    Engine::NodeTweens::MoveXY(*panel_, {0, 0}, SHOW_MOVE)
        .SetDelay(SHOW_DELAY)
        .SetEase(Ease::OutBack)
        .SetUpdate(true);
    // HideAndStart refuses to close the pop-up until this fade has ended and set visible_.
    Fade(node(), 1, SHOW_FADE).SetEase(Ease::OutCubic).OnComplete([this] { visible_ = true; });
}

// True without a game, as there is no board to wait for; false while a game has no players yet.
// Only the first player's board is asked, and a player without a grid counts as ready.
bool StartPopUp::FirstBoardReady() {
    const KelGameScript* game = KelGameScript::Instance();
    if (game == nullptr || game->Players().empty()) {
        return game == nullptr;
    }
    const PlayerScript* first = game->Players().front();
    return first->grid == nullptr || first->grid->IsGridReady();
}

bool StartPopUp::IsReadyShown() const {
    return ready_->node().IsActiveSelf();
}

// Asks for the board's state until the button is shown, and does not take the button away again.
// Any key then starts the match, but only once the fade in is over.
void StartPopUp::Update() {
    if (!shown_ || closing_) {
        return;
    }
    if (!IsReadyShown() && FirstBoardReady()) {
        ready_->node().SetActive(true);
    }
    if (visible_ && IsReadyShown() && UIControls::AnyKey()) {
        HideAndStart();
    }
}

// The button's click comes here without passing through Update, so the conditions are checked
// again. Setting closing_ before the way out begins keeps a second press from closing the pop-up
// twice.
void StartPopUp::HideAndStart() {
    if (!visible_ || closing_ || !FirstBoardReady()) {
        return;
    }
    closing_ = true;
    visible_ = false;
    SoundBank::Play("clic");
    Engine::NodeTweens::MoveXY(*panel_, {0, TRAVEL}, HIDE_MOVE)
        .SetDelay(HIDE_DELAY)
        .SetEase(Ease::InBack)
        .SetUpdate(true);
    Fade(node(), 0, HIDE_FADE).SetDelay(HIDE_DELAY).SetEase(Ease::OutCubic).OnComplete([this] {
        shown_ = false;
        node().SetActive(false);
        // The callback is taken out of closed_ before it is called, so it runs once and may itself
        // call Show: the pop-up is already marked hidden above, and a new callback is not
        // overwritten.
        if (auto closed = std::exchange(closed_, {})) {
            closed();
        }
    });
}

}  // namespace Kel
