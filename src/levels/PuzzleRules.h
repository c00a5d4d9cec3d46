// Plays one swap of a puzzle on a board at rest and lets the board come to rest again, with the
// game's own rules: the board itself (Grid) runs tick by tick as a match's driver runs it, with
// its blocks paced as their views pace them (slide and fall speeds, the removal and conversion
// timelines). Only a swap that lines up no run, neither where it leaves the blocks nor where they
// fall, is worked out without the board: nothing but the fall can happen then. Each run also
// counts its combos as a match's driver counts them, for the targets of a challenge.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "board/BlockDefinition.h"
#include "board/Grid.h"
#include "board/IBlockFactory.h"
#include "levels/PuzzleBoard.h"
#include "support/Random.h"

namespace Kel {

// The combos a swap made until the board came to rest, by the counters a level's objective reads:
// every combo, those of exactly four and five blocks, those of six or more, and the chain links.
struct ComboTally {
    int combos = 0;
    int combos4 = 0;
    int combos5 = 0;
    int combosL = 0;
    int chains = 0;

    ComboTally& operator+=(const ComboTally& other);
    bool operator==(const ComboTally&) const = default;
    // "combos=c 4=n 5=n L=n chains=n".
    std::string ToString() const;
};

class PuzzleRules {
public:
    // A board at rest comes to rest again well within this (a minute of chains).
    static constexpr int MAX_SETTLE_TICKS = 60 * 60;

    enum class Result {
        // No such swap (off the board, garbage, a cell that cannot move), or a board that did not
        // come to rest within MAX_SETTLE_TICKS.
        Refused,
        Settled,  // the board came to rest with blocks left and combos still possible
        Cleared,  // every block is gone: the puzzle is won
        Lost,     // at some tick no combo could come any more: the puzzle is lost
        // Play only: a kind was left with one or two blocks and no garbage is left to break into
        // more, so the board can never be cleared; it was not played to its rest.
        Hopeless,
    };
    struct Outcome {
        Result result = Result::Refused;
        PuzzleBoard board;
        // Ticks from the swap until the board came to rest, was cleared or was lost.
        int ticks = 0;
        // A chain is counted when the board has stayed frozen since the combo before, as when
        // the player waits for the board to come to rest and thaw before each swap.
        ComboTally tally;
    };

    // kinds: every kind the puzzle's boards may hold or deal, in the block bank's catalogue
    // order, with unique ids. level: the board's speed level (which kinds broken garbage takes).
    PuzzleRules(std::span<const BlockDefinition* const> kinds, int level);

    // The field of a board built from a level's layout (the cells of rows 0 up, in the order a
    // board takes them), with the board's generator for that seed.
    PuzzleBoard Lay(int width, int height, const Grid::Layout& layout, std::int32_t seed);
    // A puzzle's start: its layout as the level lays it out, from the board's first update until
    // it rests (ready runs are removed and blocks over holes fall, as at a match's start).
    Outcome Settle(const PuzzleBoard& start);
    // A swap on a board at rest, always through the board, so that the ticks are exact.
    Outcome Simulate(const PuzzleBoard& from, PuzzleSwap swap);
    // The same result, or (when stopWhenHopeless) Hopeless as soon as the board can never be
    // cleared; worked out without the board (ticks 0) when the swap makes no combo.
    Outcome Play(const PuzzleBoard& from, PuzzleSwap swap, bool stopWhenHopeless = true);

    // The kind with this id, or none.
    const BlockDefinition* Kind(std::int8_t id) const {
        return byId_[static_cast<std::uint8_t>(id)];
    }
    // How many swaps ran on the board so far.
    std::int64_t Simulations() const { return simulations_; }

private:
    Outcome Run(const PuzzleBoard& from, const PuzzleSwap* swap, bool stopWhenHopeless);

    class Kinds : public IBlockFactory {
    public:
        std::vector<const BlockDefinition*> all;
        std::vector<const BlockDefinition*> allowed;  // scratch
        Random global{1};

        std::vector<const BlockDefinition*> GetNormalBlocks(int level, int width) override;
        std::vector<const GarbageBlockDefinition*> GetGarbages(int level) override;
        const BlockDefinition* GetRandomNormal(
            int level, int width, GameRandom* gameRandom,
            std::span<const BlockDefinition* const> excluded) override;
        const GarbageBlockDefinition* GetRandomGarbage(int level) override;
    };

    Kinds kinds_;
    std::array<const BlockDefinition*, 256> byId_{};
    int level_;
    std::int64_t simulations_ = 0;
};

}  // namespace Kel
