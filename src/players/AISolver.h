// The computer player's move search. From a snapshot of its board it simulates candidate swaps
// (swap, gravity, combo removal), scores them, extends the best-looking ones a swap deeper and
// picks one plan to play, or decides to speed its stack up. Pure arithmetic on small arrays: no
// timing, no cursor, no engine.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "board/Grid.h"
#include "board/GridSnapshot.h"
#include "players/AIHeuristic.h"
#include "players/AIMove.h"
#include "players/AISettings.h"
#include "players/WeightData.h"
#include "support/Random.h"

namespace Kel {

class AISolver {
public:
    // random: where the picks and the level-0 shuffle draw from.
    explicit AISolver(const AISettings& settings, Random& random = Random::Global());

    // One decision on a board, given by its snapshot and its GetNonEmptyTopLineY(). Afterwards
    // read PlayMove(), SpeedUp() and Moves().
    void Work(const GridSnapshot& snapshot, int nonEmptyTopLineY);
    // One decision on the board itself: the search reads nothing else of it.
    void Work(const Grid& grid) { Work(grid.ToIntArray(), grid.GetNonEmptyTopLineY()); }

    bool PlayMove() const { return playMove_; }
    bool SpeedUp() const { return speedUp_; }
    // The plan, root move first.
    std::deque<AIMove>& Moves() { return movesToPlay_; }
    int NothingToDoCount() const { return nothingToDoCount_; }

    // Scores the candidates of GetMoves and adds them to the move pool, where the first of them
    // gets index PoolSize() - result.size(). The result is valid until the pool grows again.
    std::span<const AIMove> GetWeightedMoves(int level, const GridSnapshot& g, int minX, int maxX,
                                             int parent);
    // Unscored candidates of the columns minX + 1 ... maxX - 1; parent is a pool index or
    // AIMove::NO_PARENT. The result is valid until the next call.
    std::span<const AIMove> GetMoves(int level, const GridSnapshot& g, int minX, int maxX,
                                     int parent);
    static GridSnapshot GetGridWithMove(const GridSnapshot& g, const AIMove& move);
    static GridSnapshot RemoveCombos(const GridSnapshot& g,
                                     std::span<const WeightData::Cell> positions);
    // Gravity on the columns pxStart ... pxMax (clipped to the board), in place.
    static void ForceFall(GridSnapshot& g, int pxStart, int pxMax);
    void PrepareMoveToPlay(const AIMove& move);
    std::vector<AIMove> GetPathFromChildren(const AIMove& move) const;

    int PoolSize() const { return static_cast<int>(moves_.size()); }

private:
    // GetWeightedMoves, keeping each move's snapshot only when keepGrids is set.
    std::span<const AIMove> ScoreMoves(int level, const GridSnapshot& g, int minX, int maxX,
                                       int parent, bool keepGrids);
    // A key per ranked move that orders as step 5 sorts: the weight, the depth (below 256) and the
    // list position (below 2^24, in the low bits).
    static constexpr std::uint64_t LIST_POSITION_MASK = (1u << 24) - 1;
    static std::uint64_t RankKey(const AIMove& move, int listPosition);
    // GetGridWithMove and RemoveCombos without the copy, for the search's own snapshots.
    static void ApplyMove(GridSnapshot& g, const AIMove& move);
    static void ClearCombos(GridSnapshot& g, std::span<const WeightData::Cell> positions);
    std::optional<int> MovesLimit(int level) const;
    void AddCandidate(const GridSnapshot& g, int x, int y, int direction, int parent);
    void KeepRandomCandidates(int limit);
    int PickIndex(int count);

    AISettings settings_;
    AIHeuristic heuristic_;
    Random& random_;
    std::deque<AIMove> movesToPlay_;
    int nothingToDoCount_ = 0;
    bool playMove_ = false;
    bool speedUp_ = false;

    // Reused from one decision to the next, so the search allocates only while they first grow.
    std::vector<AIMove> moves_;  // every scored move of this decision; parents are indices
    // For each move of the pool, the first level's scan its snapshot shares, numbered as
    // baseScans_ counts them, or -1 when its own scan differs (or it keeps no snapshot).
    std::vector<int> scanOf_;
    int baseScans_ = 0;
    std::vector<AIMove> candidates_;  // GetMoves' result
    std::vector<AIMove> kept_;
    std::vector<std::pair<float, int>> shuffleKeys_;
    std::vector<int> current_;  // the search frontier, as pool indices
    std::vector<int> next_;
    std::vector<std::uint64_t> rankKeys_;
    GridSnapshot root_;                  // the snapshot of this decision
    GridSnapshot base_;                  // the first level's snapshot
    AIHeuristic::BoardScan baseScan_;    // its scan
    AIHeuristic::BoardScan sourceScan_;  // the scan of a deeper level's snapshot
    GridSnapshot source_;                // the snapshot ScoreMoves works on
    GridSnapshot played_;                // its copy, where each move is played and undone
};

}  // namespace Kel
