// How far a board's playing field is from empty, as a puzzle is judged every frame: 0 when no block
// is left; negative when no combo can come any more, with nothing being removed (-1: fewer than
// three blocks left; -2: fewer than three of every kind, garbage kinds counted like the others);
// positive otherwise, while blocks are still being removed or some kind has three.
#pragma once

#include "board/Grid.h"

namespace Kel {

int GridEmptiness(const Grid& grid);

}  // namespace Kel
