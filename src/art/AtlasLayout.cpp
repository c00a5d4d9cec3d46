// Atlas page layout.
#include "art/AtlasLayout.h"

#include <algorithm>

namespace Kel {

// Fills each page row by row, keeping only a count of used cells per page, from which both cell
// positions and final page sizes are worked out. A cell takes its size plus a border on both
// sides: 64-pixel cells on a 1024-pixel page give 1024 / 66 = 15 columns.
AtlasLayout::AtlasLayout(int cellSize, int pageSize)
    : cellSize_(cellSize),
      columns_(std::max(1, pageSize / (cellSize + 2 * BORDER))),
      rowsPerPage_(std::max(1, pageSize / (cellSize + 2 * BORDER))) {}

std::vector<AtlasLayout::Slot> AtlasLayout::PlaceGroup(int count) {
    const int capacity = columns_ * rowsPerPage_;
    // Only the last page is tried; room left on earlier ones stays unused.
    if (used_.empty() || used_.back() + count > capacity) {
        used_.push_back(0);
    }
    const int page = static_cast<int>(used_.size()) - 1;
    const int step = cellSize_ + 2 * BORDER;
    std::vector<Slot> slots;
    slots.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        const int index = used_.back()++;
        slots.push_back({page,
                         {(index % columns_) * step + BORDER, (index / columns_) * step + BORDER,
                          cellSize_, cellSize_}});
    }
    return slots;
}

std::vector<Engine::PixelSize> AtlasLayout::PageSizes() const {
    const int step = cellSize_ + 2 * BORDER;
    std::vector<Engine::PixelSize> sizes;
    for (const int cells : used_) {
        // Rounds up to whole rows: 20 cells in 15 columns take 34 / 15 = 2 rows.
        const int rows = (cells + columns_ - 1) / columns_;
        sizes.push_back({std::min(cells, columns_) * step, rows * step});
    }
    return sizes;
}

}  // namespace Kel
