// BlockView: binding to the block, the removal and conversion timelines, hiding and the game-over
// shrink.
#include "match/BlockView.h"

#include <algorithm>
#include <string>

#include "engine/App.h"
#include "engine/Node.h"
#include "match/GridScript.h"

namespace Kel {

namespace {
// Waits of zero would still cost a tick.
Engine::Routine WaitFor(float seconds) {
    if (seconds > 0.0f) {
        co_await Engine::Wait(seconds);
    }
}
}  // namespace

// The derived part is already gone here, so OnBlockReleased reaches only the empty base hook. A
// drawn view gets its own hook when ReleaseBlock runs earlier, as it does from OnDestroy.
BlockView::~BlockView() {
    ReleaseBlock();
}

void BlockView::SetBlock(Block& b, int height, bool scrollingOn) {
    ReleaseBlock();
    block_ = &b;
    // Copied once per binding: a later change of movingSpeed reaches the block only with the next
    // SetBlock.
    b.movingSpeed = movingSpeed;
    emptyHandle_ = b.OnEmptyWithAnimation.Subscribe([this](int n, int count, Block::Callback done) {
        StartRoutine(AnimationBeforeEmpty(n, count, std::move(done)));
    });
    conversionHandle_ = b.OnConversionAnimation.Subscribe(
        [this](int n, int count, const BlockDefinition* def, Block::Callback done) {
            StartRoutine(AnimationBeforeConversion(n, count, def, std::move(done)));
        });
    dangerHeight_ = height;
    isScrollingOn_ = scrollingOn;
    OnBlockBound();
}

// The hook runs first because it may still use the block. Stopped timelines never call their done
// callback, and a second call finds no block and does nothing.
void BlockView::ReleaseBlock() {
    if (block_ == nullptr) {
        return;
    }
    OnBlockReleased();
    block_->OnEmptyWithAnimation.Unsubscribe(emptyHandle_);
    block_->OnConversionAnimation.Unsubscribe(conversionHandle_);
    block_ = nullptr;
    StopAllRoutines();
}

void BlockView::Hide(float duration, float /*speed*/) {
    hidden_ = true;
    // A reveal still pending from an earlier call would otherwise uncover the block in the middle
    // of this hide.
    StopRoutine(revealRoutine_);
    if (duration > 0.0f) {
        Reveal(duration, 1.0f);
    }
}

void BlockView::Reveal(float delay, float speed) {
    if (!hidden_) {
        return;
    }
    StopRoutine(revealRoutine_);
    // At speed 5 the fade takes 0.1 s. The floor of 0.01 keeps a zero or negative speed from
    // dividing by zero or giving a negative time.
    revealRoutine_ = StartRoutine(RevealAfter(delay + HIDE_FADE / std::max(speed, 0.01f)));
}

Engine::Routine BlockView::RevealAfter(float seconds) {
    co_await WaitFor(seconds);
    hidden_ = false;
}

void BlockView::PopIn(float /*duration*/) {
    SetVisible(true);
}

void BlockView::GameOverShrink(float duration) {
    StartRoutine(ShrinkAway(duration));
}

// Scale 0.725 is reached after 0.275 of the duration, so a shrink of 2 s bursts at 0.55 s.
Engine::Routine BlockView::ShrinkAway(float duration) {
    OnShrinkStart(duration);
    // The shrink runs linearly from full size to nothing.
    co_await WaitFor((1.0f - GAME_OVER_BURST_SCALE) * duration);
    if (block_ != nullptr && block_->Definition() != nullptr) {
        PlaySound("move");
        PlayEffect(block_->Definition()->gameOverExplosionFX);
    }
}

void BlockViews::LateUpdate() {
    for (BlockView* view : views_) {
        if (view->HasStarted() && Engine::App::IsTicking(*view)) {
            view->FollowBlock();
        }
    }
}

Engine::Routine BlockView::AnimationBeforeEmpty(int n, int count, Block::Callback done) {
    // Read before the first wait, so the effect and OnEmpty report the kind the block had when its
    // removal began.
    const BlockDefinition* kind = block_->Definition();
    if (hidden_) {
        Reveal(0.0f, 2.5f);
    }
    OnRemovalStart(n, count);
    co_await WaitFor(REMOVE_SQUASH_AT);
    OnRemovalSquash();
    co_await WaitFor(REMOVE_SQUASH_HOLD + REMOVE_STAGGER * static_cast<float>(n));
    if (kind != nullptr) {
        PlayEffect(kind->explosionFX);
    }
    // Entries 0 and 1 share the first sound, and those from 5 on share the last.
    PlaySound("explosion" + std::to_string(std::clamp(n, 1, 5)));
    OnRemovalExplode(n);
    co_await WaitFor(REMOVE_EXPLODE_HOLD);
    OnEmpty.Raise(kind);
    co_await WaitFor(REMOVE_STAGGER * static_cast<float>(count - n));
    OnRemovalEnd();
    done();
}

Engine::Routine BlockView::AnimationBeforeConversion(int n, int /*count*/,
                                                     const BlockDefinition* def,
                                                     Block::Callback done) {
    OnConversionStart(def);
    // No closing stagger here, so conversions finish one after another: entry 0 after 1 s, entry 2
    // after 1.3 s.
    co_await WaitFor(CONVERT_BASE + CONVERT_STAGGER * static_cast<float>(n));
    PlaySound("convert");
    OnConversionEnd(def);
    done();
}

void BlockView::PlaySound(std::string_view name) const {
    if (parent != nullptr) {
        parent->Audio().PlaySound(name);
    }
}

void BlockView::PlayEffect(std::string_view name) const {
    if (parent != nullptr && block_ != nullptr && !name.empty()) {
        parent->PlayEffect(name, block_->position, shift);
    }
}

}  // namespace Kel
