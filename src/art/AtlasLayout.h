// Places square cells on atlas pages in rows, a one-pixel clear border around each so filtering
// never bleeds a neighbour in. A group of cells (the frames of one look) always shares a page, so
// one texture draws all of it.
#pragma once

#include <vector>

#include "engine/render/Pixels.h"

namespace Kel {

class AtlasLayout {
public:
    static constexpr int BORDER = 1;

    // pageSize: the largest side of a page; it holds at least one cell.
    AtlasLayout(int cellSize, int pageSize);

    struct Slot {
        int page = 0;
        // The cell's pixels on its page.
        Engine::PixelRect rect;
    };

    // Places count cells together, on a new page when the current one lacks room; a group larger
    // than a page gets a page of its own that grows past pageSize.
    std::vector<Slot> PlaceGroup(int count);

    // The size of each page used so far, cut down to what it holds.
    std::vector<Engine::PixelSize> PageSizes() const;

private:
    int cellSize_;
    int columns_;
    int rowsPerPage_;
    // Cells placed on each page.
    std::vector<int> used_;
};

}  // namespace Kel
