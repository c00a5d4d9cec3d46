// Puzzle boards for the solver's tests, drawn as the board tests draw them (BoardPicture.h): one
// string per row, top row first, '.' empty, 'B' 'G' 'Y' 'P' 'V' kinds, 'X' garbage.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "board/BoardPicture.h"
#include "levels/PuzzleBoard.h"
#include "levels/PuzzleRules.h"

namespace Kel {

struct PuzzleKinds {
    PictureKinds kinds;
    std::vector<const BlockDefinition*> all{&kinds.normal[0], &kinds.normal[1], &kinds.normal[2],
                                            &kinds.normal[3], &kinds.normal[4], &kinds.garbage};

    PuzzleRules Rules() const { return PuzzleRules(all, 1); }
    PuzzleBoard Board(std::initializer_list<std::string_view> rows, int seed = 1) {
        return PuzzleBoard::Read(*MakeGrid(kinds, rows, {.previewLines = 0, .seed = seed}));
    }
};

}  // namespace Kel
