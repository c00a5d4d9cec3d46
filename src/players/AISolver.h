// The computer player's move search. From a snapshot of its board it simulates candidate swaps
// (swap, gravity, combo removal), scores them, extends the best-looking ones a swap deeper and
// picks one plan to play, or decides to speed its stack up. Pure arithmetic on small arrays: no
// timing, no cursor, no engine.
#pragma once

#include <array>
#include <cstdint>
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

    // Makes room for every decision on a board of this size, so that none allocates (a search
    // larger than MAX_RESERVED_NODES moves still takes room as it grows).
    void Reserve(int width, int height);
    static constexpr std::size_t MAX_RESERVED_NODES = 1 << 13;

    // One decision on a board, given by its snapshot and its GetNonEmptyTopLineY(); canRise:
    // the board's stack can be raised (a board that does not scroll searches even when low).
    // Afterwards read PlayMove(), SpeedUp() and Moves().
    void Work(const GridSnapshot& snapshot, int nonEmptyTopLineY, bool canRise = true);
    // One decision on the board itself: the search reads nothing else of it.
    void Work(const Grid& grid, bool canRise = true) {
        Work(grid.ToIntArray(), grid.GetNonEmptyTopLineY(), canRise);
    }

    bool PlayMove() const { return playMove_; }
    bool SpeedUp() const { return speedUp_; }
    // The plan, root move first.
    std::vector<AIMove>& Moves() { return movesToPlay_; }
    int NothingToDoCount() const { return nothingToDoCount_; }

    // Scores the candidates of GetMoves and adds them to the move pool, where the first of them
    // gets index PoolSize() - result.size().
    std::vector<AIMove> GetWeightedMoves(int level, const GridSnapshot& g, int minX, int maxX,
                                         int parent);
    // Unscored candidates of the columns minX + 1 ... maxX - 1; parent is a pool index or
    // AIMove::NO_PARENT.
    std::vector<AIMove> GetMoves(int level, const GridSnapshot& g, int minX, int maxX, int parent);
    static GridSnapshot GetGridWithMove(const GridSnapshot& g, const AIMove& move);
    static GridSnapshot RemoveCombos(const GridSnapshot& g,
                                     std::span<const WeightData::Cell> positions);
    // Gravity on the columns pxStart ... pxMax (clipped to the board), in place.
    static void ForceFall(GridSnapshot& g, int pxStart, int pxMax);
    // Makes the plan: the path from the root to this move.
    void PrepareMoveToPlay(const AIMove& move);

    int PoolSize() const { return static_cast<int>(nodes_.size()); }

private:
    struct Candidate {
        int x;
        int y;
        int direction;
    };
    // A move of the pool: an AIMove whose snapshot, when it keeps one, lives in grids_. Small,
    // so that the search walks a compact list.
    struct Node {
        int x;
        int y;
        int direction;
        int depthLevel;
        int weight;
        int comboCount;
        int parent;
        int grid;    // index in grids_, or -1
        int scanOf;  // the first level's scan its snapshot shares, numbered as baseScans_ counts
                     // them, or -1 when its scan differs (or it keeps no snapshot)
    };

    // Makes the candidates of GetMoves the Candidates().
    void Generate(int level, const GridSnapshot& g, int minX, int maxX, int parent);
    std::span<const Candidate> Candidates() const {
        return {candidates_.data(), static_cast<std::size_t>(candidateCount_)};
    }
    // GetWeightedMoves into the pool, keeping each move's snapshot only when keepGrids is set.
    // Returns how many moves it added.
    int ScoreMoves(int level, const GridSnapshot& g, int minX, int maxX, int parent,
                   bool keepGrids);
    // The pool's move `index`, with its snapshot when it keeps one.
    AIMove ToMove(int index) const;
    // PrepareMoveToPlay for the pool's move `index`, every move of the plan with its snapshot.
    void PlayMoveOfPool(int index);
    // A ranked move of the final list, ordered as step 5 sorts the list.
    struct Rank {
        int weight;
        int depthLevel;
        int listPosition;
        bool operator<(const Rank& other) const;
    };
    // GetGridWithMove and RemoveCombos without the copy, for the search's own snapshots.
    static void ApplyMove(GridSnapshot& g, int x, int y, int direction);
    static void ClearCombos(GridSnapshot& g, std::span<const WeightData::Cell> positions);
    // The size and the cells of the columns in use; the other cells of `to` keep what they held.
    static void CopyInUse(const GridSnapshot& from, GridSnapshot& to);
    std::optional<int> MovesLimit(int level) const;
    void KeepRandomCandidates(int limit);
    int PickIndex(int count);

    AISettings settings_;
    AIHeuristic heuristic_;
    Random& random_;
    std::vector<AIMove> movesToPlay_;
    int nothingToDoCount_ = 0;
    bool playMove_ = false;
    bool speedUp_ = false;

    // Reused from one decision to the next, so the search allocates only while they first grow.
    std::vector<Node> nodes_;          // every scored move of this decision
    std::vector<GridSnapshot> grids_;  // the snapshots of the moves searched further
    // Generate's result: every cell of the board may give two.
    std::array<Candidate, 2 * GridSnapshot::MAX_WIDTH * GridSnapshot::MAX_HEIGHT> candidates_;
    int candidateCount_ = 0;
    std::vector<Candidate> kept_;
    std::vector<std::pair<float, int>> shuffleKeys_;
    std::vector<int> current_;  // the search frontier, as pool indices
    std::vector<int> next_;
    std::vector<Rank> ranks_;
    int baseScans_ = 0;                  // how many first-level scans were made, to number them
    GridSnapshot root_;                  // the snapshot of this decision
    GridSnapshot base_;                  // the first level's snapshot
    AIHeuristic::BoardScan baseScan_;    // its scan
    AIHeuristic::BoardScan sourceScan_;  // the scan of a deeper level's snapshot
    GridSnapshot source_;                // ScoreMoves' copy of its snapshot, while the pool grows
    GridSnapshot played_;                // a copy of it, where each move is played and undone
};

}  // namespace Kel
