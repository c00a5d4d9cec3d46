// One entry of a board's incoming garbage queue. Pieces from chains keep their width; the others
// are pooled and re-cut into standard widths.
#pragma once

#include <cstdint>
#include <ostream>

namespace Kel {

struct GarbageStored {
    std::int32_t width = 0;
    // Always 0 for garbage the driver stores.
    std::int32_t color = 0;
    bool isFromChain = false;

    constexpr bool operator==(const GarbageStored&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const GarbageStored& g) {
    return out << "{" << g.width << (g.isFromChain ? " chain" : "") << "}";
}

}  // namespace Kel
