// The heuristic's result for one move: its score, its combos and the cells they would clear.
#pragma once

#include <array>
#include <span>

namespace Kel {

struct WeightData {
    // Trivial, so the scan's scratch buffers cost nothing to create.
    struct Cell {
        int x;
        int y;
        bool operator==(const Cell&) const = default;
    };

    // Cells beyond this many are not recorded (they stay on the simulated board).
    static constexpr int MAX_BLOCKS_IN_COMBO = 20;

    int total = 0;
    int combosCount = 0;
    std::array<Cell, MAX_BLOCKS_IN_COMBO> blocksInCombo;  // the first blocksInComboCount are set
    int blocksInComboCount = 0;

    // Recording order: column runs first, then row runs; a cell in two runs is listed twice.
    std::span<const Cell> BlocksInCombo() const {
        return {blocksInCombo.data(), static_cast<std::size_t>(blocksInComboCount)};
    }
    void AddBlockInCombo(Cell cell) {
        if (blocksInComboCount < MAX_BLOCKS_IN_COMBO) {
            blocksInCombo[blocksInComboCount++] = cell;
        }
    }
};

}  // namespace Kel
