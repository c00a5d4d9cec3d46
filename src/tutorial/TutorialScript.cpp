// The director's start, its frame and the walk through the steps.
#include "tutorial/TutorialScript.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "board/Block.h"
#include "board/BlockDefinition.h"
#include "board/Grid.h"
#include "engine/App.h"
#include "engine/Time.h"
#include "match/GridScript.h"
#include "orchestration/GameSettings.h"
#include "orchestration/KelGameScript.h"
#include "orchestration/MatchHud.h"
#include "persistence/GameSaveHandler.h"
#include "players/PlayerScript.h"
#include "support/Easing.h"
#include "support/Log.h"
#include "tutorial/TutorialCursor.h"
#include "tutorial/TutorialStep.h"
#include "tutorial/TutorialUI.h"
#include "ui/BoardPresentation.h"
#include "ui/GameUIScript.h"
#include "ui/PausePanel.h"

namespace Kel {

namespace {
constexpr const char* LOG_CONTEXT = "Tutorial";
}  // namespace

TutorialScript::TutorialScript(KelGameScript& game, std::vector<TutorialStep*> steps,
                               TutorialUI& ui, TutorialCursor& cursor, const Character* presenter)
    : game_(game), steps_(std::move(steps)), ui_(ui), cursor_(cursor), presenter_(presenter) {}

// The controller has no players until it has built the match, so callers must expect null here,
// and from Grid as well.
PlayerScript* TutorialScript::Player1() const {
    const auto players = game_.Players();
    return players.empty() ? nullptr : players.front();
}

GridScript* TutorialScript::Grid() const {
    PlayerScript* player = Player1();
    return player != nullptr ? player->grid : nullptr;
}

PlayerUI* TutorialScript::PlayerDisplay() const {
    GameUIScript* display = GameUIScript::Instance();
    return display != nullptr ? display->GetWidgets(0) : nullptr;
}

// Names are compared exactly and the first match wins. Before the board exists there is no factory
// to ask, and any name gives null.
const BlockDefinition* TutorialScript::Kind(const std::string& name) const {
    GridScript* grid = Grid();
    IBlockFactory* factory = grid != nullptr ? grid->Factory() : nullptr;
    if (factory == nullptr) {
        return nullptr;
    }
    for (const BlockDefinition* kind : factory->GetNormalBlocks(GridScript::MAX_LEVEL, 0)) {
        if (kind->name == name) {
            return kind;
        }
    }
    return nullptr;
}

// Must run before the match controller is enabled, since the controller builds the match from
// these settings. The fixed seed gives the match the same starting point on each run.
void TutorialScript::MakeSettings() {
    GridSettings board(1);
    board.width = BOARD_WIDTH;
    board.previewLines = PREVIEW_LINES;
    board.startLines = START_LINES;
    board.startLevel = 1;
    board.piano = false;
    board.animateBlockSpawn = false;
    // In place of the settings left by the menu.
    GameSettings::Replace("Tutorial settings", [&board](GameSettings& settings) {
        settings.seed = SEED;
        settings.gameMode = GameMode::Tutorial;
        settings.players = {Player::GetLocal(board, PowerType::Bomb)};
    });
}

// Prepares the settings, overlay and steps while the controller is still disabled, then enables it
// and starts the walk. From there EndStep, NextStep and ShowNextStepAfterGap call one another in
// turn until the steps run out.
void TutorialScript::Start() {
    MakeSettings();
    ui_.node().SetActive(true);
    ui_.HidePortrait();
    overlayNode_ = &node().CreateChild("Overlay");
    auto overlay = std::make_unique<Engine::ShapeRenderer>(Engine::ShapeRenderer::Shape::Rectangle,
                                                           Vec2{OVERLAY_SIZE, OVERLAY_SIZE},
                                                           Color::FromRgb(0x000000, 0.0f));
    // The pointer is taken before ownership moves to the node; SetOverlayAlpha changes the colour
    // through it later.
    overlay_ = overlay.get();
    overlayNode_->SetDrawable(std::move(overlay));
    overlayNode_->sortingOrder = OVERLAY_ORDER;
    overlayNode_->SetActive(false);
    for (TutorialStep* step : steps_) {
        // The director must be set before Init, which otherwise looks it up through the static
        // instance. Nodes are switched off afterwards, so no step runs before its turn.
        step->tutorial = this;
        step->Init();
        step->node().SetActive(false);
    }
    // The match builds itself from the settings at the next tick.
    game_.SetEnabled(true);
    // Done as soon as it starts: a player who leaves it is not sent back to it.
    if (auto* save = Engine::App::Service<GameSaveHandler>()) {
        if (GameSave* data = save->Data()) {
            data->tutorialDone = true;
            save->Save();
        }
    }
    HideUI();
    // With no current step yet, this just starts the gap: the script's first step shows 0.5 s from
    // now, while Intro is still waiting.
    EndStep();
    StartRoutine(Intro());
}

Engine::Routine TutorialScript::Intro() {
    co_await Engine::Wait(INTRO_DELAY);
    // The controller was enabled in Start and has had the delay to build the match. If there is
    // still no board, the rest of the intro is skipped.
    GridScript* grid = Grid();
    if (grid == nullptr) {
        Log::Error("No board to play the tutorial on", LOG_CONTEXT);
        co_return;
    }
    // The casts come before the division: a width of 3 gives 1.5, the true middle, where whole
    // numbers would give 1.
    const Vec2 middle =
        grid->node().WorldTransform().Apply({static_cast<float>(grid->Settings().width) / 2,
                                             static_cast<float>(grid->Settings().height) / 2});
    overlayNode_->position = {middle.x, middle.y, 0};
    // The board moves right, out of the bubble's way.
    const float shift = GameUIScript::IsTablet() ? TABLET_SHIFT : PHONE_SHIFT;
    auto* presentation = grid->node().GetBehaviour<BoardPresentation>();
    // The link ties the tween to this node, so it does not go on moving the board's view after the
    // scene is gone.
    Engine::Tween::FromTo<float>(
        [presentation](float s) {
            if (presentation != nullptr) {
                presentation->SetViewShift(s);
            }
        },
        0.0f, shift, INTRO_MOVE)
        .SetEase(Ease::InOutCubic)
        .SetLink(node().Watch());
    co_await Engine::Wait(INTRO_MOVE);
    // Ends the step that is current by now, 1.15 + 0.35 = 1.5 s after the start, unless it is
    // already ending; the next one follows after the usual gap.
    EndStep();
    co_await Engine::NextFrame();
    // Under the board's node the pointer moves with the board, and its LateUpdate works out the
    // block's place in that node's space.
    cursor_.node().SetParent(grid->node());
    cursor_.node().position = {};
    grid->StartGrid();
    if (PlayerScript* player = Player1()) {
        // The player stays locked until a step unlocks it, as TutorialStep::HideOverlay does.
        player->SetLocked(true);
    }
}

// Prefers the panel's own visibility, which can lie between 0 and 1, and falls back on the HUD's
// plain yes or no when there is no panel object.
float TutorialScript::PausePanelAlpha() {
    if (const auto* panel = Engine::App::FindObjectOfType<PausePanel>(true)) {
        return panel->Visibility();
    }
    return IsPausePanelDisplayed() ? 1.0f : 0.0f;
}

bool TutorialScript::IsPausePanelDisplayed() {
    const MatchHud* hud = MatchHud::Instance();
    return hud != nullptr && hud->IsPausePanelDisplayed();
}

void TutorialScript::Update() {
    // The bubble fades against the pause panel: with the panel at 0.3 the bubble is at 0.7.
    ui_.SetVisibility(1 - PausePanelAlpha());
    GridScript* grid = Grid();
    // The qualified name is needed because Grid alone means this class's method here.
    Kel::Grid* board = grid != nullptr ? grid->TheGrid() : nullptr;
    if (board == nullptr) {
        return;
    }
    // A step that is ending is left out: its Hide may have frozen the board itself, and warming it
    // here would undo that.
    if (currentStep_ != nullptr && !currentStep_->IsEnding()) {
        if (currentStep_->freeze) {
            board->Freeze(STEP_FREEZE);
            // Remembers that a step froze the board, so that Warm is called once when a step no
            // longer wants it, and not every frame against freezes set elsewhere.
            gridWasFrozen_ = true;
        } else if (gridWasFrozen_) {
            gridWasFrozen_ = false;
            board->Warm();
        }
    }
    // Runs whatever the step is, even between steps. The short freeze is renewed each frame while
    // the time left stays below the limit.
    if (grid->TimeBeforeGameOver() < LAST_CHANCE) {
        board->Freeze(LAST_CHANCE);
        MakeRoom(*board);
    }
}

void TutorialScript::MakeRoom(Kel::Grid& board) {
    // One line at a time: the next only once this one has gone.
    const auto blocks = board.Blocks();
    if (std::ranges::any_of(blocks, [](const Block& b) { return b.IsBeingRemoved(); })) {
        return;
    }
    // Searches from the top down and clears the first row holding ordinary blocks, skipping empty
    // cells and garbage. If the top row is empty, the next holds garbage only and the third two
    // blocks, those two go and the search stops. Rows below 0 are not touched.
    for (int y = board.height - 1; y >= 0; --y) {
        bool emptied = false;
        for (int x = 0; x < board.width; ++x) {
            Block* b = board.Get(x, y);
            if (b != nullptr && !b->IsEmpty() && !b->IsGarbage()) {
                b->EmptyWithAnimation(0, 1);
                emptied = true;
            }
        }
        if (emptied) {
            return;
        }
    }
}

// A step that finishes while the pause panel is up is ended once the panel has closed.
void TutorialScript::LateUpdate() {
    if (!IsPausePanelDisplayed() && currentStep_ != nullptr && currentStep_->IsOver() &&
        !stepIsOver_) {
        EndStep();
    }
}

void TutorialScript::EndStep() {
    if (stepIsOver_) {
        return;
    }
    // Stays set until the gap has passed. Further calls in that time return early, so one ending
    // cannot advance the index twice.
    stepIsOver_ = true;
    HideUI();
    if (GridScript* grid = Grid()) {
        grid->ResetCounters();
    }
    if (currentStep_ == nullptr) {
        NextStep();
        return;
    }
    // The step decides when the walk goes on: it calls back at once, or after the board has been
    // emptied.
    currentStep_->Hide([this] { NextStep(); });
}

void TutorialScript::NextStep() {
    StartRoutine(ShowNextStepAfterGap());
}

Engine::Routine TutorialScript::ShowNextStepAfterGap() {
    co_await Engine::Wait(TIME_BETWEEN_STEPS);
    stepIsOver_ = false;
    ++currentStepIndex_;
    // With three steps the index runs 0, 1, 2 and then reaches 3, which ends the tutorial.
    // Clearing the current step first keeps Update and LateUpdate from driving it further.
    if (currentStepIndex_ >= static_cast<int>(steps_.size())) {
        currentStep_ = nullptr;
        EndTutorial();
        co_return;
    }
    currentStep_ = steps_[static_cast<std::size_t>(currentStepIndex_)];
    Log::Debug(std::string("Tutorial - next step=") + currentStep_->KindName(), LOG_CONTEXT);
    // The node must be active before Show, which may start a wait on the step before it reaches
    // its own activation.
    currentStep_->node().SetActive(true);
    currentStep_->Show();
}

void TutorialScript::EndTutorial() {
    // With an empty script the walk can get here twice, once from Start's EndStep and once from
    // Intro's; the ending must run once.
    if (tutorialEnded_) {
        return;
    }
    tutorialEnded_ = true;
    // The match is over: its controller no longer counts time, nor reads settings that the way
    // on replaces.
    game_.SetEnabled(false);
    game_.Display().HideButtons();
    if (GridScript* grid = Grid()) {
        grid->SetVictory();
        grid->node().SetActive(false);
    }
    Log::Info("Tutorial ended :) ", LOG_CONTEXT);
    game_.Display().SetTutorialGameOver();
}

void TutorialScript::ShowUI() {
    ui_.FadeIn();
}

// Blanks the bubble's contents at once and takes no account of the duration. The next step's Show
// fills them again.
void TutorialScript::HideUI(float /*duration*/) {
    ui_.ShowNext(false);
    SetActions("", TutorialControl::None, "", TutorialControl::None, "", TutorialControl::None);
    SetText("");
    SetProgress("", "");
}

void TutorialScript::SetText(const std::string& textKey) {
    ui_.SetText(textKey);
}

void TutorialScript::SetProgress(const std::string& current, const std::string& objective) {
    ui_.SetProgress(current, objective);
}

void TutorialScript::SetActions(const std::string& text1, TutorialControl action1,
                                const std::string& text2, TutorialControl action2,
                                const std::string& text3, TutorialControl action3) {
    // The player goes first, since the controls are shown as glyphs of that player's device. It is
    // null when Start clears the bubble before the match exists.
    ui_.SetPlayer(Player1());
    ui_.SetAction(0, text1, action1);
    ui_.SetAction(1, text2, action2);
    ui_.SetAction(2, text3, action3);
}

void TutorialScript::SetOverlayAlpha(float alpha) {
    // At 0 the node is switched off as well, so OverlayAlpha reports 0 for a hidden overlay. Start
    // must have created the node before either is used.
    overlayNode_->SetActive(alpha > 0);
    overlay_->color.a = alpha;
}

float TutorialScript::OverlayAlpha() const {
    return overlayNode_->IsActiveSelf() ? overlay_->color.a : 0.0f;
}

void TutorialScript::SetMovesVetoed(bool vetoed) {
    // Dropping the old subscription first means repeated calls hold at most one, and that lifting
    // the veto needs no board.
    veto_.Reset();
    GridScript* grid = Grid();
    if (vetoed && grid != nullptr) {
        veto_ = ScopedSubscription(grid->OnCanMoveBlock,
                                   [](GridScript&, BlockView*, bool& answer) { answer = false; });
    }
}

// The action is taken by value: the routine outlives the call that started it, so a reference
// could dangle by the time the wait is over.
Engine::Routine TutorialScript::Delayed(float seconds, std::function<void()> action) {
    co_await Engine::Wait(seconds);
    action();
}

void TutorialScript::After(float seconds, std::function<void()> action) {
    StartRoutine(Delayed(seconds, std::move(action)));
}

void TutorialScript::OnDestroy() {
    veto_.Reset();
}

}  // namespace Kel
