// One candidate swap of the computer player's search, and a node of its search tree.
#pragma once

#include <optional>
#include <string>

#include "board/GridSnapshot.h"

namespace Kel {

struct AIMove {
    // The search keeps every node in a pool owned by its AISolver, so a path links to its previous
    // swap by pool index. The index means something only to that solver, until its next decision.
    static constexpr int NO_PARENT = -1;

    int x = 0;           // column of the cell that moves
    int y = 0;           // row of that cell
    int direction = 0;   // -1 swaps with x - 1, +1 with x + 1
    int weight = 0;      // score of the whole path from the root to this move
    int comboCount = 0;  // combos found along the whole path
    // The snapshot after this move, its gravity and its combo removal; none until it is scored.
    std::optional<GridSnapshot> gridAfterMove;
    int depthLevel = 0;
    int parent = NO_PARENT;

    AIMove(int x_, int y_, int direction_, int parent_ = NO_PARENT)
        : x(x_), y(y_), direction(direction_), parent(parent_) {}

    std::string ToString() const;
    // The same swap at the same depth, whatever its score.
    bool operator==(const AIMove& other) const {
        return x == other.x && y == other.y && direction == other.direction &&
               depthLevel == other.depthLevel;
    }
};

}  // namespace Kel
