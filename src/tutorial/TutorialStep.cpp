// What every step does when it shows and hides, and the services the step kinds share.
#include "tutorial/TutorialStep.h"

#include <algorithm>
#include <string>
#include <utility>

#include "audio/SoundBank.h"
#include "board/Block.h"
#include "board/Grid.h"
#include "engine/Time.h"
#include "match/BlockScript.h"
#include "match/GridScript.h"
#include "players/PlayerScript.h"
#include "players/UIControls.h"
#include "support/Log.h"
#include "tutorial/TutorialCursor.h"
#include "tutorial/TutorialScript.h"
#include "tutorial/TutorialUI.h"
#include "ui/PlayerUI.h"

namespace Kel {

namespace {
constexpr const char* LOG_CONTEXT = "Tutorial";

// Views of another class, and null, are passed over: the cast gives null for both.
void SetDrawLift(BlockView* view, int lift) {
    if (auto* drawn = dynamic_cast<BlockScript*>(view)) {
        drawn->SetDrawLift(lift);
    }
}
}  // namespace

void TutorialStep::Init() {
    if (tutorial == nullptr) {
        tutorial = TutorialScript::Instance();
    }
}

// Time counts from the last Show, which resets it; IsTapOrClick measures its delay against it.
void TutorialStep::Update() {
    elapsedTime += Engine::Time::Current().deltaTime;
    if (endsOnTap && IsTapOrClick()) {
        SetOver(true);
    }
}

// Null gives an empty list, so Highlight can still darken the board with no block lifted out.
std::vector<BlockView*> TutorialStep::Only(BlockView* view) {
    std::vector<BlockView*> one;
    if (view != nullptr) {
        one.push_back(view);
    }
    return one;
}

GridScript* TutorialStep::Grid() const {
    return tutorial != nullptr ? tutorial->Grid() : nullptr;
}

PlayerScript* TutorialStep::Player1() const {
    return tutorial != nullptr ? tutorial->Player1() : nullptr;
}

BlockView* TutorialStep::ViewOf(const Block* block) const {
    GridScript* grid = Grid();
    return grid != nullptr && block != nullptr ? grid->ViewOf(block) : nullptr;
}

// Sets everything a step can show, including what it does not use, so that nothing of the step
// before remains. The director must already be set, as it is used here unchecked.
void TutorialStep::Show() {
    elapsedTime = 0;
    TutorialScript& director = *tutorial;
    TutorialUI& ui = director.UI();
    director.SetText(textKey);
    if (pimFrame) {
        ui.ShowPortrait(director.Presenter(), *pimFrame, flip);
    } else {
        ui.HidePortrait();
    }
    ui.ShowProgressionIcon(progressionIcon.empty() ? nullptr : director.Kind(progressionIcon));
    ui.ShowNext(false);
    if (showNext) {
        After(NEXT_MARKER_DELAY, [this] {
            // A step that empties the board stays active while it hides, so this wait can run out
            // during the ending, when the bubble has already been cleared.
            if (!IsEnding()) {
                tutorial->UI().ShowNext(true);
            }
        });
    }
    director.SetActions(actions[0].textKey, actions[0].control, actions[1].textKey,
                        actions[1].control, actions[2].textKey, actions[2].control);
    director.ShowUI();
    node().SetActive(true);
    if (GridScript* grid = Grid()) {
        // Lifts a pause and a speed-up that the step before may have left on the board.
        grid->SetPause(false);
        grid->StopSpeedScrollingUp();
        if (grid->settings) {
            // Scrolling follows the button: without a speed-up button to show, the board may not
            // be scrolled.
            grid->settings->noScrolling = !showSpeedUpButton;
        }
    }
    if (PlayerUI* display = director.PlayerDisplay()) {
        display->ShowSpeedUpButton(showSpeedUpButton);
        display->ShowPowerBar(showPowerButton);
    }
    if (!sound.empty()) {
        SoundBank::Play(sound);
    }
}

// Reports through `hidden` that the next step may come: before returning when the board is kept,
// after EMPTY_GRID_WAIT when it is emptied.
void TutorialStep::Hide(std::function<void()> hidden) {
    // Marked first, because the director's Update leaves the board's freeze alone once a step is
    // ending.
    SetEnding(true);
    if (PlayerScript* player = Player1()) {
        for (const auto& [id, cursor] : player->cursors) {
            cursor->SetTarget(nullptr);
        }
    }
    if (!emptyGridAtTheEnd) {
        node().SetActive(false);
        if (hidden) {
            hidden();
        }
        return;
    }
    // The blocks need time to vanish. Until then the speed-up button and scrolling are off and the
    // board is frozen, so nothing new comes in under the animation.
    DestroyBlocks();
    if (PlayerUI* display = tutorial->PlayerDisplay()) {
        display->ShowSpeedUpButton(false);
    }
    if (GridScript* grid = Grid()) {
        if (grid->settings) {
            grid->settings->noScrolling = true;
        }
        grid->SetBypassFrozen(false);
        if (Kel::Grid* board = grid->TheGrid()) {
            board->Freeze(EMPTY_GRID_FREEZE);
        }
    }
    // This wait runs on the director, not on the step: the action switches the step's node off,
    // which would stop a routine of the step itself.
    tutorial->After(EMPTY_GRID_WAIT, [this, hidden = std::move(hidden)] {
        node().SetActive(false);
        if (hidden) {
            hidden();
        }
    });
}

void TutorialStep::After(float seconds, std::function<void()> action) {
    // A routine of the step: it stops when the step's node goes inactive, once it has hidden.
    StartRoutine(TutorialScript::Delayed(seconds, std::move(action)));
}

Engine::Routine TutorialStep::WaitOrSkip(float duration) {
    float waited = 0;
    // A key that is already down ends the wait at once, without even one frame passing.
    while (waited < duration && !UIControls::AnyKey()) {
        co_await Engine::NextFrame();
        waited += Engine::Time::Current().deltaTime;
    }
}

bool TutorialStep::IsTapOrClick() const {
    return elapsedTime > TAP_DELAY && UIControls::AnyKey();
}

void TutorialStep::EndAfter(float seconds) {
    After(seconds, [this] { SetOver(true); });
}

void TutorialStep::ShowCount(int done, int expected) const {
    // The count shown is capped: a fifth success out of three still reads 3 of 3.
    tutorial->SetProgress(std::to_string(std::min(done, expected)), std::to_string(expected));
}

void TutorialStep::CountOne(int& done, int expected, float endDelay) {
    ++done;
    ShowCount(done, expected);
    // Equality, not "at least", schedules the ending once: with 3 expected, the third call starts
    // the wait and a fourth changes nothing.
    if (done == expected) {
        EndAfter(endDelay);
    }
}

Engine::Routine TutorialStep::ShowOverlay(std::vector<BlockView*> blocks) {
    if (GridScript* grid = Grid()) {
        grid->SetPause(true);
    }
    co_await ShowOverlayNoPause(std::move(blocks));
}

// Locks the player and leaves it locked: HideOverlay is the counterpart that must follow to unlock
// it and lower the blocks.
Engine::Routine TutorialStep::ShowOverlayNoPause(std::vector<BlockView*> blocks) {
    if (PlayerScript* player = Player1()) {
        player->SetLocked(true);
    }
    // Kept so that HideOverlay can find the same blocks again.
    highlighted = std::move(blocks);
    for (BlockView* view : highlighted) {
        SetDrawLift(view, HIGHLIGHT_ORDER);
    }
    for (float t = 0; t < OVERLAY_FADE; t += Engine::Time::Current().deltaTime) {
        tutorial->SetOverlayAlpha(OVERLAY_ALPHA * t / OVERLAY_FADE);
        co_await Engine::NextFrame();
    }
    // The loop stops at the first frame past the fade's length and so ends short of full strength;
    // this sets the exact value.
    tutorial->SetOverlayAlpha(OVERLAY_ALPHA);
}

Engine::Routine TutorialStep::HideOverlay() {
    for (float t = 0; t < OVERLAY_FADE; t += Engine::Time::Current().deltaTime) {
        tutorial->SetOverlayAlpha(OVERLAY_ALPHA * (1 - t / OVERLAY_FADE));
        co_await Engine::NextFrame();
    }
    tutorial->SetOverlayAlpha(0);
    // The blocks are lowered only after the overlay is gone; earlier they would drop behind it and
    // darken while it fades.
    for (BlockView* view : highlighted) {
        SetDrawLift(view, 0);
    }
    highlighted.clear();
    if (GridScript* grid = Grid()) {
        // The pause is lifted here even if the overlay was shown by ShowOverlayNoPause.
        grid->SetPause(false);
    }
    if (PlayerScript* player = Player1()) {
        player->SetLocked(false);
    }
}

Engine::Routine TutorialStep::Highlight(std::vector<BlockView*> blocks, float duration) {
    co_await ShowOverlay(std::move(blocks));
    co_await WaitOrSkip(duration);
    co_await HideOverlay();
}

// Holds the pointer on the block for the whole highlight, fades included. With null no pointer
// appears, but the overlay still comes and goes.
Engine::Routine TutorialStep::PointAt(BlockView* b, float duration) {
    ShowCursor(b);
    co_await Highlight(Only(b), duration);
    HideCursor();
}

void TutorialStep::ShowCursor(BlockView* b) {
    if (b == nullptr) {
        return;
    }
    TutorialCursor& cursor = tutorial->Cursor();
    cursor.SetTarget(b);
    cursor.Show();
    if (PlayerScript* player = Player1()) {
        // The player's own cursor goes to the same block, so both mark one place.
        player->SetCursorPosition(b);
    }
}

void TutorialStep::HideCursor() {
    TutorialCursor& cursor = tutorial->Cursor();
    // Must come before the target is cleared. The block may have moved since ShowCursor, so the
    // player's cursor is placed on it again.
    if (PlayerScript* player = Player1(); player != nullptr && cursor.Target() != nullptr) {
        player->SetCursorPosition(cursor.Target());
    }
    cursor.SetTarget(nullptr);
    cursor.Hide();
}

// Creates no block: it gives the one already in the cell a new kind. A missing cell or an unknown
// kind is logged and returns null, with the board unchanged.
Block* TutorialStep::SpawnBlock(int x, int y, const std::string& kind, bool active, int fall) {
    GridScript* grid = Grid();
    Block* block =
        grid != nullptr && grid->TheGrid() != nullptr ? grid->TheGrid()->Get(x, y) : nullptr;
    if (block == nullptr) {
        Log::Error("Missing block \\{" + std::to_string(x) + "," + std::to_string(y) + "\\}",
                   LOG_CONTEXT);
        return nullptr;
    }
    const BlockDefinition* definition = tutorial->Kind(kind);
    if (definition == nullptr) {
        Log::Error("Missing block kind " + kind, LOG_CONTEXT);
        return nullptr;
    }
    block->SetDefinition(definition, active);
    // With a fall of 0 the block appears in its cell; a positive value hands it a starting
    // position for its fall.
    if (fall > 0) {
        block->SetFallPosition(static_cast<float>(fall));
    }
    return block;
}

Block* TutorialStep::SpawnBlockIfEmpty(int x, int y, const std::string& kind, bool active,
                                       int fall) {
    GridScript* grid = Grid();
    const Block* there =
        grid != nullptr && grid->TheGrid() != nullptr ? grid->TheGrid()->Get(x, y) : nullptr;
    // Null can mean that the cell is taken, which is not logged. A missing cell goes on to
    // SpawnBlock, which logs it.
    if (there != nullptr && !there->IsEmpty()) {
        return nullptr;
    }
    return SpawnBlock(x, y, kind, active, fall);
}

void TutorialStep::DestroyBlocks() {
    GridScript* grid = Grid();
    if (grid == nullptr || grid->TheGrid() == nullptr) {
        return;
    }
    // The board's rows: the preview rows below keep the lines to come.
    for (Block& block : grid->TheGrid()->Blocks()) {
        // Blocks already on their way out are skipped, so their removal is not started a second
        // time.
        if (block.y >= 0 && !block.IsEmpty() && !block.IsBeingRemoved()) {
            block.EmptyWithAnimation(0, 1);
        }
    }
}

}  // namespace Kel
