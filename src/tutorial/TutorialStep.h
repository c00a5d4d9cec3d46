// One step of the tutorial: what the bubble says and shows while it runs, what it sets up on the
// board, and when it is over. The director (TutorialScript) shows the steps one after the other;
// each step kind derives from this class and adds its own set-up and end. The services below are
// what the kinds share: waiting for a tap, dimming the screen around highlighted blocks, pointing
// the tutorial's cursor at a block, and placing or clearing blocks.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "campaign/Character.h"
#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "tutorial/TutorialControl.h"

namespace Kel {

class Block;
class BlockView;
class GridScript;
class PlayerScript;
class TutorialScript;

class TutorialStep : public Engine::Behaviour {
public:
    // The darkness of the overlay around highlighted blocks.
    static constexpr float OVERLAY_ALPHA = 0.5f;
    static constexpr float OVERLAY_FADE = 0.35f;
    // Highlighted blocks are drawn above the overlay, below the cursors.
    static constexpr int HIGHLIGHT_ORDER = 50;
    // A tap counts only this long after the step was shown, so that the tap that ended the last
    // step does not end this one.
    static constexpr float TAP_DELAY = 1.0f;
    static constexpr float NEXT_MARKER_DELAY = 0.5f;
    // A step that empties the board at its end keeps it frozen and waits before going.
    static constexpr float EMPTY_GRID_FREEZE = 10.0f;
    static constexpr float EMPTY_GRID_WAIT = 2.0f;

    struct Action {
        std::string textKey;
        TutorialControl control = TutorialControl::None;
    };

    // --- Scene data, set before the first tick ---
    // The presenter's picture in the bubble; none: no portrait.
    std::optional<PortraitFrame> pimFrame;
    bool flip = false;
    std::string textKey;
    // The name of the block kind shown beside the counter; empty: no picture.
    std::string progressionIcon;
    bool showNext = false;
    bool showSpeedUpButton = false;
    bool showPowerButton = false;
    // The board does not rise while the step runs.
    bool freeze = false;
    // A tap or key ends the step (IsTapOrClick); a kind may also set it once it is ready to.
    bool endsOnTap = false;
    bool emptyGridAtTheEnd = false;
    std::array<Action, 3> actions{};
    std::string sound;

    // --- Run time ---
    TutorialScript* tutorial = nullptr;
    // Seconds since the step was shown.
    float elapsedTime = 0;
    // The blocks drawn above the overlay.
    std::vector<BlockView*> highlighted;

    // The kind's class name, for the log and the tests.
    virtual const char* KindName() const = 0;

    virtual void Init();
    // Called by the director when the step's turn comes, with the step's node active: the kinds
    // set the board up here and show themselves at once or later (TutorialStep::Show).
    virtual void Show();
    // The step goes away; `hidden` runs once it has.
    virtual void Hide(std::function<void()> hidden);
    virtual bool IsOver() const { return isOver_; }
    virtual void SetOver(bool over) { isOver_ = over; }
    virtual bool IsEnding() const { return isEnding_; }
    virtual void SetEnding(bool ending) { isEnding_ = ending; }

    // --- Services for the kinds ---
    // Calls back once `duration` has passed or a key is pressed, checking first in this frame.
    Engine::Routine WaitOrSkip(float duration);
    // A tap or key, more than TAP_DELAY after the step was shown.
    bool IsTapOrClick() const;
    // The step is over `seconds` of match time from now.
    void EndAfter(float seconds);
    // The counter beside the bubble: `done` (at most `expected`) of `expected`.
    void ShowCount(int done, int expected) const;
    // One more of what the step counts, shown; reaching `expected` ends the step `endDelay` later.
    void CountOne(int& done, int expected, float endDelay);
    // Pauses the board, then dims the screen around `blocks`.
    Engine::Routine ShowOverlay(std::vector<BlockView*> blocks);
    // Locks the player and dims the screen around `blocks`, which stay lit.
    Engine::Routine ShowOverlayNoPause(std::vector<BlockView*> blocks);
    // Lifts the overlay, then unpauses the board and unlocks the player.
    Engine::Routine HideOverlay();
    // The lesson's pointer: the board pauses and darkens around `blocks` for `duration` (or until
    // a key), then goes on.
    Engine::Routine Highlight(std::vector<BlockView*> blocks, float duration);
    // The same around one block, which the tutorial's cursor points at meanwhile.
    Engine::Routine PointAt(BlockView* b, float duration);
    // The tutorial's cursor points at b, and the player's cursor goes there.
    void ShowCursor(BlockView* b);
    void HideCursor();
    // The block at (x, y) of the board given the kind of that name; none, with an error, when
    // there is no such block. fall > 0: it falls in from that many rows higher.
    Block* SpawnBlock(int x, int y, const std::string& kind, bool active = true, int fall = 0);
    Block* SpawnBlockIfEmpty(int x, int y, const std::string& kind, bool active = true,
                             int fall = 0);
    // Every block of the board that is neither empty nor vanishing vanishes.
    void DestroyBlocks();

    // The one block of a highlight, or none without a view.
    static std::vector<BlockView*> Only(BlockView* view);

    GridScript* Grid() const;
    PlayerScript* Player1() const;
    BlockView* ViewOf(const Block* block) const;
    // Runs `action` after `seconds` of match time, unless the step has been hidden meanwhile.
    void After(float seconds, std::function<void()> action);

protected:
    void Update() override;

private:
    bool isOver_ = false;
    bool isEnding_ = false;
};

}  // namespace Kel
