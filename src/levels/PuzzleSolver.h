// Finds a shortest list of swaps that clears a puzzle's board within a number of moves, each swap
// played once the board has come to rest after the one before. Iterative deepening over the
// swaps of the board, each played with the game's rules (PuzzleRules); pruned by the boards already
// searched at least as deep (by the hash of the board at rest), by swaps that change nothing (two
// empty cells, two equal blocks), and by boards that cannot be cleared in the moves left (lost, or
// needing more swaps than are left: PuzzleBoard::FewestSwapsToClear).
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "levels/PuzzleBoard.h"
#include "levels/PuzzleRules.h"

namespace Kel {

class PuzzleSolver {
public:
    explicit PuzzleSolver(PuzzleRules& rules) : rules_(rules) {}

    // A shortest solution from a board at rest (a puzzle's start after PuzzleRules::Settle): no
    // swaps for a cleared board, none when no solution takes maxMoves swaps or fewer.
    std::optional<std::vector<PuzzleSwap>> Solve(const PuzzleBoard& start, int maxMoves);

    // The swaps worth trying on a board at rest, each pair of cells once, named from the block
    // that moves into an empty cell when one of the two is empty.
    static std::vector<PuzzleSwap> Candidates(const PuzzleBoard& board);

    // Figures of the last Solve.
    std::int64_t PlayedSwaps() const { return played_; }
    std::size_t SearchedBoards() const { return searched_.size(); }

private:
    bool Search(const PuzzleBoard& board, int remaining);

    PuzzleRules& rules_;
    // Board hash -> the most moves it was searched with, without a solution.
    std::unordered_map<std::uint64_t, int> searched_;
    std::vector<PuzzleSwap> path_;
    std::int64_t played_ = 0;
};

}  // namespace Kel
