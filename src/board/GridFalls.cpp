// Grid: swaps, the sideways slide, hangs, accelerating falls, landings, garbage pieces falling as
// one body, and the per-update still time and movable block count.
#include "board/Grid.h"

#include <algorithm>
#include <cmath>

#include "support/Log.h"
#include "support/Text.h"

namespace Kel {

namespace {
// ForceFall's head start for the acceleration: this share of the depth, in seconds, capped.
constexpr float FORCE_FALL_HEAD_START = 0.2f;
constexpr float FORCE_FALL_HEAD_START_MAX = 0.6f;

Vec2 CellOf(const Block& block) {
    return {static_cast<float>(block.x), static_cast<float>(block.y)};
}
}  // namespace

bool Grid::CanMove(int x, int y) const {
    const Block* block = Get(x, y);
    return block != nullptr && block->CanMove();
}

MoveResult Grid::Move(GridCell tile, int direction) {
    return MoveInternal(Get(tile), direction);
}

MoveResult Grid::Move(Block* block1, int direction) {
    return MoveInternal(block1, direction);
}

MoveResult Grid::MoveInternal(Block* block1, int direction) {
    // A swap is between neighbours; the slide below only knows the two directions.
    if (block1 == nullptr || (direction != -1 && direction != 1) || !block1->CanMove() ||
        block1->Movement() != MovementType::None) {
        return {};
    }
    Block* block2 = Get(block1->x + direction, block1->y);
    if (block2 == nullptr || !block2->CanMove()) {
        return {};
    }
    block1->SetMovement(MovementType::Horizontal);
    block1->DirectionX = direction;
    block1->Chainable = false;
    block2->SetMovement(MovementType::Horizontal);
    block2->DirectionX = -direction;
    block2->Chainable = false;

    for (int y = block1->y + 1; y < height; ++y) {
        for (Block* above : {Get(block1->x, y), Get(block2->x, y)}) {
            if (above != nullptr && above->Movement() != MovementType::Fall) {
                above->Chainable = false;
                above->SetMovement(MovementType::Wait);
            }
        }
    }
    const MoveResult result(CellOf(*block1), block1, CellOf(*block2), block2);
    Swap(block1->x, block1->y, block2->x, block2->y, false, true);
    // The board is moving from now on, even before its next update sees the slide: a swap made
    // between two updates must not leave it counted as still.
    stillTime_ = 0;
    return result;
}

bool Grid::Swap(int x1, int y1, int x2, int y2, bool align, bool updateMap) {
    Block* a = Get(x1, y1);
    Block* b = Get(x2, y2);
    if (a == nullptr || b == nullptr) {
        Log::Error("CANNOT SWAP " + ToText(a) + " (" + ToText(x1) + "," + ToText(y1) + ") <-> " +
                   ToText(b) + " (" + ToText(x2) + "," + ToText(y2) + ")");
        return false;
    }
    // Garbage only ever trades places with an empty cell.
    if (!a->IsEmpty() && !b->IsEmpty() && (a->IsGarbage() || b->IsGarbage())) {
        return false;
    }
    a->x = x2;
    a->y = y2;
    b->x = x1;
    b->y = y1;
    if (align) {
        a->position = {static_cast<float>(x2), static_cast<float>(y2)};
        b->position = {static_cast<float>(x1), static_cast<float>(y1)};
    }
    a->PreviousX = x1;
    a->PreviousY = y1;
    b->PreviousX = x2;
    b->PreviousY = y2;
    if (updateMap) {
        std::swap(map_[static_cast<std::size_t>(Index(x1, y1))],
                  map_[static_cast<std::size_t>(Index(x2, y2))]);
        comboSearchNeeded_ = true;
    }
    return true;
}

void Grid::Teleport(Block* block, int x, int y, bool align) {
    if (block == nullptr) {
        return;
    }
    block->x = x;
    block->y = y;
    if (align) {
        block->position = CellOf(*block);
    }
}

bool Grid::ForceFall(Block* block) {
    if (block == nullptr || block->FallMomentum <= 0) {
        return false;
    }
    block->FallMomentum = 0;
    block->FallDuration +=
        std::clamp(GetFallDepth(*block) * FORCE_FALL_HEAD_START, 0.0f, FORCE_FALL_HEAD_START_MAX);
    return true;
}

float Grid::GetFallDepth(Block& fallingBlock) {
    float result = static_cast<float>(height + 1);
    for (Block* c = fallingBlock.Leftest(); c != nullptr; c = c->Right()) {
        float depth =
            std::max(0.0f, c->position.y - static_cast<float>(c->y)) - scrollSinceLastDing_;
        // Row 0 is the field's floor: a block never falls into the preview rows, even where a
        // preset layout left them empty.
        for (int y = c->y - 1; y >= 0; --y) {
            Block* d = Get(c->x, y);
            if (d == nullptr) {
                break;
            }
            if (d->IsGarbage()) {
                d = d->Leftest();
            }
            const bool slidInto = d->IsEmpty() && d->Movement() == MovementType::Horizontal;
            const bool solid = !d->IsEmpty() && d->Movement() != MovementType::Fall;
            if (d->IsBeingRemoved() || slidInto || solid) {
                break;
            }
            depth = c->position.y - d->position.y;
        }
        result = std::min(result, depth);
    }
    return result;
}

void Grid::UpdateBlocks(float elapsedTime, float realFrameTime) {
    nonEmptyBlocksCount_ = 0;
    isStill_ = true;
    landed_.clear();
    // Each block is visited once, in the order of the cells at the start of the pass (rows from
    // the lowest preview row up to the top row, left to right: a slice of the map), even if a
    // fall moves it into a cell visited later.
    visitOrder_.assign(map_.begin() + Index(0, -previewLines), map_.begin() + Index(0, height));
    for (Block* block : visitOrder_) {
        if (block != nullptr) {
            UpdateBlock(*block, elapsedTime, realFrameTime);
        }
    }
    if (isStill_) {
        stillTime_ += realFrameTime;
    } else {
        stillTime_ = 0;
    }
}

void Grid::UpdateBlock(Block& b, float elapsedTime, float realFrameTime) {
    b.FrameCount += 1;
    const bool settled = b.Movement() == MovementType::None && !b.IsBeingRemoved() && b.Chainable;
    if (!b.IsEmpty() && !settled) {
        isStill_ = false;
    }
    if (b.IsBeingRemoved()) {
        return;
    }
    if (!b.IsEmpty() && b.IsActive() && b.CanMove()) {
        ++nonEmptyBlocksCount_;
    }
    // Most cells are at rest and stay so: empty, in the preview rows, or standing on something.
    // They take MoveBlock's way to FinishBlock without its lookups; being at rest, they have
    // nothing to land, slide or follow.
    if (StaysAtRest(b)) {
        b.StayAtRest();
        // Without a hang there is none for the cell below to cancel.
        SettleBlock(b, b.FallMomentum != 0 ? Get(b.x, b.y - 1) : nullptr);
        return;
    }
    MoveBlock(b, elapsedTime, realFrameTime);
    // A garbage cell follows its piece's head, which computed the whole piece's fall.
    if (b.Left != nullptr) {
        FollowHead(b);
    }
}

void Grid::MoveBlock(Block& b, float elapsedTime, float realFrameTime) {
    if (b.Movement() == MovementType::Horizontal) {
        b.FallMomentum = ANIM_BLOCK_FALL_MOMENTUM_MOVE;
        b.Chainable = false;
        const float remaining = b.DirectionX == 1 ? static_cast<float>(b.x) - b.position.x
                                                  : b.position.x - static_cast<float>(b.x);
        if (remaining > 0) {
            const float step = std::min(b.movingSpeed.x * elapsedTime, remaining);
            b.position.x += step * static_cast<float>(b.DirectionX);
            b.position.y = static_cast<float>(b.y) + scrollSinceLastDing_;
            if (step < remaining) {
                return;
            }
        }
        FinishBlock(b, MovementType::Wait, realFrameTime);
        return;
    }

    b.SetMovement(MovementType::None);
    const bool follower = b.IsGarbage() && b.Left != nullptr;
    if (follower) {
        return;
    }
    if (b.IsEmpty() || !b.IsActive()) {
        FinishBlock(b, MovementType::None, realFrameTime);
        return;
    }
    const float depth = GetFallDepth(b);
    if (depth <= ALIGN_TOLERANCE) {
        FinishBlock(b, MovementType::None, realFrameTime);
        return;
    }
    if (b.FallMomentum > 0) {
        // Hanging: aligned in its cell, movable, not matchable, until the hang runs out.
        b.FallMomentum -= elapsedTime;
        b.SetMovement(MovementType::Wait);
        FinishBlock(b, MovementType::None, realFrameTime);
        return;
    }
    b.SetMovement(MovementType::Fall);
    // The acceleration term grows with the time fallen and is added per update.
    const float step = std::min(
        b.movingSpeed.y * elapsedTime + b.movingSpeed.y * FALL_ACCELERATION * b.FallDuration,
        depth);
    b.position.y -= step;
    // The cell of a falling block is the row its bottom edge is in.
    const int row = static_cast<int>(std::floor(b.position.y - scrollSinceLastDing_));
    const float offset = b.position.y - (static_cast<float>(b.y) + scrollSinceLastDing_);
    if (row != b.y && std::fabs(offset) > ALIGN_TOLERANCE) {
        Block* target = Get(b.x, row);
        if (target != nullptr && target->IsEmpty()) {
            const int oldY = b.y;
            Swap(b.x, b.y, b.x, row, false, true);
            target->SetPosition(b.x, oldY);
        }
    }
    b.FallDuration += elapsedTime;
    if (step >= depth) {
        FinishBlock(b, MovementType::None, realFrameTime);  // landed
    }
}

void Grid::FinishBlock(Block& b, MovementType endMovement, float realFrameTime) {
    Block* above = Get(b.x, b.y + 1);
    Block* below = Get(b.x, b.y - 1);
    if (b.Movement() == MovementType::Fall && b.FallDuration > realFrameTime) {
        landed_.push_back(&b);
        // True once per group landing together: for its lowest block.
        const bool isBottom =
            (above == nullptr || above->IsEmpty() || above->Movement() == MovementType::Fall) &&
            (below == nullptr || std::find(landed_.begin(), landed_.end(), below) == landed_.end());
        OnFallEnd.Raise(b, isBottom);
        for (int y = b.y - 1; y >= 0; --y) {
            Block* under = Get(b.x, y);
            if (under == nullptr || under->IsEmpty() || under->IsBeingRemoved() ||
                under->IsGarbage()) {
                break;
            }
            under->Chainable = b.Chainable;
        }
    }
    // A block slid under a falling one may take part in its chain.
    if (above != nullptr && above->Movement() == MovementType::Fall && !b.Chainable &&
        b.Movement() == MovementType::Horizontal) {
        b.Chainable = true;
    }
    b.SetMovement(endMovement);
    SettleBlock(b, below);
}

void Grid::SettleBlock(Block& b, const Block* below) {
    b.position = {static_cast<float>(b.x), static_cast<float>(b.y) + scrollSinceLastDing_};
    b.FallDuration = 0;
    if (!b.Chainable && b.Movement() == MovementType::None &&
        b.FrameCount >= CHAINABLE_AFTER_REST_UPDATES) {
        b.Chainable = true;
    }
    // Standing on something cancels a pending hang.
    if (below != nullptr && !below->IsEmpty() && !below->IsBeingRemoved()) {
        b.FallMomentum = 0;
    }
}

void Grid::FollowHead(Block& b) {
    Block* head = b.Leftest();
    if (b.y != head->y && !Swap(b.x, b.y, b.x, head->y, false, true)) {
        Log::Warning("Garbage bug! " + b.ToString());
    }
    b.position.y = head->position.y;
    b.SetMovement(head->Movement());
}

}  // namespace Kel
