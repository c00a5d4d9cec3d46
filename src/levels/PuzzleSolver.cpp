/*
 * Searches depth first for swaps that clear a board, under a move limit that grows by one each
 * pass. Solve resets the table of fruitless boards and the path, then starts Search once per
 * limit; Search takes its moves from Candidates, plays each through the rules and recurses on the
 * board that results. The table outlives a pass, while the path is complete only when Search
 * returns true.
 */
#include "levels/PuzzleSolver.h"

#include <algorithm>

namespace Kel {

std::optional<std::vector<PuzzleSwap>> PuzzleSolver::Solve(const PuzzleBoard& start, int maxMoves) {
    searched_.clear();
    path_.clear();
    played_ = 0;
    if (start.IsCleared()) {
        return std::vector<PuzzleSwap>{};
    }
    if (start.IsStuck()) {
        return std::nullopt;
    }
    // Each depth searches every shorter list again, but the boards proven fruitless with as many
    // moves are skipped, and the last depth outweighs all the others.
    for (int depth = start.FewestSwapsToClear(); depth <= maxMoves; ++depth) {
        if (Search(start, depth)) {
            return path_;
        }
    }
    return std::nullopt;
}

std::vector<PuzzleSwap> PuzzleSolver::Candidates(const PuzzleBoard& board) {
    std::vector<PuzzleSwap> swaps;
    for (int y = 0; y < board.Height(); ++y) {
        for (int x = 0; x + 1 < board.Width(); ++x) {
            if (board.IsGarbage(x, y) || board.IsGarbage(x + 1, y) ||
                board.KindAt(x, y) == board.KindAt(x + 1, y)) {
                continue;  // cannot move, or changes nothing (two empty cells, two equal blocks)
            }
            // With cell 2 empty and a block in cell 3, the swap is {3, y, -1}.
            swaps.push_back(board.IsEmpty(x, y) ? PuzzleSwap{x + 1, y, -1} : PuzzleSwap{x, y, 1});
        }
    }
    return swaps;
}

bool PuzzleSolver::Search(const PuzzleBoard& board, int remaining) {
    const std::uint64_t hash = board.Hash();
    // An entry of 3 rules out a visit with 3 moves or fewer left, but not one with 4.
    if (const auto found = searched_.find(hash);
        found != searched_.end() && found->second >= remaining) {
        return false;
    }
    for (const PuzzleSwap swap : Candidates(board)) {
        const PuzzleRules::Outcome outcome = rules_.Play(board, swap);
        ++played_;
        if (outcome.result == PuzzleRules::Result::Cleared) {
            path_.push_back(swap);
            return true;
        }
        if (outcome.result != PuzzleRules::Result::Settled ||
            outcome.board.FewestSwapsToClear() > remaining - 1) {
            continue;
        }
        path_.push_back(swap);
        if (Search(outcome.board, remaining - 1)) {
            return true;
        }
        path_.pop_back();
    }
    // Reached only when every candidate failed; a new board's entry starts at 0, and the maximum
    // keeps an entry from shrinking.
    int& depth = searched_[hash];
    depth = std::max(depth, remaining);
    return false;
}

}  // namespace Kel
