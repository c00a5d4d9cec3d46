// A puzzle's board at rest, as the puzzle solver searches it: the kind of every cell of the field,
// where garbage pieces join, and the board's seeded generator, which gives broken garbage its
// kinds. Small and copyable; the rules that move it from one rest to the next are PuzzleRules'.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "board/BlockDefinition.h"
#include "board/GameRandom.h"
#include "board/Grid.h"
#include "board/GridSettings.h"

namespace Kel {

// A swap as scenarios write it: the cell (x from the left, y from the bottom row) whose block
// trades places with its neighbour in direction -1 (left) or 1 (right).
struct PuzzleSwap {
    int x = 0;
    int y = 0;
    int direction = 1;

    bool operator==(const PuzzleSwap&) const = default;
    // "[x, y, d]".
    std::string ToString() const;
};

class PuzzleBoard {
public:
    static constexpr int MAX_CELLS = GridSettings::MAX_WIDTH * GridSettings::MAX_HEIGHT;

    PuzzleBoard() : random_(0) {}
    // An empty field; random: the board's generator as the match seeds it.
    PuzzleBoard(int width, int height, GameRandom random);
    // The field of a board (rows 0 up), with its generator.
    static PuzzleBoard Read(Grid& grid);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Contains(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }
    // The kind's id, 0 for an empty cell. (x, y) must lie on the board.
    std::int8_t KindAt(int x, int y) const { return kinds_[Index(x, y)]; }
    bool IsEmpty(int x, int y) const { return KindAt(x, y) == 0; }
    bool IsGarbage(int x, int y) const { return (flags_[Index(x, y)] & GARBAGE) != 0; }
    // A garbage cell of the same piece as the cell on its left.
    bool JoinsLeft(int x, int y) const { return (flags_[Index(x, y)] & JOINS_LEFT) != 0; }
    // A kind (none: empty) for the cell; a garbage cell joins a garbage cell on its left when
    // joinLeft is set.
    void Set(int x, int y, const BlockDefinition* kind, bool joinLeft = false);
    const GameRandom& Generator() const { return random_; }

    bool IsCleared() const;
    int GarbageCells() const;
    // Every block stands on the floor or on something, and every garbage piece on something
    // under at least one of its cells: nothing would fall.
    bool IsAtRest() const;
    // Lets every block and garbage piece fall as far as it can, pieces as one body.
    void Fall();
    // Some run of three or more equal blocks in a row or a column: on a board at rest, what the
    // next combo search removes.
    bool HasRun() const;
    // No combo can come any more (as a puzzle is lost): blocks are left and either fewer than
    // three of them, or fewer than three of every kind, garbage kinds counted like the others.
    bool IsStuck() const;

    // A lower bound on the swaps that clear the board: 0 when it is clear, else at least 1. Without
    // garbage (whose blocks nobody can foresee) each kind's blocks must come together in runs,
    // and only swaps move blocks sideways, one column each, two blocks at most per swap; NEVER
    // when some kind has one or two blocks.
    static constexpr int NEVER = 1 << 20;
    int FewestSwapsToClear() const;

    // The cells and the garbage links (the generator is left out: on one puzzle it follows from
    // how many garbage cells were broken, which the cells tell).
    std::uint64_t Hash() const;
    bool SameCells(const PuzzleBoard& other) const;

    // A picture: one line per row from the top, '.' empty, a kind's id as one character (1 to 9,
    // then letters), '#' garbage, '=' garbage joined to its left neighbour.
    std::string ToString() const;

private:
    static constexpr std::uint8_t GARBAGE = 1;
    static constexpr std::uint8_t JOINS_LEFT = 2;

    int Index(int x, int y) const { return y * width_ + x; }

    int width_ = 0;
    int height_ = 0;
    std::array<std::int8_t, MAX_CELLS> kinds_{};
    std::array<std::uint8_t, MAX_CELLS> flags_{};
    GameRandom random_;
};

}  // namespace Kel
