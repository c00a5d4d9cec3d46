#include "levels/PuzzleLevel.h"

#include <algorithm>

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

// The combo and chain targets of an objective, on top of its baseline; none when it asks for
// anything else but a time limit.
std::optional<ComboTally> ComboTargets(const Objective& objective) {
    const ObjectiveStats& t = objective.stats;
    const ObjectiveStats& start = objective.startStats;
    if (t.score > 0 || t.timeReached > 0 || t.highestCombo > 0 || t.speedLevel > 0 ||
        t.highestChain > 0 || t.digHeight > 0) {
        return std::nullopt;
    }
    const auto target = [](std::int32_t count, std::int32_t baseline) {
        return count > 0 ? count + std::max(0, baseline) : 0;
    };
    return ComboTally{
        target(t.totalCombos, start.totalCombos), target(t.total4Combos, start.total4Combos),
        target(t.total5Combos, start.total5Combos), target(t.totalLCombos, start.totalLCombos),
        target(t.totalChains, start.totalChains)};
}

}  // namespace

PuzzleLevel PuzzleLevel::Of(const Level& level, std::span<const BlockDefinition* const> kinds) {
    const GridSettings settings = level.GetGrid(0);
    PuzzleLevel puzzle{"", PuzzleRules(kinds, settings.startLevel), PuzzleBoard(), level.maxMoves,
                       std::nullopt};
    const bool challenge = level.type == LevelType::Objective ||
                           level.type == LevelType::Challenge || level.type == LevelType::Survival;
    if (challenge) {
        if (!settings.noScrolling) {
            puzzle.error = "its board rises, so its blocks are not known ahead";
            return puzzle;
        }
        puzzle.targets = level.objective ? ComboTargets(*level.objective) : ComboTally{};
        if (!puzzle.targets) {
            puzzle.error = "its objective asks for more than combos and chains";
            return puzzle;
        }
    } else if (level.type != LevelType::Puzzle) {
        puzzle.error = "neither a puzzle nor a level of targets (levelType " +
                       std::to_string(static_cast<int>(level.type)) + ")";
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
