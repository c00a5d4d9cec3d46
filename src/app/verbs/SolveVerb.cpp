// tavrik solve FILE [--max-moves N] [--budget N]: a shortest solution of a puzzle level, or a
// way to meet the targets of a level whose board does not rise.
#include <string>

#include "app/verbs/VerbSupport.h"
#include "app/verbs/Verbs.h"
#include "levels/ChallengeSolver.h"
#include "levels/CommunityLevel.h"
#include "levels/PuzzleLevel.h"
#include "levels/PuzzleRules.h"
#include "levels/PuzzleSolver.h"

namespace Kel {

namespace {

// Finds swaps that solve a level file and prints them one a line. The file is read as a community
// level, converted to a level and then to a puzzle, and each step can refuse it with
// EXIT_BAD_INPUT. A puzzle with targets goes to the challenge search, limited by a budget of
// swaps; the others go to the search for a cleared board, limited by a number of moves. Both let
// the starting board settle before they search, and a search that finds nothing exits with
// EXIT_FAILED.
constexpr std::string_view VERB = "solve";
// Deeper searches of open boards take far too long to be worth asking for.
constexpr int MAX_MOVES = 30;
constexpr std::int64_t MAX_BUDGET = 100'000'000;
constexpr std::string_view USAGE =
    "usage: tavrik solve FILE [--max-moves N] [--budget N]\n"
    "Searches the swaps of a puzzle level file for a shortest way to clear its board, with the\n"
    "game's own rules, and prints it, one swap a line as scenarios write it: [x, y, d], x from\n"
    "the left, y from the bottom row, d -1 (left) or 1 (right), each played once the board has\n"
    "come to rest. A board cleared from the start prints nothing. Searches up to N moves: by\n"
    "default the level's limit, or 10 when it has none. Exits 1 with \"no solution within N\n"
    "moves\" when there is none, 2 when the file is not a puzzle that can be solved ahead.\n"
    "\n"
    "A level whose board does not rise and whose objective asks for combos (of given sizes) and\n"
    "chains only, such as a random challenge, is played for its targets with no time limit:\n"
    "the swaps that meet them are printed the same way, each played once the board has come to\n"
    "rest and thawed. Exits 1 with \"unreachable: WHY\" when its blocks cannot make what the\n"
    "targets ask for, or with \"undecided after N swaps\" when the search runs N swaps on the\n"
    "board (--budget, 4000 by default) without finding a way.\n";

struct SolveArgs {
    std::string file;
    int maxMoves = 0;  // 0: the level's
    std::int64_t budget = ChallengeSolver::DEFAULT_BUDGET;
};

// Options may stand before or after the file. The first argument without a leading "--" is the
// file; a second one falls through to the unknown argument error, as does an unknown option.
// Throws InputError, with an empty key when the file is missing.
SolveArgs Parse(std::span<const std::string> args) {
    SolveArgs parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--max-moves") {
            if (i + 1 == args.size()) {
                throw InputError{"--max-moves", "expected a number of moves"};
            }
            // The lowest value accepted is 1, so 0 stays free to mean that no limit was given.
            parsed.maxMoves =
                static_cast<int>(VerbSupport::ParseInt(args[++i], "--max-moves", 1, MAX_MOVES));
        } else if (args[i] == "--budget") {
            if (i + 1 == args.size()) {
                throw InputError{"--budget", "expected a number of swaps"};
            }
            parsed.budget = VerbSupport::ParseInt(args[++i], "--budget", 1, MAX_BUDGET);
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

// The level must have targets, since they are dereferenced without a check. The verdict goes to
// out, the failed ones included, and the exit code is EXIT_OK only when the targets can be met.
int SolveTargets(PuzzleLevel& level, std::int64_t budget, std::ostream& out) {
    const PuzzleRules::Outcome start = level.rules.Settle(level.layout);
    ChallengeSolver solver(level.rules);
    ChallengeSolver::Result result;
    // Unreachable is set ahead for the branch that only fills in a reason; the other two overwrite
    // the verdict or the whole result.
    result.verdict = ChallengeSolver::Verdict::Unreachable;
    // Targets already met by the settling alone need no swaps, so the result is reachable with an
    // empty list and nothing is printed.
    if (ChallengeSolver::Meets(start.tally, *level.targets)) {
        result.verdict = ChallengeSolver::Verdict::Reachable;
    } else if (start.result != PuzzleRules::Result::Settled) {
        result.reason = "the board's start leaves no combo to make";
    } else {
        // The start's own combos count towards the targets.
        ComboTally left = *level.targets;
        // Each kind is counted down on its own: with a target of 3 combos and 1 made while
        // settling, the search has 2 left to find.
        left.combos -= start.tally.combos;
        left.combos4 -= start.tally.combos4;
        left.combos5 -= start.tally.combos5;
        left.combosL -= start.tally.combosL;
        left.chains -= start.tally.chains;
        result = solver.Solve(start.board, left, budget);
    }
    switch (result.verdict) {
        case ChallengeSolver::Verdict::Reachable:
            for (const PuzzleSwap swap : result.swaps) {
                out << swap.ToString() << "\n";
            }
            return EXIT_OK;
        case ChallengeSolver::Verdict::Unreachable:
            out << "unreachable: " << result.reason << "\n";
            return EXIT_FAILED;
        case ChallengeSolver::Verdict::Undecided:
            break;
    }
    // Only an undecided verdict gets here. It shares its exit code with an unreachable one, so the
    // text is what tells them apart.
    out << "undecided after " << result.runs << " swaps (nearest: " << result.nearest.ToString()
        << ")\n";
    return EXIT_FAILED;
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
    // From here on the puzzle says which search applies: an error means neither does, and targets
    // choose the challenge search.
    PuzzleLevel puzzle = PuzzleLevel::Of(*conversion.level, data->Kinds().Definitions());
    if (!puzzle.error.empty()) {
        VerbSupport::Refuse(err, VERB, parsed.file, {"", puzzle.error});
        return EXIT_BAD_INPUT;
    }
    // Only the budget matters on this path, and only the move limit on the one below.
    if (puzzle.targets) {
        return SolveTargets(puzzle, parsed.budget, out);
    }
    // The command line wins over the level, and the level over the default. With --max-moves 5 and
    // a level limit of 8 the search goes to 5; without the option it goes to 8.
    const int maxMoves = parsed.maxMoves > 0   ? parsed.maxMoves
                         : puzzle.maxMoves > 0 ? puzzle.maxMoves
                                               : PuzzleLevel::DEFAULT_MAX_MOVES;
    // The layout may fall or clear by itself, so the search has to begin from the board at rest
    // and not from the layout as written.
    const PuzzleRules::Outcome start = puzzle.rules.Settle(puzzle.layout);
    std::optional<std::vector<PuzzleSwap>> solution;
    if (start.result == PuzzleRules::Result::Cleared) {
        // An engaged but empty list is a solution of no moves: nothing is printed and the exit is
        // EXIT_OK. Leaving the optional empty would report that there is no solution, which is
        // what happens when the start neither clears nor settles.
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
