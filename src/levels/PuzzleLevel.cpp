#include "levels/PuzzleLevel.h"

#include "match/GridScript.h"

namespace Kel {

namespace {

// A full-width piece leaves one cell of garbage behind when it breaks, at a place drawn from the
// match's global generator.
bool HasFullWidthPiece(const PuzzleBoard& board) {
    for (int y = 0; y < board.Height(); ++y) {
        bool full = board.IsGarbage(0, y);
        for (int x = 1; x < board.Width() && full; ++x) {
            full = board.JoinsLeft(x, y);
        }
        if (full) {
            return true;
        }
    }
    return false;
}

}  // namespace

PuzzleLevel PuzzleLevel::Of(const Level& level, std::span<const BlockDefinition* const> kinds) {
    const GridSettings settings = level.GetGrid(0);
    PuzzleLevel puzzle{"", PuzzleRules(kinds, settings.startLevel), PuzzleBoard(), level.maxMoves};
    if (level.type != LevelType::Puzzle) {
        puzzle.error =
            "not a puzzle level (levelType " + std::to_string(static_cast<int>(level.type)) + ")";
        return puzzle;
    }
    // The seed only gives broken garbage its kinds; without garbage any seed does.
    const std::int32_t seed = level.randomSeed ? 1 : level.seed;
    puzzle.layout = puzzle.rules.Lay(settings.width, settings.height,
                                     GridScript::ConvertLevelBlocks(settings), seed);
    if (puzzle.layout.GarbageCells() > 0 && level.randomSeed) {
        puzzle.error =
            "its garbage breaks into kinds drawn from the board's seed, which is new at every "
            "start: give the level a \"randomSeed\" above 0";
    } else if (HasFullWidthPiece(puzzle.layout)) {
        puzzle.error =
            "a garbage piece as wide as the board leaves a cell of garbage where chance puts it";
    }
    return puzzle;
}

}  // namespace Kel
