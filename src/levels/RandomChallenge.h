// The generated levels of the random challenge mode: for a difficulty from 0 to 10, a board that
// does not rise, filled with blocks of which no two equal ones touch, and combo targets budgeted
// from the colours the layout holds, within a time limit.
#pragma once

#include <string>

#include <cstdint>
#include <span>
#include <vector>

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

    // A challenge as the game deals it: the level of `seed`, or, when its targets are proven out
    // of reach (Check), that of the next seed, and so on, for at most MAX_DRAWS seeds. `kinds`:
    // every kind the bank holds, in its catalogue order. `drawn`, when given, gets the seed of the
    // level returned.
    static constexpr int MAX_DRAWS = 100;
    static Level Deal(int difficulty, IBlockFactory& blocks,
                      std::span<const BlockDefinition* const> kinds, const World* firstWorld,
                      std::uint64_t seed, std::uint64_t* drawn = nullptr);

    // Plays a generated level ahead for its targets (ChallengeSolver), with every kind the
    // bank holds (`kinds`, in its catalogue order) and a budget of swaps run on the board.
    static ChallengeSolver::Result Check(const Level& level,
                                         std::span<const BlockDefinition* const> kinds,
                                         std::int64_t budget = ChallengeSolver::DEFAULT_BUDGET);
};

// The random challenges of the running game: the bank its palettes come from, every kind it
// holds, and the bank's first world, which generated levels belong to.
class ChallengeDealer {
public:
    ChallengeDealer(IBlockFactory& blocks, std::span<const BlockDefinition* const> kinds,
                    const World* firstWorld)
        : blocks_(blocks), kinds_(kinds.begin(), kinds.end()), firstWorld_(firstWorld) {}

    Level Deal(int difficulty, std::uint64_t seed) const {
        return RandomChallenge::Deal(difficulty, blocks_, kinds_, firstWorld_, seed);
    }

private:
    IBlockFactory& blocks_;
    std::vector<const BlockDefinition*> kinds_;
    const World* firstWorld_;
};

}  // namespace Kel
