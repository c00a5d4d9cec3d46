// The board's only source of block kinds (the block bank implements it). PickNormal is the shared
// rule for a random normal kind, so every factory deals alike.
#pragma once

#include <span>
#include <vector>

#include "board/BlockDefinition.h"
#include "board/GameRandom.h"
#include "board/GarbageBlockDefinition.h"
#include "support/Random.h"

namespace Kel {

class IBlockFactory {
public:
    virtual ~IBlockFactory() = default;

    // Normal kinds with minLevel <= level and (width <= 0 or minWidth <= width), in order.
    virtual std::vector<const BlockDefinition*> GetNormalBlocks(int level, int width) = 0;
    // Garbage kinds with minLevel <= level.
    virtual std::vector<const GarbageBlockDefinition*> GetGarbages(int level) = 0;
    // An allowed normal kind that is not in excluded, drawn from gameRandom, or from the global
    // generator when gameRandom is none; none when nothing is left.
    virtual const BlockDefinition* GetRandomNormal(
        int level, int width, GameRandom* gameRandom,
        std::span<const BlockDefinition* const> excluded) = 0;
    // A garbage kind drawn uniformly with the global generator; none when there is none.
    virtual const GarbageBlockDefinition* GetRandomGarbage(int level) = 0;

    // The GetRandomNormal rule over a list of allowed kinds. Allocates nothing.
    static const BlockDefinition* PickNormal(std::span<const BlockDefinition* const> allowed,
                                             std::span<const BlockDefinition* const> excluded,
                                             GameRandom* gameRandom, Random& globalRandom);
};

}  // namespace Kel
