// A board cell address: column from the left, row from the lowest playing row (negative rows are
// the preview rows under it).
#pragma once

#include <ostream>

namespace Kel {

struct GridCell {
    int x = 0;
    int y = 0;

    constexpr bool operator==(const GridCell&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, GridCell cell) {
    return out << "(" << cell.x << ", " << cell.y << ")";
}

}  // namespace Kel
