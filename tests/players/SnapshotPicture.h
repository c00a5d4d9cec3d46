// Board snapshots for the computer player's tests, drawn as text: one string per row, top row
// first, one character per cell: '.' empty, '1'..'9' a block kind, 'X' garbage, '-' no cell.
#pragma once

#include <string>
#include <vector>

#include "board/GridSnapshot.h"

namespace Kel {

inline GridSnapshot Picture(const std::vector<std::string>& rows) {
    const int height = static_cast<int>(rows.size());
    const int width = height > 0 ? static_cast<int>(rows.front().size()) : 0;
    GridSnapshot g(width, height);
    int y = height - 1;
    for (const std::string& row : rows) {
        for (int x = 0; x < width && x < static_cast<int>(row.size()); ++x) {
            const char c = row[x];
            std::int8_t code = GridSnapshot::EMPTY;
            if (c == 'X') {
                code = GridSnapshot::GARBAGE;
            } else if (c == '-') {
                code = GridSnapshot::NO_CELL;
            } else if (c >= '1' && c <= '9') {
                code = static_cast<std::int8_t>(c - '0');
            }
            g.Set(x, y, code);
        }
        --y;
    }
    return g;
}

// The picture of a snapshot, in the same notation, for failure messages and comparisons.
inline std::string Draw(const GridSnapshot& g) {
    std::string text;
    for (int y = g.height - 1; y >= 0; --y) {
        for (int x = 0; x < g.width; ++x) {
            const int code = g.Get(x, y);
            text += code == GridSnapshot::GARBAGE   ? 'X'
                    : code == GridSnapshot::NO_CELL ? '-'
                    : code == GridSnapshot::EMPTY   ? '.'
                                                    : static_cast<char>('0' + code);
        }
        text += '\n';
    }
    return text;
}

}  // namespace Kel
