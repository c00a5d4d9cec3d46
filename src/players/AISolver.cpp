// The computer player's decision: search, rank, pick, or speed up.
#include "players/AISolver.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace Kel {

namespace {
// An empty cell or a block: what a swap may take. Garbage and missing cells stay put.
bool IsSwappable(int value) {
    return value >= 0 && value < GridSnapshot::GARBAGE;
}

// The lowest empty row of column x, or the height, eight cells at a time: the high bit of each
// byte that is zero, and possibly of bytes above it (a borrow), so the lowest one is exact.
int LowestEmpty(const GridSnapshot& g, int x) {
    for (int y = 0; y < g.height; y += 8) {
        const std::uint64_t cells = g.EightCells(x, y);
        const std::uint64_t empty =
            (cells - 0x0101010101010101ull) & ~cells & 0x8080808080808080ull;
        if (empty != 0) {
            return std::min(g.height, y + std::countr_zero(empty) / 8);
        }
    }
    return g.height;
}

// Whether gravity would leave column x as it is: no block right above an empty cell. Eight
// cells at a time; an empty top cell of one word lies under the first cell of the next.
bool Settled(const GridSnapshot& g, int x) {
    std::uint64_t emptyBelow = 0;
    for (int y = 0; y < g.height; y += 8) {
        const std::uint64_t cells = g.EightCells(x, y);
        const std::uint64_t empty = GridSnapshot::EmptyBytes(cells) & g.RowsFrom(y);
        if ((GridSnapshot::BlockBytes(cells) & g.RowsFrom(y) & (empty << 8 | emptyBelow)) != 0) {
            return false;
        }
        emptyBelow = empty >> 56;
    }
    return true;
}
}  // namespace

AISolver::AISolver(const AISettings& settings, Random& random)
    : settings_(settings), heuristic_(settings_.weights), random_(random) {}

void AISolver::Reserve(int width, int height) {
    // Two swaps per cell at the first level, two per row of the one column a deeper level
    // searches; a cap keeps a first level's count and lets a deeper one pass it by a row's two.
    const auto swaps = static_cast<std::size_t>(2 * std::max(width, 0) * std::max(height, 0));
    std::size_t levelMoves = 1, nodes = 0, grids = 0, widest = 0;
    for (int level = 0; level < settings_.maxDepth; ++level) {
        std::size_t perParent = level == 0 ? swaps : static_cast<std::size_t>(2 * height);
        if (const std::optional<int> limit = MovesLimit(level);
            limit && (level > 0 || *limit >= 1)) {
            perParent = std::min(perParent, static_cast<std::size_t>(*limit + (level > 0 ? 2 : 0)));
        }
        levelMoves = std::min(levelMoves * perParent, MAX_RESERVED_NODES);
        nodes = std::min(nodes + levelMoves, MAX_RESERVED_NODES);
        if (level + 1 < settings_.maxDepth) {
            grids = std::min(grids + levelMoves, MAX_RESERVED_NODES);
        }
        widest = std::max(widest, levelMoves);
    }
    nodes_.reserve(nodes);
    grids_.reserve(grids);
    current_.reserve(widest);
    next_.reserve(widest);
    ranks_.reserve(widest);
    kept_.reserve(swaps);
    shuffleKeys_.reserve(swaps);
    movesToPlay_.reserve(static_cast<std::size_t>(std::max(settings_.maxDepth, 1)));
}

void AISolver::Work(const GridSnapshot& snapshot, int nonEmptyTopLineY, bool canRise) {
    // 1.
    movesToPlay_.clear();
    playMove_ = false;
    speedUp_ = false;
    nodes_.clear();
    grids_.clear();

    // 2. A low stack: rise first, nothing to search yet. A board that cannot rise would wait for
    // ever: it searches what it has.
    if (canRise && settings_.minLinesBeforeSpeed > 0 &&
        nonEmptyTopLineY <= settings_.minLinesBeforeSpeed) {
        speedUp_ = true;
        return;
    }

    // 3. The last level's moves are never searched further: they keep no snapshot.
    root_ = snapshot;
    current_.clear();
    const int roots =
        ScoreMoves(0, snapshot, 0, snapshot.width, AIMove::NO_PARENT, settings_.maxDepth > 1);
    for (int index = 0; index < roots; ++index) {
        current_.push_back(index);
    }

    // 4. A move with children is replaced by them; one without stays.
    for (int level = 1; level < settings_.maxDepth; ++level) {
        next_.clear();
        for (const int index : current_) {
            const int x = nodes_[index].x;
            const int first = PoolSize();
            const int count = ScoreMoves(level, grids_[nodes_[index].grid], x - 1, x + 1, index,
                                         level + 1 < settings_.maxDepth);
            if (count == 0) {
                next_.push_back(index);
            }
            for (int child = first; child < first + count; ++child) {
                next_.push_back(child);
            }
        }
        std::swap(current_, next_);
    }

    // 6.
    if (current_.empty()) {
        return;
    }

    // 5 and 7. The pick draws nothing from the order, so only the picked rank is sorted into
    // place, and no two ranks are equal.
    const int rank = PickIndex(static_cast<int>(current_.size()));
    ranks_.clear();
    for (int i = 0; i < static_cast<int>(current_.size()); ++i) {
        ranks_.push_back({nodes_[current_[i]].weight, nodes_[current_[i]].depthLevel, i});
    }
    // Mostly the best is picked, which needs only the least rank.
    auto at = ranks_.begin() + rank;
    if (rank == 0) {
        at = std::min_element(ranks_.begin(), ranks_.end());
    } else {
        std::nth_element(ranks_.begin(), at, ranks_.end());
    }
    const int picked = current_[at->listPosition];

    // 8.
    if (nodes_[picked].comboCount > 0) {
        PlayMoveOfPool(picked);
        return;
    }

    // 9. Idle too long: play something, even without a combo.
    nothingToDoCount_ += 1;
    if (nothingToDoCount_ >= settings_.maxDoingNothingMoments) {
        PlayMoveOfPool(picked);
        return;
    }

    // 10. Only when no plan at all makes a combo (a poor pick may have passed one over), and never
    // once the stack reaches the danger line: raising it then tops the board out.
    if (nonEmptyTopLineY >= AIHeuristic::DangerLine(snapshot.height) ||
        std::any_of(current_.begin(), current_.end(),
                    [this](int index) { return nodes_[index].comboCount > 0; })) {
        return;
    }
    speedUp_ = settings_.speedUpWhenNoComboProbability > 0 &&
               random_.Value() < settings_.speedUpWhenNoComboProbability;
}

int AISolver::PickIndex(int count) {
    const float r = random_.Value();
    const float p = settings_.pickNotTheBestProbability;
    if (count <= 1 || p <= 0 || r >= p) {
        return 0;
    }
    const auto index = static_cast<int>(random_.Range(r * count, p * count));
    return std::min(index, count - 1);
}

void AISolver::PrepareMoveToPlay(const AIMove& move) {
    nothingToDoCount_ = 0;
    playMove_ = true;
    const std::size_t first = movesToPlay_.size();
    movesToPlay_.push_back(move);
    for (int parent = move.parent; parent >= 0 && parent < PoolSize();
         parent = nodes_[parent].parent) {
        movesToPlay_.push_back(ToMove(parent));
    }
    std::reverse(movesToPlay_.begin() + static_cast<std::ptrdiff_t>(first), movesToPlay_.end());
}

void AISolver::PlayMoveOfPool(int index) {
    PrepareMoveToPlay(ToMove(index));
    // A move of the last level was scored without keeping its snapshot: it is played again.
    const GridSnapshot* before = &root_;
    for (AIMove& step : movesToPlay_) {
        if (!step.gridAfterMove) {
            GridSnapshot& grid = step.gridAfterMove.emplace(*before);
            ApplyMove(grid, step.x, step.y, step.direction);
            ClearCombos(grid, heuristic_.WeightMove(step, grid.width, grid.height, step.depthLevel)
                                  .BlocksInCombo());
        }
        before = &*step.gridAfterMove;
    }
}

// Higher weight first, then lower depth, then the earlier list position: no two are equal.
bool AISolver::Rank::operator<(const Rank& other) const {
    if (weight != other.weight) {
        return weight > other.weight;
    }
    if (depthLevel != other.depthLevel) {
        return depthLevel < other.depthLevel;
    }
    return listPosition < other.listPosition;
}

AIMove AISolver::ToMove(int index) const {
    const Node& node = nodes_[index];
    AIMove move(node.x, node.y, node.direction, node.parent);
    move.weight = node.weight;
    move.comboCount = node.comboCount;
    move.depthLevel = node.depthLevel;
    if (node.grid >= 0) {
        move.gridAfterMove = grids_[node.grid];
    }
    return move;
}

std::vector<AIMove> AISolver::GetWeightedMoves(int level, const GridSnapshot& g, int minX, int maxX,
                                               int parent) {
    const int first = PoolSize();
    ScoreMoves(level, g, minX, maxX, parent, true);
    std::vector<AIMove> moves;
    for (int index = first; index < PoolSize(); ++index) {
        moves.push_back(ToMove(index));
    }
    return moves;
}

int AISolver::ScoreMoves(int level, const GridSnapshot& g, int minX, int maxX, int parent,
                         bool keepGrids) {
    Generate(level, g, minX, maxX, parent);
    const int count = candidateCount_;
    if (count == 0) {
        return 0;
    }
    // g may be a snapshot of the pool, which must not move while it is read: it grows first.
    const GridSnapshot* source = &g;
    if (keepGrids && grids_.size() + count > grids_.capacity()) {
        source_ = g;
        source = &source_;
        grids_.reserve(std::max(2 * grids_.capacity(), grids_.size() + count));
    }
    const int parentWeight = parent == AIMove::NO_PARENT ? 0 : nodes_[parent].weight;
    const int parentComboCount = parent == AIMove::NO_PARENT ? 0 : nodes_[parent].comboCount;

    // Every move is scored from the lines it changed. The snapshot of a deeper level differs from
    // the first level's in a few columns only, so its scan is made from that one's, and most of
    // them come from a swap that left every line's scan as it was.
    const AIHeuristic::BoardScan* sourceScan = &baseScan_;
    if (level == 0 || source->width != base_.width || source->height != base_.height) {
        base_ = *source;
        heuristic_.ScanBoard(base_, base_.width, base_.height, baseScan_);
        ++baseScans_;
    } else if (parent == AIMove::NO_PARENT || nodes_[parent].scanOf != baseScans_) {
        heuristic_.ScanBoardFrom(base_, baseScan_, *source, sourceScan_);
        sourceScan = &sourceScan_;
    }
    // Where no block hangs over a hole a swap moves nothing else, or only what rests on it.
    std::uint32_t settled = 0;
    for (int x = std::max(minX, 0); x <= std::min(maxX, source->width - 1); ++x) {
        settled |= static_cast<std::uint32_t>(Settled(*source, x)) << x;
    }
    bool played = false;  // whether played_ holds a copy of the source
    for (const Candidate& candidate : Candidates()) {
        AIMove move(candidate.x, candidate.y, candidate.direction, parent);
        move.depthLevel = level;
        const int left = std::min(move.x, move.x + move.direction);
        // 1 and 2. Most swaps leave every line's runs as they were, which is told from the lines
        // around them. The others are played, on the move's own snapshot or on the scratch copy,
        // where they change these two columns only, and scored from the lines they changed.
        GridSnapshot* grid = keepGrids ? &grids_.emplace_back(*source) : nullptr;
        WeightData d;
        const bool unchanged = ((settled >> left) & 3u) == 3u &&
                               heuristic_.WeightSwapFrom(*source, *sourceScan, left, move.y, move,
                                                         level, keepGrids, d);
        if (grid != nullptr) {
            ApplyMove(*grid, move.x, move.y, move.direction);
        }
        if (!unchanged) {
            GridSnapshot* after = grid;
            if (after == nullptr) {
                if (!played) {
                    CopyInUse(*source, played_);
                    played = true;
                }
                after = &played_;
                ApplyMove(played_, move.x, move.y, move.direction);
            }
            d = heuristic_.WeightMoveFrom(*source, *sourceScan, *after, 3u << left, move, level,
                                          keepGrids);
            if (after == &played_) {
                std::memcpy(played_.Column(left), source->Column(left),
                            2 * GridSnapshot::COLUMN_STRIDE);
            }
        }
        // 3. Two blocks exchanged without a combo, on a board scanned like the first level's:
        // the snapshot scans like it too.
        const bool sameScan = unchanged && d.combosCount == 0 && sourceScan == &baseScan_ &&
                              source->At(left, move.y) != GridSnapshot::EMPTY &&
                              source->At(left + 1, move.y) != GridSnapshot::EMPTY;
        nodes_.push_back({move.x, move.y, move.direction, level, d.total + parentWeight,
                          d.combosCount + parentComboCount, parent,
                          grid != nullptr ? static_cast<int>(grids_.size()) - 1 : -1,
                          grid != nullptr && sameScan ? baseScans_ : -1});
        // 4. RemoveCombos, on the move's own snapshot.
        if (grid != nullptr) {
            ClearCombos(*grid, d.BlocksInCombo());
        }
    }
    return count;
}

std::optional<int> AISolver::MovesLimit(int level) const {
    if (level >= 0 && level < static_cast<int>(settings_.movesLimits.size())) {
        return settings_.movesLimits[level];
    }
    return std::nullopt;
}

std::vector<AIMove> AISolver::GetMoves(int level, const GridSnapshot& g, int minX, int maxX,
                                       int parent) {
    Generate(level, g, minX, maxX, parent);
    std::vector<AIMove> moves;
    for (const Candidate& candidate : Candidates()) {
        moves.emplace_back(candidate.x, candidate.y, candidate.direction, parent);
    }
    return moves;
}

void AISolver::Generate(int level, const GridSnapshot& g, int minX, int maxX, int parent) {
    candidateCount_ = 0;
    const std::optional<int> limit = MovesLimit(level);
    const int firstColumn = std::max(minX + 1, 0);
    const int lastColumn = std::min(maxX - 1, g.width - 1);
    // A deeper swap never undoes or repeats its parent's.
    const Node* from = parent == AIMove::NO_PARENT ? nullptr : &nodes_[parent];
    const bool left = from == nullptr || from->direction != -1;
    const bool right = from == nullptr || from->direction != +1;
    // Every candidate is written and kept only when it qualifies: the cells are too random for
    // a branch to guess. A cell gives at most two, which the capacity allows for.
    const auto add = [&](int x, int y, int direction) {
        const int value = g.At(x, y);
        const int other = g.At(x + direction, y);  // both cells lie on the board
        // As integers, so that the tests combine without a branch.
        const int qualifies =
            static_cast<int>(from == nullptr || (y != from->y && from->x != x + direction)) &
            static_cast<int>(IsSwappable(value)) & static_cast<int>(IsSwappable(other)) &
            static_cast<int>(value != GridSnapshot::EMPTY || other != GridSnapshot::EMPTY);
        candidates_[candidateCount_] = {x, y, direction};
        candidateCount_ += qualifies;
    };
    bool full = false;
    for (int j = firstColumn; j <= lastColumn && !full; ++j) {
        // Only the first column of the range moves left, so each pair comes once.
        const bool moveLeft = left && j == minX + 1 && j > 0;
        const bool moveRight = right && j < g.width - 1;
        for (int l = 0; l < g.height && !full; ++l) {
            if (moveLeft) {
                add(j, l, -1);
            }
            if (moveRight) {
                add(j, l, +1);
            }
            full = level >= 1 && limit && candidateCount_ > *limit;
        }
    }
    if (level == 0 && limit && *limit >= 1) {
        KeepRandomCandidates(*limit);
    }
}

// Keeps `limit` candidates chosen at random: the list is ordered by a fresh random key per move.
void AISolver::KeepRandomCandidates(int limit) {
    shuffleKeys_.clear();
    for (int i = 0; i < candidateCount_; ++i) {
        shuffleKeys_.emplace_back(random_.Value(), i);
    }
    std::sort(shuffleKeys_.begin(), shuffleKeys_.end());  // equal keys keep list order
    kept_.clear();
    const int count = std::min(limit, candidateCount_);
    for (int i = 0; i < count; ++i) {
        kept_.push_back(candidates_[shuffleKeys_[i].second]);
    }
    std::copy(kept_.begin(), kept_.end(), candidates_.begin());
    candidateCount_ = count;
}

GridSnapshot AISolver::GetGridWithMove(const GridSnapshot& g, const AIMove& move) {
    GridSnapshot result = g;
    ApplyMove(result, move.x, move.y, move.direction);
    return result;
}

GridSnapshot AISolver::RemoveCombos(const GridSnapshot& g,
                                    std::span<const WeightData::Cell> positions) {
    GridSnapshot result = g;
    ClearCombos(result, positions);
    return result;
}

// The scratch copy needs only the columns in use, a fraction of a snapshot's capacity.
void AISolver::CopyInUse(const GridSnapshot& from, GridSnapshot& to) {
    to.width = from.width;
    to.height = from.height;
    std::memcpy(to.Column(0), from.Column(0),
                static_cast<std::size_t>(from.width) * GridSnapshot::COLUMN_STRIDE);
}

void AISolver::ApplyMove(GridSnapshot& g, int x, int y, int direction) {
    const int otherX = x + direction;
    if (!g.Contains(x, y) || !g.Contains(otherX, y)) {
        return;
    }
    const auto value = g.Get(x, y);
    g.Set(x, y, g.Get(otherX, y));
    g.Set(otherX, y, value);
    ForceFall(g, std::min(x, otherX), std::max(x, otherX));
}

void AISolver::ClearCombos(GridSnapshot& g, std::span<const WeightData::Cell> positions) {
    if (positions.empty()) {
        return;
    }
    int minX = positions.front().x;
    int maxX = minX;
    for (const WeightData::Cell cell : positions) {
        g.Set(cell.x, cell.y, GridSnapshot::EMPTY);
        minX = std::min(minX, cell.x);
        maxX = std::max(maxX, cell.x);
    }
    // Every column that lost a cell, wherever its run came in the list.
    ForceFall(g, minX, maxX);
}

void AISolver::ForceFall(GridSnapshot& g, int pxStart, int pxMax) {
    const int last = std::min(g.width - 1, pxMax);
    for (int x = std::max(0, pxStart); x <= last; ++x) {
        std::int8_t* column = g.Column(x);
        // Cells landing ... y - 1 are empty and whatever lies below landing holds a block up,
        // so the block at y drops to landing. Nothing below the lowest empty cell moves.
        int landing = LowestEmpty(g, x);
        for (int y = landing; y < g.height; ++y) {
            const std::int8_t value = column[y];
            if (value == GridSnapshot::EMPTY) {
                continue;
            }
            if (!GridSnapshot::IsBlock(value)) {
                landing = y + 1;  // garbage and missing cells never drop
                continue;
            }
            if (landing != y) {
                column[landing] = value;
                column[y] = GridSnapshot::EMPTY;
            }
            ++landing;
        }
    }
}

}  // namespace Kel
