// Cursor placement, showing and hiding, and the drag's swap count.
#include "players/CursorScript.h"

#include "engine/NodeTweens.h"
#include "match/BlockScript.h"
#include "match/GridScript.h"

namespace Kel {

// Places a cursor's node over its target block, and scales a child node, the look, to show and
// hide it. Position and visibility stay apart: UpdatePosition writes the node's own position and
// scale in both Update and LateUpdate, while the tweens touch only the look, so neither overwrites
// the other. Selection and the drag's speed-up both act on whatever Target returns, which a
// derived class may redefine.
Engine::Node& CursorScript::Look() {
    if (look_ == nullptr) {
        look_ = node().FindChild("Look");
        if (look_ == nullptr) {
            look_ = &node().CreateChild("Look");
        }
    }
    return *look_;
}

void CursorScript::Start() {
    UpdatePosition();
}

void CursorScript::OnEnable() {
    // Grown in by SetActive; a cursor never pops in at full size.
    Look().scale = {0, 0};
}

void CursorScript::OnDestroy() {
    // The hide tween's completion callback captures this, so it must not outlive the cursor.
    scaleTween_.Kill();
    SetTarget(nullptr);
}

void CursorScript::UpdatePosition() {
    BlockView* target = Target();
    if (target == nullptr || grid == nullptr) {
        return;
    }
    Vec2 position;
    Vec2 scale{1, 1};
    if (stickToTarget) {
        // The block's node lies under the board's block container: bring it into board space.
        const Engine::Node& held = target->node();
        // Goes from the block's parent to world space, then into the space of the cursor's parent.
        // Both nodes need a parent here.
        position = node().Parent()->WorldTransform().Inverse().Apply(
            held.Parent()->WorldTransform().Apply(held.position.XY()));
        scale = held.scale;
    } else if (const Block* block = target->GetBlock()) {
        const Grid* board = grid->TheGrid();
        const float scroll = board != nullptr ? board->ScrollSinceLastDing() : 0.0f;
        // A cell's corner, raised by the scroll: a block at x 2, y 3 with scroll 0.5 gives (2,
        // 3.5). Adding half the scale of 1 below centres the cursor at (2.5, 4).
        position = {static_cast<float>(block->x), scroll + static_cast<float>(block->y)};
    }
    node().position = {position.x + scale.x * 0.5f, position.y + scale.y * 0.5f, node().position.z};
    node().scale = scale;
}

void CursorScript::SetActive(bool activation, bool animate) {
    // A repeated request returns here, so it doesn't restart a tween already running.
    if (showCursor == activation) {
        return;
    }
    showCursor = activation;
    if (activation) {
        // Switched on before the look is scaled, so that a zero scale set by OnEnable during this
        // call comes before the growth and doesn't undo it.
        node().SetActive(true);
        ScaleLook(1.0f, animate ? SHOW_DURATION : 0.0f, Ease::OutCubic, false);
    } else if (animate) {
        ScaleLook(0.0f, HIDE_DURATION, Ease::InCubic, true);
    } else {
        ScaleLook(0.0f, 0.0f, Ease::InCubic, false);
        node().SetActive(false);
    }
}

void CursorScript::ScaleLook(float end, float duration, Ease ease, bool deactivateAtEnd) {
    // The old tween goes first: two would fight over the scale, and a pending hide would switch
    // the node off after it was shown again.
    scaleTween_.Kill();
    if (duration <= 0.0f) {
        Look().scale = {end, end};
        return;
    }
    Engine::Tween tween = Engine::NodeTweens::Scale(Look(), {end, end}, duration).SetEase(ease);
    if (deactivateAtEnd) {
        tween.OnComplete([this] { node().SetActive(false); });
    }
    scaleTween_ = tween;
}

void CursorScript::SetTarget(BlockView* value) {
    if (value == target_) {
        return;
    }
    // The cast gives null for no target and for a view that is not a BlockScript, so both skip the
    // selection calls.
    if (auto* old = dynamic_cast<BlockScript*>(target_)) {
        old->Unselect();
    }
    target_ = value;
    if (auto* selected = dynamic_cast<BlockScript*>(target_)) {
        selected->Select();
    }
}

void CursorScript::RegisterMove() {
    ++movesCount;
    BlockView* target = Target();
    if (movesCount < 2 || target == nullptr) {
        return;
    }
    const Vec2 faster{BlockView::DefaultMovingSpeed.x * DRAG_SPEED_FACTOR,
                      BlockView::DefaultMovingSpeed.y};
    target->movingSpeed = faster;
    // The view and its block each hold a moving speed, so both are changed; Clean resets the same
    // pair.
    if (Block* block = target->GetBlock()) {
        block->movingSpeed = faster;
    }
}

void CursorScript::Clean() {
    movesCount = 0;
    // The speed is restored before the target is cleared, since afterwards Target no longer leads
    // to the block.
    if (BlockView* target = Target()) {
        target->movingSpeed = BlockView::DefaultMovingSpeed;
        if (Block* block = target->GetBlock()) {
            block->movingSpeed = BlockView::DefaultMovingSpeed;
        }
    }
    SetTarget(nullptr);
}

}  // namespace Kel
