/*
 * Draws one block kind at random from an allowed list minus an excluded one, counting the
 * candidates in a first pass and walking to the drawn one in a second, so no filtered list is
 * built.
 */
#include "board/IBlockFactory.h"

#include <algorithm>

namespace Kel {

const BlockDefinition* IBlockFactory::PickNormal(std::span<const BlockDefinition* const> allowed,
                                                 std::span<const BlockDefinition* const> excluded,
                                                 GameRandom* gameRandom, Random& globalRandom) {
    const auto isCandidate = [&](const BlockDefinition* def) {
        return std::find(excluded.begin(), excluded.end(), def) == excluded.end();
    };
    const int count = static_cast<int>(std::count_if(allowed.begin(), allowed.end(), isCandidate));
    // Leaving before the draw means that neither generator advances when nothing is left.
    if (count == 0) {
        return nullptr;
    }
    int index = gameRandom != nullptr ? gameRandom->Range(0, count) : globalRandom.Range(0, count);
    for (const BlockDefinition* def : allowed) {
        // The && counts index down on candidates only: with A, B, C allowed, B excluded and index
        // 1, A lowers it to 0, B is skipped and C is returned.
        if (isCandidate(def) && index-- == 0) {
            return def;
        }
    }
    return nullptr;
}

}  // namespace Kel
