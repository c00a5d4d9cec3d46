// Plays a challenge ahead: a board that does not rise, and targets of combos of given sizes and
// of chains, with all the time in the world. It proves the targets out of reach when the blocks
// of each kind cannot hold the combos they ask for, whatever the play; otherwise it looks for a
// list of swaps that meets them, each played on the board at rest with the game's own rules
// (PuzzleRules), within a budget of swaps run on the board.
//
// The search goes from combo to combo. From a board at rest it tries, best first by what the
// targets still need (by a quick look at the runs a swap lines up and the falls after them),
// the swaps that make a combo at once, one swap that moves a block without a combo before one
// that makes a size or a chain still needed, and combos of the sizes still needed built on
// purpose (blocks of one kind carried sideways into a column or a corner). Half the budget goes
// to a beam, which keeps the lines of play nearest the targets combo after combo, the rest to a
// search depth first. Boards seen with the same counts are not searched again, and a board whose
// blocks can no longer hold what is needed is given up.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "levels/ObjectiveStats.h"
#include "levels/PuzzleBoard.h"
#include "levels/PuzzleRules.h"

namespace Kel {

class ChallengeSolver {
public:
    // Swaps run on the board that a search may take by default (a second or so): past it, few
    // more generated challenges are solved (see scripts/challenge-reachability).
    static constexpr std::int64_t DEFAULT_BUDGET = 4000;

    enum class Verdict { Reachable, Unreachable, Undecided };
    struct Result {
        Verdict verdict = Verdict::Undecided;
        // Reachable: the swaps, in order; the last one meets the targets.
        std::vector<PuzzleSwap> swaps;
        // Unreachable: why.
        std::string reason;
        // Swaps run on the board.
        std::int64_t runs = 0;
        // Undecided: the counts of the line of play that came nearest to the targets.
        ComboTally nearest;
    };

    explicit ChallengeSolver(PuzzleRules& rules) : rules_(rules) {}

    // The targets an objective sets for the counters a board's combos raise.
    static ComboTally Targets(const ObjectiveStats& stats);
    static bool Meets(const ComboTally& made, const ComboTally& targets);

    // Whether the blocks of each kind could still hold the combos needed on top of `made`: each
    // combo takes blocks of one kind, at least three, four and five for the exact sizes, five for
    // a large one (two runs of three crossing), and a chain comes after a combo of its own.
    // Garbage, which breaks into blocks of kinds nobody can foresee, leaves it open (true).
    static bool CanHold(const PuzzleBoard& board, const ComboTally& needed);

    // From a board at rest with no combo made yet.
    Result Solve(const PuzzleBoard& start, const ComboTally& targets,
                 std::int64_t budget = DEFAULT_BUDGET);

    // Replays swaps from `start` as the solver plays them: what they made, and whether every one
    // came to rest (or made the last combo) on the board.
    struct Replay {
        bool played = false;
        ComboTally made;
        PuzzleBoard board;
    };
    Replay Play(const PuzzleBoard& start, const std::vector<PuzzleSwap>& swaps);

private:
    // Swaps that make no combo, then one that does.
    struct Child {
        std::vector<PuzzleSwap> swaps;
        int priority = 0;
    };

    std::optional<PuzzleRules::Outcome> PlayChild(const PuzzleBoard& board, const Child& child);
    bool Judge(const PuzzleRules::Outcome& outcome, const ComboTally& after, bool& next);
    bool Beam(const PuzzleBoard& start, std::int64_t budget);
    bool Search(const PuzzleBoard& board, const ComboTally& made);
    std::vector<Child> Children(const PuzzleBoard& board, const ComboTally& needed) const;
    void Stacks(const PuzzleBoard& board, const ComboTally& needed,
                std::vector<Child>& children) const;
    // A cell of a combo built on purpose, and the side its block may come from along the row
    // (-1 the left, 1 the right, 0 either).
    struct Placement {
        int x = 0;
        int y = 0;
        int from = 0;
    };
    // The swaps that carry the nearest block of `kind` in the cell's row into it (none when it is
    // there already); false when the row has none on that side.
    static bool Carry(const PuzzleBoard& board, std::int8_t kind, Placement to,
                      std::vector<PuzzleSwap>& swaps);
    static ComboTally Needed(const ComboTally& made, const ComboTally& targets);

    PuzzleRules& rules_;
    ComboTally targets_;
    std::int64_t budget_ = 0;
    std::int64_t runs_ = 0;
    std::unordered_set<std::uint64_t> seen_;
    std::vector<PuzzleSwap> path_;
    ComboTally nearest_;
};

}  // namespace Kel
