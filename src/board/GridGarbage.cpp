// Grid: finding a place for incoming garbage in the top row, dropping a piece, and breaking a
// piece into normal blocks.
#include "board/Grid.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "support/Log.h"
#include "support/Text.h"

namespace Kel {

namespace {
struct Gap {
    int start = 0;
    int length = 0;
};
}  // namespace

bool Grid::CanAddGarbage(int requiredWidth, GridCell& position) {
    position = {0, 0};
    GetTopLine();
    // Only the leftmost and the rightmost fitting gap can be chosen.
    std::optional<Gap> leftmost;
    std::optional<Gap> rightmost;
    Gap run;
    for (int x = 0; x <= width; ++x) {
        const Block* block = x < width ? Get(x, topLine_) : nullptr;
        if (block != nullptr && block->IsEmpty()) {
            if (run.length == 0) {
                run.start = x;
            }
            ++run.length;
            continue;
        }
        if (run.length > 0 && run.length >= requiredWidth) {
            if (!leftmost) {
                leftmost = run;
            }
            rightmost = run;
        }
        run = {};
    }
    if (!leftmost) {
        return false;
    }
    const Gap gap = random_.Value() > 0.5f ? *leftmost : *rightmost;
    const int spare = gap.length - requiredWidth;
    const int shift = spare >= 1 ? random_.RangeInclusive(0, spare) : 0;
    position = {gap.start + shift, topLine_};
    return true;
}

Block* Grid::AddGarbage(int garbageWidth, GridCell position) {
    Log::Info([&] { return "GARBAGE " + ToText(garbageWidth) + " at " + ToText(position); });
    // A negative width is as empty as 0.
    if (garbageWidth <= 0) {
        Log::Error("0 width garbage?!");
        return nullptr;
    }
    const GarbageBlockDefinition* kind = blockFactory_.GetRandomGarbage(ANY_GARBAGE_LEVEL);
    if (kind == nullptr) {
        Log::Error("Missing Garbage Definition!");
        return nullptr;
    }
    Block* head = nullptr;
    Block* previous = nullptr;
    for (int x = position.x; x < position.x + garbageWidth; ++x) {
        Block* block = Get(x, position.y);
        if (block == nullptr) {
            Log::Error("Oops. Spawning garbage on another block...");
            return head;
        }
        block->SetDefinition(kind, true);
        block->SetFallPosition(GARBAGE_DROP_HEIGHT);
        if (previous != nullptr) {
            previous->SetRight(block);
        } else {
            head = block;
        }
        previous = block;
    }
    return head;
}

void Grid::BreakGarbage(Block* block) {
    if (block == nullptr || !block->IsGarbage() || block->IsConverting()) {
        return;
    }
    // Collected first: each finished conversion empties its cell, which unlinks it. The cells
    // finish one by one, as their views end the animation; the last one announces the whole
    // piece.
    const int group = StartGroup();
    {
        CellGroup& conversion = groups_[static_cast<std::size_t>(group)];
        for (Block* cell = block->Leftest(); cell != nullptr; cell = cell->Right()) {
            conversion.blocks.push_back(cell);
            conversion.tokens.push_back(cell->RequestToken());
            conversion.garbageKinds.push_back(
                dynamic_cast<const GarbageBlockDefinition*>(cell->Definition()));
        }
        conversion.left = conversion.blocks.size();
        conversion.done.resize(conversion.left);
        conversion.converted.resize(conversion.left);
    }
    const int w = static_cast<int>(groups_[static_cast<std::size_t>(group)].blocks.size());
    const BlockDefinition* excluded =
        groups_[static_cast<std::size_t>(group)].blocks.front()->Definition();
    const int pick = random_.RangeInclusive(0, w - 1);
    float t = 0;
    for (int i = 0; i < w; ++i) {
        // Looked up afresh: a conversion that ends at once may start other groups.
        Block* cell = groups_[static_cast<std::size_t>(group)].blocks[static_cast<std::size_t>(i)];
        const BlockDefinition* newKind =
            GetGarbageNewDefinition ? GetGarbageNewDefinition() : nullptr;
        if (newKind == nullptr) {
            if (w == width && i == pick) {
                // A piece as wide as the board leaves one cell of garbage behind.
                newKind = blockFactory_.GetRandomGarbage(ANY_GARBAGE_LEVEL);
            } else {
                newKind = blockFactory_.GetRandomNormal(
                    level, width, seedGarbageDestruction ? &gridRandom_ : nullptr,
                    std::span(&excluded, 1));
            }
        }
        groups_[static_cast<std::size_t>(group)].converted[static_cast<std::size_t>(i)].kind =
            newKind;
        const float fm = cell->ConvertTo(i, w, newKind, [this, group, i] {
            CellGroup& c = groups_[static_cast<std::size_t>(group)];
            const auto at = static_cast<std::size_t>(i);
            Block& converted = *c.blocks[at];
            c.done[at] = true;
            OnGarbageBreak.Raise(converted, c.garbageKinds[at], c.converted[at].kind);
            c.converted[at].cell = {converted.x, converted.y};
            if (--c.left == 0) {
                OnGarbageConverted.Raise(c.converted);
                c.inUse = false;
            }
        });
        t = std::max(t, fm + GARBAGE_BREAK_EXTRA_FREEZE);
        // The next cell avoids the kind just given to its left neighbour.
        excluded = newKind;
    }
    frozenCooldown_ = std::max(frozenCooldown_, t);
}

}  // namespace Kel
