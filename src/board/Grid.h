// The rules engine of one player's board, free of any engine service. It owns one Block per cell
// for the whole match, rises the stack a fraction of a row per update, recycles the empty top row
// into a new row of random kinds under the preview rows, swaps and drops blocks, finds and
// removes combos, and drops and breaks garbage. The grid driver feeds it the rise and the elapsed
// time every frame and listens to its events.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "board/Block.h"
#include "board/BlockDefinition.h"
#include "board/GameRandom.h"
#include "board/GarbageBlockDefinition.h"
#include "board/GridCell.h"
#include "board/GridSettings.h"
#include "board/GridSnapshot.h"
#include "board/IBlockFactory.h"
#include "board/MoveResult.h"
#include "support/Event.h"
#include "support/Math.h"
#include "support/Random.h"

namespace Kel {

class Grid {
public:
    using Combo = std::vector<Block*>;
    // A cell of a broken garbage piece and the kind it took.
    struct ConvertedCell {
        GridCell cell;
        const BlockDefinition* kind = nullptr;
    };
    // A preset layout: kinds by cell, applied in this order (columns from the left).
    using Layout = std::vector<std::pair<GridCell, const BlockDefinition*>>;

    static constexpr float COMBO_FREEZE_TIME = 2.42f;
    // Hang of a block above a removed one.
    static constexpr float ANIM_BLOCK_FALL_MOMENTUM = 0.15f;
    // Hang of a block after a slide.
    static constexpr float ANIM_BLOCK_FALL_MOMENTUM_MOVE = 0.125f;
    static constexpr std::array<GridCell, 4> NEIGHBORS_AXIS_4{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
    // The rise is counted in whole steps of 1/65536 row, so the offset into the current row and
    // every block's height stay exact for any length of play: a power of two keeps each step,
    // and any sum of them below 256 rows, exact in a float.
    static constexpr std::int64_t RISE_STEPS_PER_ROW = std::int64_t{1} << 16;
    // Added to a fall's step per update, times the seconds already fallen.
    static constexpr float FALL_ACCELERATION = 0.09f;
    static constexpr float ALIGN_TOLERANCE = 0.01f;
    static constexpr int CHAINABLE_AFTER_REST_UPDATES = 7;
    static constexpr float STILL_TIME = 0.33f;
    // New garbage starts this many rows above its cell.
    static constexpr float GARBAGE_DROP_HEIGHT = 7;
    // A broken piece keeps the board frozen this long after its last cell's hang.
    static constexpr float GARBAGE_BREAK_EXTRA_FREEZE = 0.25f;
    // The level the board asks garbage kinds for: every kind.
    static constexpr int ANY_GARBAGE_LEVEL = 99;
    // Combos of one update, and removals and conversions in progress at once, that the board
    // has room for from the start (more take room when they come).
    static constexpr std::size_t COMBOS_AHEAD = 8;
    static constexpr std::size_t GROUPS_AHEAD = 12;

    // seed: the match's seed, or the frame number when there is none (the caller's choice).
    // random: the global generator for draws that need not be reproducible (garbage gaps, the
    // full-width break pick, and the kinds of broken garbage unless seedGarbageDestruction).
    // Sizes outside GridSettings' limits are clamped, with an error: callers refuse them first
    // (GridSettings::SizeError).
    Grid(Vec2 realWorldPosition, int width, int height, int previewLines,
         IBlockFactory& blockFactory, const Layout& blocks, std::int32_t seed,
         Random& random = Random::Global());
    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;

    const int width;
    const int height;
    const int previewLines;
    // Speed level: which kinds may be dealt.
    int level = 1;
    // False: recycled rows stay empty.
    bool generateNewBlocks = true;
    bool seedGarbageDestruction = false;

    // Listeners get the combo's blocks for the duration of the call only.
    Event<const Combo&, int, int> OnComboDetected;  // (combo, index in this update, count)
    Event<> OnNewLineGenerated;
    Event<Block&, bool> OnFallEnd;  // (block, isBottom)
    // Asked once per broken garbage cell for a prescribed kind; none or unset: a random kind.
    std::function<const BlockDefinition*()> GetGarbageNewDefinition;
    Event<> OnLineUp;
    Event<Block&, const GarbageBlockDefinition*, const BlockDefinition*> OnGarbageBreak;
    // Every block of a combo has finished its removal: the cells they left, in the combo's order,
    // a block listed twice once.
    Event<std::span<const GridCell>> OnComboRemoved;
    // Every cell of a broken garbage piece has taken its new kind: the cells from the left.
    Event<std::span<const ConvertedCell>> OnGarbageConverted;

    // --- Board, rise and new rows ---
    void Start(int startLevel, int fillLinesAtStart);
    // realFrameTime: the engine's unscaled frame time, for the landing test and the still timer;
    // the elapsed time when not given.
    void Update(float scroll, float elapsedTime, bool checkCombos, bool noScroll,
                std::optional<float> realFrameTime = std::nullopt);
    void Scroll(float s);
    void UpdateTopLine(bool noScroll);
    void Remap(bool alignVisually);

    void RegisterBlock(GridCell v, Block& block);
    void RegisterBlock(int x, int y, Block& block);
    Block* Get(GridCell xy) const { return Get(xy.x, xy.y); }
    Block* Get(int x, int y) const {
        const int index = Index(x, y);
        return index < 0 ? nullptr : map_[static_cast<std::size_t>(index)];
    }
    std::vector<Block*> GetLine(int y) const;
    std::vector<Block*> GetColumn(int x) const;
    // The highest existing row; valid until the next call.
    std::span<Block* const> GetTopLine();
    int GetNonEmptyTopLineY() const;
    const BlockDefinition* GetRandomBlock(const Block& block);
    void SetRandomBlock(Block& block, bool active);

    GridSnapshot ToIntArray() const;
    static std::string ToString(const GridSnapshot& g, bool clean);
    void Print() const;

    // The cells in map order, none where no block is filed.
    std::span<Block* const> Map() const { return map_; }
    // Every block, in creation order.
    std::span<Block> Blocks() { return blocks_; }
    std::span<const Block> Blocks() const { return blocks_; }
    Vec2 RealWorldPosition() const { return realWorldPosition_; }
    GameRandom& GridRandom() { return gridRandom_; }
    bool IsStarted() const { return isStarted_; }
    float ScrollSinceLastDing() const { return scrollSinceLastDing_; }
    // Total rise since the start, in rows.
    double ScrollValue() const {
        return static_cast<double>(riseSteps_) / static_cast<double>(RISE_STEPS_PER_ROW);
    }
    int TopLine() const { return topLine_; }
    bool TopReached() const { return topReached_; }
    bool IsTopFull() const { return topReachedByBlock_; }
    bool TopTempScrollLock() const { return topTempScrollLock_; }
    Vec2 HighestBlock() const { return highestBlock_; }
    void SetHighestBlock(Vec2 value) { highestBlock_ = value; }
    int NonEmptyBlocksCount() const { return nonEmptyBlocksCount_; }
    void SetNonEmptyBlocksCount(int value) { nonEmptyBlocksCount_ = value; }
    int MultiplierFrame() const { return multiplierFrame_; }
    void SetMultiplierFrame(int value) { multiplierFrame_ = value; }
    float StillTime() const { return stillTime_; }
    bool IsStill() const { return stillTime_ > STILL_TIME; }

    // --- Swaps and falls ---
    bool CanMove(int x, int y) const;
    MoveResult Move(GridCell tile, int direction);
    MoveResult Move(Block* block1, int direction);
    MoveResult MoveInternal(Block* block1, int direction);
    bool Swap(int x1, int y1, int x2, int y2, bool align, bool updateMap);
    void Teleport(Block* block, int x, int y, bool align);
    bool ForceFall(Block* block);
    float GetFallDepth(Block& fallingBlock);
    void UpdateBlocks(float elapsedTime, float realFrameTime);

    // --- Combos and chains ---
    void UpdateCombos();
    void ComboCheckHorizontal();
    void ComboCheckVertical();
    void ComboClean();
    void ComboCombine();
    void EmptyBlocks(const Combo& blocksToKill);
    void Freeze(float duration);
    void Warm() { frozenCooldown_ = 0; }
    bool IsFrozen() const { return frozenCooldown_ > 0; }
    float FrozenCooldown() const { return frozenCooldown_; }

    // --- Garbage ---
    // position: the head cell of a place for the piece in the top row.
    bool CanAddGarbage(int requiredWidth, GridCell& position);
    // The head of the new piece, or none.
    Block* AddGarbage(int garbageWidth, GridCell position);
    void BreakGarbage(Block* block);

private:
    // The cell map is a flat array over every row a block can have: the recycled row
    // (-previewLines - 1) up to one row above the field, which a stack lifted past its top
    // reaches. Map order is the order of this array: rows from the lowest up, left to right
    // within a row. So GetLine lists a row left to right, GetColumn a column bottom to top, and a
    // recycled row, filed under its new key, comes first. Remap builds the new map in this order
    // too, which decides which of two blocks claiming one cell keeps it: the one filed under the
    // lower old key.
    int MinRow() const { return -previewLines - 1; }
    int MaxRow() const { return height; }
    // -1 outside the map.
    int Index(int x, int y) const {
        if (x < 0 || x >= width || y < MinRow() || y > MaxRow()) {
            return -1;
        }
        return (y - MinRow()) * width + x;
    }
    void CollectLine(int y, std::vector<Block*>& out) const;
    // One cell of a combo scan: its block and the one below it (none on row 0) extend the
    // current run, or end it and maybe start the next; returns the run's kind.
    const BlockDefinition* ComboStep(Block* b, const Block* below,
                                     const BlockDefinition* currentDef);
    // The rise of one update: its part of a row, and whether it completes a row.
    struct Rise {
        float rows = 0;
        bool lineUp = false;
    };
    // Scroll's count of the rise and the highest block's reset; none (and an error) before the
    // start.
    std::optional<Rise> CountRise(float s);
    // Scroll's pass over the blocks: each rises, and once a row is complete each changes rows
    // and the board raises OnLineUp.
    void RiseBlocks(Rise rise);
    // RiseBlocks for a rise that completes no row followed by Remap(true), in one pass over a map
    // that needs no change.
    void RiseAndRemap(float rows);
    // Remap would file every block where it is already filed.
    bool EveryBlockInItsCell() const;
    // Remap's visual alignment: an empty cell (not turning into a kind) sits in its cell.
    void AlignIfEmpty(Block& block) const;
    // Steps of UpdateBlocks for one block: the bookkeeping, then its slide, hang or fall.
    void UpdateBlock(Block& b, float elapsedTime, float realFrameTime);
    void MoveBlock(Block& b, float elapsedTime, float realFrameTime);
    void FinishBlock(Block& b, MovementType endMovement, float realFrameTime);
    // A block at rest that MoveBlock would only finish where it is: empty, inactive, or not
    // garbage and aligned on the floor or on a support, as GetFallDepth's first step finds it.
    bool StaysAtRest(const Block& b) const;
    // FinishBlock's last step, once the block has taken its end movement: aligned in its cell,
    // chainable after a rest, its hang kept only over a hole.
    void SettleBlock(Block& b, const Block* below);
    // b has a left neighbour in its piece.
    void FollowHead(Block& b);

    IBlockFactory& blockFactory_;
    Random& random_;
    GameRandom gridRandom_;
    Vec2 realWorldPosition_;
    // Made once at full size and never resized, so blocks never move.
    std::vector<Block> blocks_;
    std::vector<Block*> map_;
    std::vector<Block*> nextMap_;  // Remap's buffer, kept to avoid reallocating every update
    std::vector<Block*> topLineBlocks_;
    std::vector<Block*> visitOrder_;
    std::vector<Block*> landed_;
    // Whether a combo search may find something the last one did not: the blocks set it when
    // their kind or their combo flag changes, the map when a block changes cells.
    bool comboSearchNeeded_ = true;
    // This update's combos are the first comboCount_; the others keep their storage for the
    // next updates, so that finding combos does not allocate.
    std::vector<Combo> combos_;
    std::size_t comboCount_ = 0;
    // ComboCombine's merged combos, kept the same way.
    std::vector<Combo> merged_;
    Combo currentCombo_;
    // A combo's removal or a garbage piece's conversion in progress: its cells finish one by one,
    // as their views end the animation, and the last one announces the whole. The records are
    // reused once over, so neither allocates.
    struct CellGroup {
        std::vector<Block*> blocks;         // each block once
        std::vector<std::uint32_t> tokens;  // their request tokens when asked
        std::vector<bool> done;
        std::size_t left = 0;
        // A removal's cells, or a conversion's cells with their new kinds and the old ones.
        std::vector<GridCell> cells;
        std::vector<ConvertedCell> converted;
        std::vector<const GarbageBlockDefinition*> garbageKinds;
        // Until its last cell has finished and been announced.
        bool inUse = false;

        // No callback of it will come: each block is done, or was emptied otherwise since
        // (which drops its pending callback).
        bool IsAbandoned() const;
    };
    // A deque: a group stays where it is while a callback's listeners add others.
    std::deque<CellGroup> groups_;
    // A group not in use, cleared and taken; its index.
    int StartGroup();
    // Frees the groups whose callbacks will not come, between updates (no callback runs then).
    void ReleaseAbandonedGroups();
    void AddCombo(std::span<Block* const> blocks);
    void EraseCombo(std::size_t index);
    // Derived from riseSteps_: the rise into the current row, in [0, 1).
    float scrollSinceLastDing_ = 0;
    std::int64_t riseSteps_ = 0;
    // The part of a step asked for and not risen yet, in [0, 1): the next updates carry it, so
    // the steps add up to the rise asked for.
    double riseCarry_ = 0;
    int topLine_ = 0;
    float frozenCooldown_ = 0;
    bool topReached_ = false;
    bool topReachedByBlock_ = false;
    bool topTempScrollLock_ = false;
    bool isStarted_ = false;
    bool isStill_ = false;
    float stillTime_ = 0;
    int multiplierFrame_ = 0;
    Vec2 highestBlock_;
    int nonEmptyBlocksCount_ = 0;
};

// Inline: the scans call these for every cell of the field in every update.
inline const BlockDefinition* Grid::ComboStep(Block* b, const Block* below,
                                              const BlockDefinition* currentDef) {
    // A run grows only with blocks that stand on something, but may start over a hole. Row 0
    // stands on the field's floor, even where a preset layout left the preview rows empty.
    if (b != nullptr && b->CanCombo() && currentDef != nullptr && b->Definition() == currentDef &&
        (below == nullptr || !below->IsEmpty())) {
        currentCombo_.push_back(b);
        return currentDef;
    }
    ComboClean();
    if (b == nullptr || !b->CanCombo()) {
        return currentDef;
    }
    currentCombo_.push_back(b);
    return b->Definition();
}

inline bool Grid::StaysAtRest(const Block& b) const {
    if (b.Movement() != MovementType::None || b.Left != nullptr) {
        return false;
    }
    if (b.IsEmpty() || !b.IsActive()) {
        return true;
    }
    if (b.IsGarbage()) {
        return false;  // its piece's fall depth is its cells' smallest
    }
    // GetFallDepth ends at its first step: aligned, with the floor or a support right below.
    if (std::max(0.0f, b.position.y - static_cast<float>(b.y)) - scrollSinceLastDing_ >
        ALIGN_TOLERANCE) {
        return false;
    }
    if (b.y <= 0) {
        return true;
    }
    Block* d = Get(b.x, b.y - 1);
    if (d == nullptr) {
        return true;
    }
    if (d->IsGarbage()) {
        d = d->Leftest();
    }
    const bool slidInto = d->IsEmpty() && d->Movement() == MovementType::Horizontal;
    const bool solid = !d->IsEmpty() && d->Movement() != MovementType::Fall;
    return d->IsBeingRemoved() || slidInto || solid;
}

inline void Grid::ComboClean() {
    if (currentCombo_.size() > 2) {
        AddCombo(currentCombo_);
    }
    currentCombo_.clear();
}

}  // namespace Kel
