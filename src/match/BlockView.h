// The view of one block: follows the block's position and runs the removal and conversion
// timelines whose ends the board waits for. It draws nothing itself; the drawn view (BlockScript)
// derives from it and fills the hooks, so the timings that gate the rules stay the same with or
// without a window.
#pragma once

#include <vector>

#include "board/Block.h"
#include "engine/Behaviour.h"
#include "engine/Node.h"
#include "match/BlockTimeline.h"
#include "support/Event.h"
#include "support/Math.h"

namespace Kel {

class GridScript;

class BlockView : public Engine::Behaviour, public BlockTimeline {
public:
    // Game over: the view's shrink passes this scale when it bursts.
    static constexpr float GAME_OVER_BURST_SCALE = 0.725f;
    static constexpr float HIDE_FADE = 0.5f;

    BlockView() = default;
    ~BlockView() override;

    // The driver that made this view: its audio and effects play the view's cues.
    GridScript* parent = nullptr;
    // Copied into the block by SetBlock: how fast it slides and falls.
    Vec2 movingSpeed = DefaultMovingSpeed;
    // Added to the drawn position.
    Vec2 shift;
    // Raised when the removal animation bursts, with the kind that was removed.
    Event<const BlockDefinition*> OnEmpty;

    void SetBlock(Block& b, int height, bool scrollingOn);
    // Drops the block's events and stops the timelines (the board is going away).
    void ReleaseBlock();
    Block* GetBlock() const { return block_; }

    int DangerHeight() const { return dangerHeight_; }
    void SetDangerHeight(int height) { dangerHeight_ = height; }
    bool IsScrollingOn() const { return isScrollingOn_; }

    // Covers the block with the hidden look, and uncovers it after duration when duration > 0.
    virtual void Hide(float duration, float speed);
    // Uncovers it after delay, over HIDE_FADE / speed s.
    virtual void Reveal(float delay, float speed);
    bool IsHidden() const { return hidden_; }

    // Spawn animation: shown or not, and popping in over duration.
    virtual void SetVisible(bool visible) { visible_ = visible; }
    virtual void PopIn(float duration);
    bool IsVisible() const { return visible_; }

    // Game over: shrinks away over duration, bursting on the way; the block stays as it is.
    void GameOverShrink(float duration);

    // Puts the view's node where its block is drawn (BlockViews calls it every late update).
    void FollowBlock() {
        if (block_ != nullptr) {
            node().position = {block_->position.x + shift.x, block_->position.y + shift.y, 0.0f};
        }
    }

protected:
    void OnDestroy() override { ReleaseBlock(); }

    // Hooks of the drawn view: the block was bound (at the end of SetBlock) or is about to be let
    // go (still bound while the hook runs).
    virtual void OnBlockBound() {}
    virtual void OnBlockReleased() {}
    // Hooks of the drawn view, called at the timeline's steps.
    virtual void OnRemovalStart(int /*n*/, int /*count*/) {}
    virtual void OnRemovalSquash() {}
    virtual void OnRemovalExplode(int /*n*/) {}
    virtual void OnRemovalEnd() {}
    virtual void OnConversionStart(const BlockDefinition* /*def*/) {}
    virtual void OnConversionEnd(const BlockDefinition* /*def*/) {}
    virtual void OnShrinkStart(float /*duration*/) {}

private:
    Engine::Routine AnimationBeforeEmpty(int n, int count, Block::Callback done);
    Engine::Routine AnimationBeforeConversion(int n, int count, const BlockDefinition* def,
                                              Block::Callback done);
    Engine::Routine RevealAfter(float seconds);
    Engine::Routine ShrinkAway(float duration);
    void PlaySound(std::string_view name) const;
    void PlayEffect(std::string_view name) const;

    Block* block_ = nullptr;
    EventHandle emptyHandle_ = 0;
    EventHandle conversionHandle_ = 0;
    int dangerHeight_ = 0;
    bool isScrollingOn_ = true;
    bool hidden_ = false;
    bool visible_ = true;
    Engine::RoutineHandle revealRoutine_;
};

// The views of one board, on the node that holds them and made before them: its late update
// moves each view that would be updated to its block, in the views' order, where each view's own
// late update did it (a board has dozens of views, and a call for each of them was a sixth of a
// headless match).
class BlockViews : public Engine::Behaviour {
public:
    void Add(BlockView& view) { views_.push_back(&view); }

protected:
    void LateUpdate() override;

private:
    std::vector<BlockView*> views_;
};

}  // namespace Kel
