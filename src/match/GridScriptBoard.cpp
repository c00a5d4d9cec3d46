// GridScript: the board access players, powers, modifiers and the tutorial go through, the
// board queries, and the presentation seams.
#include <algorithm>

#include "board/GridEmptiness.h"
#include "match/GridScript.h"
#include "support/Log.h"

namespace Kel {

// --- Board access ---

MoveResult GridScript::Move(Block* block, int direction) {
    // Reset before any check, so that after a refused move LastMove does not still report the
    // success of an earlier one.
    lastMove_ = MoveResult{};
    if (block == nullptr) {
        Log::Error("Cannot move null block.", node().Name());
        return lastMove_;
    }
    if (!isGameOver_ && !isPaused_ && grid_) {
        lastMove_ = grid_->MoveInternal(block, direction);
        if (lastMove_.success) {
            ++moves_;
            // Raised after the board has made the move and the counter has gone up, so listeners
            // get the block's position as the move left it and a count that includes this move.
            OnMove.Raise(*this, BlockToWorld(block->position, {}).XY(), moves_);
        }
    }
    return lastMove_;
}

bool GridScript::CanMove(int x, int y) {
    if (isGameOver_ || isPaused_ || !grid_) {
        return false;
    }
    bool answer = true;
    // Listeners are asked before the board is, so they also hear of cells the board itself would
    // refuse. A move needs the consent of both.
    OnCanMoveBlock.Raise(*this, Get(x, y), answer);
    return answer && grid_->CanMove(x, y);
}

bool GridScript::CanMove(const BlockView* view) {
    if (view == nullptr || view->GetBlock() == nullptr) {
        return false;
    }
    // Takes the cell from the block at the time of the call, so the answer concerns the place the
    // block has now.
    return CanMove(view->GetBlock()->x, view->GetBlock()->y);
}

// Bound to the same conditions as a move, but it neither counts as one nor changes LastMove.
bool GridScript::ForceFall(Block* block) {
    if (isGameOver_ || isPaused_ || !grid_) {
        return false;
    }
    return grid_->ForceFall(block);
}

BlockView* GridScript::Get(int x, int y) const {
    return grid_ ? ViewOf(grid_->Get(x, y)) : nullptr;
}

// The pointer serves only as a key and is never dereferenced here, so asking about null or an
// unknown block is harmless.
BlockView* GridScript::ViewOf(const Block* block) const {
    const auto it = blocks_.find(block);
    return it != blocks_.end() ? it->second : nullptr;
}

// Gives 0 without a board, which is also a real row; a caller that must tell the two apart has to
// check TheGrid.
int GridScript::HighestY() const {
    return grid_ ? static_cast<int>(grid_->HighestBlock().y) : 0;
}

float GridScript::FrozenCooldownPercent() const {
    // The share is not clamped: a freeze longer than COMBO_FREEZE_TIME gives more than 1.
    return grid_ ? grid_->FrozenCooldown() / Grid::COMBO_FREEZE_TIME : 0.0f;
}

bool GridScript::IsGridStill() const {
    return grid_ && grid_->IsStill();
}

// Every call refills the one shared buffer. The result is empty without a board, and missing or
// empty cells of the row are left out.
std::span<Block* const> GridScript::GetHighestLine() const {
    highestLine_.clear();
    if (!grid_) {
        return highestLine_;
    }
    const int y = HighestY();
    for (int x = 0; x < grid_->width; ++x) {
        Block* block = grid_->Get(x, y);
        if (block != nullptr && !block->IsEmpty()) {
            highestLine_.push_back(block);
        }
    }
    return highestLine_;
}

int GridScript::IsGridEmpty() const {
    // Without a board the answer is 0, the same as for a cleared one.
    return grid_ ? GridEmptiness(*grid_) : 0;
}

// Turns the settings' columns, listed from the top down, into board cells whose y grows upwards.
// Without preset blocks the layout is empty.
Grid::Layout GridScript::ConvertLevelBlocks(const GridSettings& s) {
    Grid::Layout layout;
    if (!s.blocks) {
        return layout;
    }
    for (std::size_t i = 0; i < s.blocks->size(); ++i) {
        const auto& column = (*s.blocks)[i].b;
        for (std::size_t j = 0; j < column.size(); ++j) {
            if (column[j] != nullptr) {
                // With a height of 12, entry 0 lands in row 11 and entry 11 in row 0; entry 12
                // gets y = -1, the first preview row under the board.
                layout.push_back(
                    {{static_cast<int>(i), s.height - 1 - static_cast<int>(j)}, column[j]});
            }
        }
    }
    return layout;
}

// --- Presentation seams ---

Vec3 GridScript::BlockToWorld(Vec2 localPosition, Vec2 shift) const {
    // The shift is added before the transform, so it is measured in cells and follows the board's
    // scale like the position does.
    const Vec2 world = node().WorldTransform().Apply(localPosition + shift);
    return {world.x, world.y, 0.0f};
}

void GridScript::PlayEffect(std::string_view name, Vec2 localPosition, Vec2 shift) const {
    // An empty name means that there is no effect to play, so callers can pass a definition's
    // effect name unchecked.
    if (!name.empty()) {
        Effects().PlayEffect(name, BlockToWorld(localPosition, shift));
    }
}

void GridScript::PlayEffectAndSetColor(std::string_view name, Vec2 localPosition, Vec2 shift,
                                       Color c) const {
    if (!name.empty()) {
        Effects().PlayEffectAndSetColor(name, BlockToWorld(localPosition, shift), c);
    }
}

float GridScript::GetScale() const {
    return std::min(node().scale.x, node().scale.y);
}

MatchAudio& GridScript::Audio() const {
    static MatchAudio silent;
    return audio != nullptr ? *audio : silent;
}

MatchEffects& GridScript::Effects() const {
    static MatchEffects none;
    return effects != nullptr ? *effects : none;
}

}  // namespace Kel
