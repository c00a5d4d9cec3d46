// Grid: the combo search (rows, then columns, then crossing runs merged), combo removal, chain
// marks above combos, and the freeze that follows every combo.
#include "board/Grid.h"

#include <algorithm>

#include "support/Log.h"

namespace Kel {

void Grid::UpdateCombos() {
    // Nothing the search reads has changed since the last one, which found nothing new.
    if (!comboSearchNeeded_) {
        return;
    }
    comboSearchNeeded_ = false;
    ComboCheckHorizontal();
    ComboCheckVertical();
    ComboCombine();

    const int n = static_cast<int>(comboCount_);
    for (int i = 0; i < n; ++i) {
        const Combo& combo = combos_[static_cast<std::size_t>(i)];
        OnComboDetected.Raise(combo, i, n);
        for (Block* block : combo) {
            for (const GridCell d : NEIGHBORS_AXIS_4) {
                Block* neighbor = Get(block->x + d.x, block->y + d.y);
                if (neighbor != nullptr && neighbor->IsGarbage()) {
                    BreakGarbage(neighbor);
                }
            }
            // Whatever stands on a combo will fall into its place: chain material. This runs
            // before the next combo of the batch is announced.
            for (int y = block->y + 1;; ++y) {
                Block* above = Get(block->x, y);
                if (above == nullptr || above->IsEmpty() || above->IsGarbage()) {
                    break;
                }
                above->Chainable = true;
            }
        }
        EmptyBlocks(combo);
    }
    comboCount_ = 0;
}

void Grid::AddCombo(std::span<Block* const> blocks) {
    if (comboCount_ == combos_.size()) {
        combos_.emplace_back();
    }
    combos_[comboCount_++].assign(blocks.begin(), blocks.end());
}

// The later combos move up, the erased one's storage behind them.
void Grid::EraseCombo(std::size_t index) {
    std::rotate(combos_.begin() + static_cast<std::ptrdiff_t>(index),
                combos_.begin() + static_cast<std::ptrdiff_t>(index) + 1,
                combos_.begin() + static_cast<std::ptrdiff_t>(comboCount_));
    --comboCount_;
}

// The scans read the field's cells straight from the map: a row is `width` slots, the row below
// `width` slots before it.
void Grid::ComboCheckHorizontal() {
    const BlockDefinition* current = nullptr;
    for (int y = 0; y < height; ++y) {
        ComboClean();
        Block* const* row = map_.data() + Index(0, y);
        for (int x = 0; x < width; ++x) {
            current = ComboStep(row[x], y > 0 ? row[x - width] : nullptr, current);
        }
    }
    ComboClean();
}

void Grid::ComboCheckVertical() {
    const BlockDefinition* current = nullptr;
    for (int x = 0; x < width; ++x) {
        ComboClean();
        Block* const* cell = map_.data() + Index(x, 0);
        for (int y = 0; y < height; ++y, cell += width) {
            current = ComboStep(*cell, y > 0 ? *(cell - width) : nullptr, current);
        }
    }
    ComboClean();
}

void Grid::ComboCombine() {
    std::size_t mergedCount = 0;
    for (int i = static_cast<int>(comboCount_) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(comboCount_)) {
            continue;  // earlier merges shortened the list
        }
        const Combo& first = combos_[static_cast<std::size_t>(i)];
        int partner = -1;
        for (const Block* block : first) {
            for (int j = static_cast<int>(comboCount_) - 1; j >= 0 && partner < 0; --j) {
                const Combo& other = combos_[static_cast<std::size_t>(j)];
                if (j != i && std::find(other.begin(), other.end(), block) != other.end()) {
                    partner = j;
                }
            }
            if (partner >= 0) {
                break;
            }
        }
        if (partner < 0) {
            continue;
        }
        Log::Debug("Found a combo to merge!");
        // The crossing block is listed twice: the merged combo's size counts it twice.
        if (mergedCount == merged_.size()) {
            merged_.emplace_back();
        }
        Combo& both = merged_[mergedCount++];
        const Combo& second = combos_[static_cast<std::size_t>(partner)];
        both.assign(first.begin(), first.end());
        both.insert(both.end(), second.begin(), second.end());
        // Only a block listed twice has the same cell as another entry: a plain sort orders them
        // as a stable one would, without a buffer.
        std::sort(both.begin(), both.end(), [](const Block* a, const Block* b) {
            return a->x != b->x ? a->x < b->x : a->y < b->y;
        });
        EraseCombo(static_cast<std::size_t>(std::max(i, partner)));
        EraseCombo(static_cast<std::size_t>(std::min(i, partner)));
    }
    for (std::size_t m = 0; m < mergedCount; ++m) {
        AddCombo(merged_[m]);
    }
}

void Grid::EmptyBlocks(const Combo& blocksToKill) {
    frozenCooldown_ = std::max(frozenCooldown_, COMBO_FREEZE_TIME);
    // The combo's blocks finish one by one, as their views end the animation; the last one
    // announces the whole removal. Each block counts once, however often the combo lists it.
    const int group = StartGroup();
    {
        CellGroup& removal = groups_[static_cast<std::size_t>(group)];
        for (Block* block : blocksToKill) {
            if (std::ranges::find(removal.blocks, block) == removal.blocks.end()) {
                removal.blocks.push_back(block);
                removal.tokens.push_back(block->RequestToken());
            }
        }
        removal.left = removal.blocks.size();
        removal.cells.resize(removal.left);
        removal.done.resize(removal.left);
    }
    const int count = static_cast<int>(blocksToKill.size());
    for (int i = 0; i < count; ++i) {
        Block* block = blocksToKill[static_cast<std::size_t>(i)];
        // Looked up afresh: a removal that ends at once may start other groups.
        const std::vector<Block*>& unique = groups_[static_cast<std::size_t>(group)].blocks;
        const auto k = static_cast<int>(std::ranges::find(unique, block) - unique.begin());
        block->EmptyWithAnimation(i, count, [this, group, k] {
            CellGroup& r = groups_[static_cast<std::size_t>(group)];
            const auto at = static_cast<std::size_t>(k);
            if (r.done[at]) {
                return;
            }
            r.done[at] = true;
            r.cells[at] = {r.blocks[at]->x, r.blocks[at]->y};
            if (--r.left == 0) {
                OnComboRemoved.Raise(r.cells);
                r.inUse = false;
            }
        });
        Block* above = Get(block->x, block->y + 1);
        if (above != nullptr && !above->IsEmpty()) {
            above->FallMomentum = ANIM_BLOCK_FALL_MOMENTUM;
        }
    }
}

bool Grid::CellGroup::IsAbandoned() const {
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        if (!done[k] && blocks[k]->RequestToken() == tokens[k]) {
            return false;
        }
    }
    return true;
}

int Grid::StartGroup() {
    auto free = std::ranges::find(groups_, false, &CellGroup::inUse);
    if (free == groups_.end()) {
        groups_.emplace_back();
        free = groups_.end() - 1;
    }
    free->blocks.clear();
    free->tokens.clear();
    free->done.clear();
    free->left = 0;
    free->cells.clear();
    free->converted.clear();
    free->garbageKinds.clear();
    free->inUse = true;
    return static_cast<int>(free - groups_.begin());
}

void Grid::ReleaseAbandonedGroups() {
    for (CellGroup& group : groups_) {
        if (group.inUse && group.IsAbandoned()) {
            group.inUse = false;
        }
    }
}

void Grid::Freeze(float duration) {
    frozenCooldown_ = std::max(frozenCooldown_, duration);
}

}  // namespace Kel
