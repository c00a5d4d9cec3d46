// Grid: construction, the update order, the rise of the stack, recycling of the top row, the
// cell map, board queries and the snapshot.
#include "board/Grid.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>

#include "support/Log.h"
#include "support/Text.h"

namespace Kel {

// The const sizes are declared first in the class and so are initialised first; blocks_ is
// therefore sized from the clamped values, not from the arguments.
Grid::Grid(Vec2 realWorldPosition, int width_, int height_, int previewLines_,
           IBlockFactory& blockFactory, const Layout& blocks, std::int32_t seed, Random& random)
    : width(std::clamp(width_, 1, GridSettings::MAX_WIDTH)),
      height(std::clamp(height_, 1, GridSettings::MAX_HEIGHT)),
      previewLines(std::clamp(previewLines_, 0, GridSettings::MAX_PREVIEW_LINES)),
      blockFactory_(blockFactory),
      random_(random),
      gridRandom_(seed),
      realWorldPosition_(realWorldPosition),
      blocks_(static_cast<std::size_t>(width * (height + previewLines))) {
    if (width != width_ || height != height_ || previewLines != previewLines_) {
        Log::Error("Grid size " + ToText(width_) + "x" + ToText(height_) + " with " +
                   ToText(previewLines_) + " preview lines is out of range, using " +
                   ToText(width) + "x" + ToText(height) + " with " + ToText(previewLines));
    }
    // The map has two rows more than there are rows of blocks. A 6x12 board with 1 preview row has
    // 6 * 13 = 78 blocks, but rows -2 to 12 make 15 * 6 = 90 slots. The spare rows, lowest and
    // highest, start out null.
    const int rows = MaxRow() - MinRow() + 1;
    map_.assign(static_cast<std::size_t>(width * rows), nullptr);
    nextMap_ = map_;
    topLineBlocks_.reserve(static_cast<std::size_t>(width));
    visitOrder_.reserve(map_.size());
    landed_.reserve(map_.size());
    // Room for the combos of an update and the removals and conversions in progress at once in
    // a busy match, so that none of them allocates.
    const auto cells = static_cast<std::size_t>(width * height);
    const auto longest = static_cast<std::size_t>(width + height);
    currentCombo_.reserve(longest);
    combos_.resize(COMBOS_AHEAD);
    merged_.resize(COMBOS_AHEAD);
    for (Combo& combo : combos_) {
        combo.reserve(longest);
    }
    for (Combo& combo : merged_) {
        combo.reserve(longest);
    }
    groups_.resize(GROUPS_AHEAD);
    for (CellGroup& group : groups_) {
        group.blocks.reserve(cells);
        group.tokens.reserve(cells);
        group.done.reserve(cells);
        group.cells.reserve(cells);
        group.converted.reserve(static_cast<std::size_t>(width));
        group.garbageKinds.reserve(static_cast<std::size_t>(width));
    }

    // Blocks are handed out from the lowest preview row up, left to right. Start relies on this
    // order when it deals kinds. The map can hold plain pointers because blocks_ is never resized.
    auto next = blocks_.begin();
    for (int y = -previewLines; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Block& block = *next++;
            block.WatchForCombos(&comboSearchNeeded_);
            RegisterBlock(x, y, block);
            block.Empty();
        }
    }
    topLine_ = height - 1;

    // Preset cells without a block, such as those outside the map, are skipped. Blocks in the
    // preview rows (y < 0) get their kind but stay inactive.
    for (const auto& [cell, def] : blocks) {
        Block* block = Get(cell);
        if (block == nullptr) {
            continue;
        }
        block->SetDefinition(def, cell.y >= 0);
        if (def != nullptr && static_cast<float>(cell.y) > highestBlock_.y) {
            highestBlock_ = {static_cast<float>(cell.x), static_cast<float>(cell.y)};
        }
        // A garbage cell is joined only to a left neighbour that already has its kind, so the
        // layout must list columns from the left. Garbage cells side by side in a row become one
        // piece.
        if (block->IsGarbage()) {
            Block* left = Get(cell.x - 1, cell.y);
            if (left != nullptr && left->IsGarbage()) {
                left->SetRight(block);
            }
        }
    }
}

// Fills the preview rows and the lowest n rows: with 3 lines and 1 preview row, rows -1 to 2. Zero
// or less deals nothing, not even in the preview rows. Going through blocks_ from the bottom left
// means each draw sees the kinds already dealt below and to the left, and so avoids starting with
// runs of three.
void Grid::Start(int startLevel, int fillLinesAtStart) {
    level = startLevel;
    const int n = std::min(fillLinesAtStart, height);
    if (n > 0) {
        for (Block& block : blocks_) {
            if (block.y > n - 1) {
                continue;
            }
            SetRandomBlock(block, block.y >= 0);
            if (static_cast<float>(block.y) > highestBlock_.y) {
                highestBlock_ = {static_cast<float>(block.x), static_cast<float>(block.y)};
            }
        }
    }
    isStarted_ = true;
}

// The order matters. The top row is recycled before the rise, so that a rise completing a row has
// an empty row to lift the stack into. UpdateTopLine also sets the scroll lock that CountRise
// reads, and blocks move before the map is rebuilt, so one Remap covers falls and rise alike.
void Grid::Update(float scroll, float elapsedTime, bool checkCombos, bool noScroll,
                  std::optional<float> realFrameTime) {
    ReleaseAbandonedGroups();
    if (checkCombos) {
        UpdateCombos();
    }
    // The countdown runs only while positive, so the multiplier frame advances once per expired
    // freeze and not in every unfrozen update.
    if (frozenCooldown_ > 0) {
        frozenCooldown_ -= elapsedTime;
        // A countdown that lands on exactly 0 has run out too, or the window would never close.
        if (frozenCooldown_ <= 0) {
            ++multiplierFrame_;
        }
    }
    UpdateTopLine(noScroll);
    UpdateBlocks(elapsedTime, realFrameTime.value_or(elapsedTime));
    const std::optional<Rise> rise = CountRise(scroll);
    // Most updates complete no row, so no block changes cells: one pass rises the blocks and
    // remaps the board, which in most updates stays as it is.
    if (rise && !rise->lineUp) {
        RiseAndRemap(rise->rows);
        return;
    }
    // Without a rise (the grid is not started) the map is still brought up to date with what
    // UpdateBlocks moved.
    if (rise) {
        RiseBlocks(*rise);
    }
    Remap(true);
}

void Grid::UpdateTopLine(bool noScroll) {
    // Kept before the flags are reset; the last step needs to know whether the board was full in
    // the previous update.
    const bool wasFull = topReachedByBlock_;
    topReached_ = false;
    topReachedByBlock_ = false;
    topTempScrollLock_ = false;

    const std::span<Block* const> top = GetTopLine();
    bool anyFilled = false;
    bool anyAboveField = false;
    for (Block* block : top) {
        anyFilled |= !block->IsEmpty();
        anyAboveField |= block->y > height - 1;
        if (block->y < height - 1) {
            continue;
        }
        topReached_ = true;
        // A block still falling through the top row does not make the board full. It only stops
        // the rise for this update, which gives it time to drop out of the row.
        if (!block->IsEmpty()) {
            if (block->Movement() == MovementType::Fall) {
                topTempScrollLock_ = true;
            } else {
                topReachedByBlock_ = true;
            }
        }
    }
    // A row with any filled cell is left alone, since recycling empties its blocks. The error is
    // logged only if the row has already risen above the field.
    if (anyFilled) {
        if (anyAboveField) {
            std::string message = "Rocket grid! Can't recycle top line if it's not empty!\n";
            for (std::size_t i = 0; i < top.size(); ++i) {
                message += (i > 0 ? "\n" : "") + top[i]->ToString();
            }
            Log::Error(message);
        }
        return;
    }

    // The top row has to be in the field's last row, with all its cells empty. It moves to the
    // lowest map row, which the previous completed row left free when it lifted everything by one.
    if (topReached_ && !topReachedByBlock_ && !noScroll) {
        comboSearchNeeded_ = true;
        const int newRow = MinRow();
        for (Block* block : top) {
            const GridCell old{block->x, block->y};
            block->y = newRow;
            block->position = {static_cast<float>(old.x), static_cast<float>(newRow)};
            block->Empty();
            // The old slot is cleared at once, so no block is filed twice. The top span stays
            // valid meanwhile, because it views topLineBlocks_ and not the map.
            map_[static_cast<std::size_t>(Index(old.x, old.y))] = nullptr;
            const int index = Index(old.x, newRow);
            if (map_[static_cast<std::size_t>(index)] != nullptr) {
                Log::Error("Recycled row: cell " + ToText(GridCell{old.x, newRow}) +
                           " is taken, not moving " + block->ToString());
                continue;
            }
            map_[static_cast<std::size_t>(index)] = block;
        }
        if (generateNewBlocks) {
            // Kinds are dealt in a second pass, once the whole row is filed, so that
            // GetRandomBlock finds the row's own cells as neighbours. The blocks stay inactive
            // while they are below the field.
            for (Block* block : top) {
                SetRandomBlock(*block, false);
            }
        }
        topReached_ = false;
        OnNewLineGenerated.Raise();
    }

    // A board that was full stays full while a block of the top row is still moving, unless it is
    // frozen. The row is fetched again because recycling may have made a lower row the top one.
    if (wasFull && !topReachedByBlock_ && frozenCooldown_ <= 0) {
        for (Block* block : GetTopLine()) {
            if (block->Movement() != MovementType::None) {
                topReachedByBlock_ = true;
            }
        }
    }
}

void Grid::Scroll(float s) {
    if (const std::optional<Rise> rise = CountRise(s)) {
        RiseBlocks(*rise);
    }
}

std::optional<Grid::Rise> Grid::CountRise(float s) {
    if (!isStarted_) {
        Log::Error("Grid must be started!");
        return std::nullopt;
    }
    // The stack never sinks: a negative rise counts as none.
    const double asked = std::max(
        0.0, (topTempScrollLock_ ? 0.0 : static_cast<double>(s)) * RISE_STEPS_PER_ROW + riseCarry_);
    const auto steps = static_cast<std::int64_t>(std::floor(asked));
    riseCarry_ = asked - static_cast<double>(steps);
    const std::int64_t rowsBefore = riseSteps_ / RISE_STEPS_PER_ROW;
    riseSteps_ += steps;
    // Completed rows are the difference of two whole-row counts: going from 65000 to 66000 steps
    // crosses 65536, so k is 1 and the offset into the new row is 464 / 65536, about 0.007.
    const std::int64_t k = riseSteps_ / RISE_STEPS_PER_ROW - rowsBefore;
    scrollSinceLastDing_ = static_cast<float>(riseSteps_ % RISE_STEPS_PER_ROW) /
                           static_cast<float>(RISE_STEPS_PER_ROW);
    const float d = static_cast<float>(steps) / static_cast<float>(RISE_STEPS_PER_ROW);
    const bool lineUp = k > 0;
    // When a row completes, the highest block is simply shifted up with the stack. Otherwise it is
    // reset here, and the pass over the blocks that follows finds it again.
    if (lineUp) {
        if (k != 1) {
            Log::Error("Scrolling more than 1 per frame?!");
        }
        highestBlock_.y += 1;
    } else {
        highestBlock_ = {0, 0};
    }
    return Rise{d, lineUp};
}

// Blocks change rows here while the map keeps them under their old cells, so a Remap has to follow
// before Get can be relied on.
void Grid::RiseBlocks(Rise rise) {
    const auto [d, lineUp] = rise;
    for (Block* block : map_) {
        if (block == nullptr) {
            continue;
        }
        block->position.y += d;
        if (lineUp) {
            block->LineUp();
            if (block->y >= 0) {
                // The argument is true just for blocks that were not active yet, such as a row
                // coming up from the preview rows.
                block->Activate(!block->IsActive());
            }
        } else if (!block->IsEmpty() && static_cast<float>(block->y) > highestBlock_.y) {
            // The comparison is strict, so of several blocks in the highest row the leftmost is
            // kept. A stack no higher than row 0 leaves the value at (0, 0).
            highestBlock_ = {static_cast<float>(block->x), static_cast<float>(block->y)};
        }
    }
    if (lineUp) {
        // Raised after all blocks have risen but before Update remaps, so a listener calling Get
        // still sees the old filing.
        OnLineUp.Raise();
    }
}

void Grid::RiseAndRemap(float rows) {
    // Remap(true) aligns each block as it files it. While every block so far is in its cell,
    // each is filed where it is, so it is aligned at once; after the first that is not, the
    // rebuild files and aligns the others.
    bool inOrder = true;
    auto slot = map_.begin();
    for (int y = MinRow(); y <= MaxRow(); ++y) {
        for (int x = 0; x < width; ++x, ++slot) {
            Block* block = *slot;
            if (block == nullptr) {
                continue;
            }
            block->position.y += rows;
            if (!block->IsEmpty() && static_cast<float>(block->y) > highestBlock_.y) {
                highestBlock_ = {static_cast<float>(block->x), static_cast<float>(block->y)};
            }
            // Once false it stays false, because a block out of its cell may claim the cell of a
            // later one. The loop still goes on, as every block has to rise.
            inOrder = inOrder && block->x == x && block->y == y;
            if (inOrder) {
                AlignIfEmpty(*block);
            }
        }
    }
    if (!inOrder) {
        Remap(true);
    }
}

bool Grid::EveryBlockInItsCell() const {
    auto slot = map_.begin();
    for (int y = MinRow(); y <= MaxRow(); ++y) {
        for (int x = 0; x < width; ++x, ++slot) {
            const Block* block = *slot;
            if (block != nullptr && (block->x != x || block->y != y)) {
                return false;
            }
        }
    }
    return true;
}

// Rebuilds the map from the blocks' own coordinates, which falls and rises change without touching
// the map.
void Grid::Remap(bool alignVisually) {
    // Most updates move no block out of the cell it is filed under: the map stays as it is.
    if (EveryBlockInItsCell()) {
        if (alignVisually) {
            for (Block* block : map_) {
                if (block != nullptr) {
                    AlignIfEmpty(*block);
                }
            }
        }
        return;
    }
    // A block has changed cells, so new runs may have formed.
    comboSearchNeeded_ = true;
    std::fill(nextMap_.begin(), nextMap_.end(), nullptr);
    for (Block* block : map_) {
        if (block == nullptr) {
            continue;
        }
        const int index = Index(block->x, block->y);
        if (index < 0) {
            Log::Error("OUT OF BOARD: at " + ToText(GridCell{block->x, block->y}) + " " +
                       block->ToString());
            // A block that is skipped here or below is absent from the new map, so later passes
            // over the map do not visit it, though blocks_ still owns it.
            continue;
        }
        Block*& slot = nextMap_[static_cast<std::size_t>(index)];
        if (slot != nullptr) {
            Log::Error("KEY CONFLICT: at " + ToText(GridCell{block->x, block->y}) + " " +
                       slot->ToString() + " - " + block->ToString());
            continue;
        }
        slot = block;
        if (alignVisually) {
            AlignIfEmpty(*block);
        }
    }
    // The old map becomes the next buffer with its stale pointers, which is why the buffer is
    // filled with null before each rebuild.
    std::swap(map_, nextMap_);
}

// The visual height includes the current rise: with an offset of 0.25, an empty block in cell (2,
// 3) sits at (2, 3.25).
void Grid::AlignIfEmpty(Block& block) const {
    if (block.IsEmpty() && !block.IsConverting()) {
        block.position = {static_cast<float>(block.x),
                          static_cast<float>(block.y) + scrollSinceLastDing_};
    }
}

void Grid::RegisterBlock(GridCell v, Block& block) {
    RegisterBlock(v.x, v.y, block);
}

// The block takes its new coordinates even if they lie outside the map; in that case it is just
// not filed.
void Grid::RegisterBlock(int x, int y, Block& block) {
    block.SetPosition(x, y);
    const int index = Index(x, y);
    if (index < 0) {
        Log::Error("OUT OF BOARD: at " + ToText(GridCell{x, y}) + " " + block.ToString());
        return;
    }
    map_[static_cast<std::size_t>(index)] = &block;
    comboSearchNeeded_ = true;
}

// Slots without a block are left out, so an entry's index need not be its column. Clearing keeps
// the capacity, which lets GetTopLine reuse its buffer without allocating.
void Grid::CollectLine(int y, std::vector<Block*>& out) const {
    out.clear();
    for (int x = 0; x < width; ++x) {
        if (Block* block = Get(x, y)) {
            out.push_back(block);
        }
    }
}

std::vector<Block*> Grid::GetLine(int y) const {
    std::vector<Block*> line;
    CollectLine(y, line);
    return line;
}

std::vector<Block*> Grid::GetColumn(int x) const {
    std::vector<Block*> column;
    for (int y = MinRow(); y <= MaxRow(); ++y) {
        if (Block* block = Get(x, y)) {
            column.push_back(block);
        }
    }
    return column;
}

std::span<Block* const> Grid::GetTopLine() {
    // The highest row with a block is the row of the last block in map order.
    const auto last = std::find_if(map_.rbegin(), map_.rend(),
                                   [](const Block* block) { return block != nullptr; });
    if (last == map_.rend()) {
        topLine_ = -10;  // the map holds no block at all
        topLineBlocks_.clear();
        return topLineBlocks_;
    }
    // Turns the reverse position into a forward index. With width 6 and lowest row -2, index 80
    // lies in row -2 + 80 / 6 = 11.
    const auto index = static_cast<int>(std::distance(last, map_.rend()) - 1);
    topLine_ = MinRow() + index / width;
    CollectLine(topLine_, topLineBlocks_);
    return topLineBlocks_;
}

// Starts one row above the field and ignores the preview rows. An empty field gives height.
int Grid::GetNonEmptyTopLineY() const {
    for (int y = height; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const Block* block = Get(x, y);
            if (block != nullptr && !block->IsEmpty()) {
                return y;
            }
        }
    }
    return height;
}

// Looks two cells out in each direction. If both cells on the left are blue, blue is excluded;
// cells outside the map give null and exclude nothing. The draw uses the board's seeded generator,
// so the same seed and the same board give the same kind.
const BlockDefinition* Grid::GetRandomBlock(const Block& block) {
    // Down, up, left, right: a kind that would extend a pair into a run of three is excluded.
    static constexpr std::array<GridCell, 4> DIRECTIONS{{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}};
    std::array<const BlockDefinition*, DIRECTIONS.size()> excluded{};
    std::size_t count = 0;
    for (const GridCell d : DIRECTIONS) {
        const Block* next = Get(block.x + d.x, block.y + d.y);
        const Block* beyond = Get(block.x + 2 * d.x, block.y + 2 * d.y);
        // Two empty cells match too, but excluding "no kind" changes nothing.
        if (next != nullptr && beyond != nullptr && next->Definition() == beyond->Definition() &&
            beyond->Definition() != nullptr) {
            excluded[count++] = beyond->Definition();
        }
    }
    return blockFactory_.GetRandomNormal(level, width, &gridRandom_,
                                         std::span(excluded.data(), count));
}

void Grid::SetRandomBlock(Block& block, bool active) {
    block.SetDefinition(GetRandomBlock(block), active);
}

GridSnapshot Grid::ToIntArray() const {
    GridSnapshot g(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (const Block* block = Get(x, y)) {
                g.Set(block->x, block->y, block->ToInt());
            }
        }
    }
    return g;
}

std::string Grid::ToString(const GridSnapshot& g, bool clean) {
    std::string text;
    // Rows are written from the top down, so the text reads like the board.
    for (int y = g.height - 1; y >= 0; --y) {
        for (int x = 0; x < g.width; ++x) {
            const int value = g.Get(x, y);
            text += value == GridSnapshot::GARBAGE ? std::string("X") : std::to_string(value);
            text += " ";
        }
        text += "\n";
    }
    if (!clean) {
        return text;
    }
    const auto replaceAll = [&text](std::string_view from, std::string_view to) {
        // The search goes on after the inserted text, so a replacement is never searched again.
        for (std::size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
    };
    replaceAll("-1 -1 -1 -1 \n", "");
    // Each cell is followed by a space, so each row ends in one. The replacement above matches
    // that space and therefore has to run first.
    replaceAll(" \n", "\n");
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), isSpace);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isSpace).base();
    // For text that is all whitespace, first is the end and last the beginning; the comparison
    // turns this reversed range into an empty string.
    return first < last ? std::string(first, last) : std::string();
}

void Grid::Print() const {
    Log::Debug(ToString(ToIntArray(), false));
}

}  // namespace Kel
