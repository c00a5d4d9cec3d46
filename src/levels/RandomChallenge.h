// The generated levels of the random challenge mode: for a difficulty from 0 to 10, a board that
// does not rise, filled with blocks of which no two equal ones touch, and combo targets budgeted
// from the colours the layout holds, within a time limit.
#pragma once

#include <string>

#include <span>

#include "board/BlockDefinition.h"
#include "levels/ChallengeSolver.h"
#include "levels/Level.h"
#include "support/Random.h"

namespace Kel {

class IBlockFactory;

class RandomChallenge {
public:
    static constexpr int MIN_DIFFICULTY = 0;
    static constexpr int MAX_DIFFICULTY = 10;

    // One colour of the layout and its blocks not yet spent on a target.
    struct GeneratorData {
        const BlockDefinition* definition = nullptr;
        int blocksCount = 0;

        int Combos() const { return blocksCount / 3; }
        int Combos4() const { return blocksCount / 4; }
        int Combos5() const { return blocksCount / 5; }
        int CombosL() const { return blocksCount / 6; }
        void SubstractCombo() { blocksCount -= 3; }
        void SubstractCombo4() { blocksCount -= 4; }
        void SubstractCombo5() { blocksCount -= 5; }
        void SubstractCombo6() { blocksCount -= 6; }
        std::string ToString() const;
    };

    // A challenge level of `difficulty` (clamped to 0 to 10) in `firstWorld`, its palette from
    // `blocks` and every choice from `random` (the engine's shared generator in the game).
    static Level Generate(int difficulty, IBlockFactory& blocks, const World* firstWorld,
                          Random& random);

    // Plays a generated level ahead for its targets (ChallengeSolver), with every kind the
    // bank holds (`kinds`, in its catalogue order) and a budget of swaps run on the board.
    static ChallengeSolver::Result Check(const Level& level,
                                         std::span<const BlockDefinition* const> kinds,
                                         std::int64_t budget = ChallengeSolver::DEFAULT_BUDGET);
};

}  // namespace Kel
