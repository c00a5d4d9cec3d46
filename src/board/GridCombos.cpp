// Grid: the combo search (rows, then columns, then crossing runs merged), combo removal, chain
// marks above combos, and the freeze that follows every combo.
#include "board/Grid.h"

#include <algorithm>
#include <memory>

#include "support/Log.h"

namespace Kel {

void Grid::UpdateCombos() {
    ComboCheckHorizontal();
    ComboCheckVertical();
    ComboCombine();

    const int n = static_cast<int>(combos_.size());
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
    combos_.clear();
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
    std::vector<Combo> merged;
    for (int i = static_cast<int>(combos_.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(combos_.size())) {
            continue;  // earlier merges shortened the list
        }
        const Combo& first = combos_[static_cast<std::size_t>(i)];
        int partner = -1;
        for (const Block* block : first) {
            for (int j = static_cast<int>(combos_.size()) - 1; j >= 0 && partner < 0; --j) {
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
        Combo both = first;
        const Combo& second = combos_[static_cast<std::size_t>(partner)];
        both.insert(both.end(), second.begin(), second.end());
        std::stable_sort(both.begin(), both.end(), [](const Block* a, const Block* b) {
            return a->x != b->x ? a->x < b->x : a->y < b->y;
        });
        combos_.erase(combos_.begin() + std::max(i, partner));
        combos_.erase(combos_.begin() + std::min(i, partner));
        merged.push_back(std::move(both));
    }
    for (Combo& combo : merged) {
        combos_.push_back(std::move(combo));
    }
}

void Grid::EmptyBlocks(const Combo& blocksToKill) {
    frozenCooldown_ = std::max(frozenCooldown_, COMBO_FREEZE_TIME);
    // The combo's blocks finish one by one, as their views end the animation; the last one
    // announces the whole removal. Each block counts once, however often the combo lists it.
    struct Removal {
        std::vector<const Block*> blocks;
        std::vector<GridCell> cells;
        std::vector<bool> done;
        std::size_t left = 0;
    };
    auto removal = std::make_shared<Removal>();
    for (const Block* block : blocksToKill) {
        if (std::ranges::find(removal->blocks, block) == removal->blocks.end()) {
            removal->blocks.push_back(block);
        }
    }
    removal->left = removal->blocks.size();
    removal->cells.resize(removal->left);
    removal->done.resize(removal->left);
    const int count = static_cast<int>(blocksToKill.size());
    for (int i = 0; i < count; ++i) {
        Block* block = blocksToKill[static_cast<std::size_t>(i)];
        const auto k = static_cast<std::size_t>(std::ranges::find(removal->blocks, block) -
                                                removal->blocks.begin());
        block->EmptyWithAnimation(i, count, [this, removal, k] {
            if (removal->done[k]) {
                return;
            }
            removal->done[k] = true;
            removal->cells[k] = {removal->blocks[k]->x, removal->blocks[k]->y};
            if (--removal->left == 0) {
                OnComboRemoved.Raise(removal->cells);
            }
        });
        Block* above = Get(block->x, block->y + 1);
        if (above != nullptr && !above->IsEmpty()) {
            above->FallMomentum = ANIM_BLOCK_FALL_MOMENTUM;
        }
    }
}

void Grid::Freeze(float duration) {
    frozenCooldown_ = std::max(frozenCooldown_, duration);
}

}  // namespace Kel
