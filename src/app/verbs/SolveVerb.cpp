// tavrik solve FILE [--max-moves N]: a shortest solution of a puzzle level.
#include <string>

#include "app/verbs/VerbSupport.h"
#include "app/verbs/Verbs.h"
#include "levels/CommunityLevel.h"
#include "levels/PuzzleLevel.h"
#include "levels/PuzzleSolver.h"

namespace Kel {

namespace {

constexpr std::string_view VERB = "solve";
// Deeper searches of open boards take far too long to be worth asking for.
constexpr int MAX_MOVES = 30;
constexpr std::string_view USAGE =
    "usage: tavrik solve FILE [--max-moves N]\n"
    "Searches the swaps of a puzzle level file for a shortest way to clear its board, with the\n"
    "game's own rules, and prints it, one swap a line as scenarios write it: [x, y, d], x from\n"
    "the left, y from the bottom row, d -1 (left) or 1 (right), each played once the board has\n"
    "come to rest. A board cleared from the start prints nothing. Searches up to N moves: by\n"
    "default the level's limit, or 10 when it has none. Exits 1 with \"no solution within N\n"
    "moves\" when there is none, 2 when the file is not a puzzle that can be solved ahead.\n";

struct SolveArgs {
    std::string file;
    int maxMoves = 0;  // 0: the level's
};

SolveArgs Parse(std::span<const std::string> args) {
    SolveArgs parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--max-moves") {
            if (i + 1 == args.size()) {
                throw InputError{"--max-moves", "expected a number of moves"};
            }
            parsed.maxMoves =
                static_cast<int>(VerbSupport::ParseInt(args[++i], "--max-moves", 1, MAX_MOVES));
        } else if (parsed.file.empty() && !args[i].starts_with("--")) {
            parsed.file = args[i];
        } else {
            throw InputError{args[i], "unknown argument"};
        }
    }
    if (parsed.file.empty()) {
        throw InputError{"", "expected a puzzle level file"};
    }
    return parsed;
}

}  // namespace

int RunSolve(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << USAGE;
        return EXIT_OK;
    }
    SolveArgs parsed;
    try {
        parsed = Parse(args);
    } catch (const InputError& e) {
        VerbSupport::Refuse(err, VERB, "", e);
        return EXIT_BAD_INPUT;
    }
    const std::optional<GameData> data = VerbSupport::LoadData(VERB, err);
    if (!data) {
        return EXIT_BAD_INPUT;
    }
    const CommunityLevel file = CommunityLevel::FromFile(parsed.file);
    const CommunityLevel::Conversion conversion =
        file.ToLevel({data->Kinds().Definitions(), {}}, nullptr);
    if (!conversion.level) {
        // The reader's error names a file it could not read.
        const bool named = conversion.error.find(parsed.file) != std::string::npos;
        VerbSupport::Refuse(err, VERB, named ? "" : parsed.file, {"", conversion.error});
        return EXIT_BAD_INPUT;
    }
    PuzzleLevel puzzle = PuzzleLevel::Of(*conversion.level, data->Kinds().Definitions());
    if (!puzzle.error.empty()) {
        VerbSupport::Refuse(err, VERB, parsed.file, {"", puzzle.error});
        return EXIT_BAD_INPUT;
    }
    const int maxMoves = parsed.maxMoves > 0   ? parsed.maxMoves
                         : puzzle.maxMoves > 0 ? puzzle.maxMoves
                                               : PuzzleLevel::DEFAULT_MAX_MOVES;
    const PuzzleRules::Outcome start = puzzle.rules.Settle(puzzle.layout);
    std::optional<std::vector<PuzzleSwap>> solution;
    if (start.result == PuzzleRules::Result::Cleared) {
        solution.emplace();
    } else if (start.result == PuzzleRules::Result::Settled) {
        solution = PuzzleSolver(puzzle.rules).Solve(start.board, maxMoves);
    }
    if (!solution) {
        out << "no solution within " << maxMoves << " moves\n";
        return EXIT_FAILED;
    }
    for (const PuzzleSwap swap : *solution) {
        out << swap.ToString() << "\n";
    }
    return EXIT_OK;
}

}  // namespace Kel
