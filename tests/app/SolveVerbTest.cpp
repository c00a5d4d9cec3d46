/*
 * Checks the solve verb on small boards written out as level files. Two helpers build the JSON for
 * a puzzle or a challenge from a bottom row and extra keys. One table then pairs each file and its
 * options with the exit code, the exact output and the start of the error line. A loop writes each
 * file under its case's name and runs the verb on it.
 */
#include <fstream>

#include "app/VerbFixture.h"

namespace Kel {
namespace {

// A 6 x 4 puzzle file with this bottom row (kind ids) and these extra keys.
std::string PuzzleFile(const std::string& bottomRow, const std::string& keys,
                       const std::string& type = "2") {
    // The extra keys are pasted in front of "blocks", so each must end with its own comma. The
    // three rows above are empty and the last row listed is the bottom one, y = 0 in the
    // solutions.
    return R"({"levelType": )" + type + R"(, "width": 6, "height": 4, )" + keys +
           R"("blocks": [[0,0,0,0,0,0], [0,0,0,0,0,0], [0,0,0,0,0,0], )" + bottomRow + "]}";
}

// The same board as a challenge's: it does not rise, and the keys give its targets.
std::string ChallengeFile(const std::string& bottomRow, const std::string& keys) {
    // The noScrolling key matters: a board that rises is refused by the verb before any search.
    return PuzzleFile(bottomRow, R"("noScrolling": true, )" + keys, "1");
}

// A solution line is [x, y, direction]. In [1,1,0,1,0,0] the swap [3, 0, -1] takes the block at x
// = 3 one cell left, making three 1s in a row. In [1,0,0,0,1,1] the block at x = 0 needs three
// swaps to the right to reach x = 3 beside the other two, which is why a limit of 2 fails and
// --max-moves 3, overriding the file's own limit, succeeds.
TEST_F(VerbTest, SolvePrintsAShortestSolutionOrSaysThereIsNone) {
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::string> options;
        int code;
        std::string out;
        std::string err;  // the start of the error line
    };
    // No solution, unreachable targets and a spent budget are answers, printed on standard output
    // with EXIT_FAILED. A file or option the verb cannot work with is EXIT_BAD_INPUT, with the
    // reason on standard error. A board cleared by its start succeeds with no lines at all.
    const Case cases[] = {
        {"one swap", PuzzleFile("[1,1,0,1,0,0]", ""), {}, EXIT_OK, "[3, 0, -1]\n", ""},
        {"a lone block carried three cells",
         PuzzleFile("[1,0,0,0,1,1]", ""),
         {},
         EXIT_OK,
         "[0, 0, 1]\n[1, 0, 1]\n[2, 0, 1]\n",
         ""},
        {"the level's own limit",
         PuzzleFile("[1,0,0,0,1,1]", R"("maxMovesCount": 2, )"),
         {},
         EXIT_FAILED,
         "no solution within 2 moves\n",
         ""},
        {"a limit from the command line",
         PuzzleFile("[1,0,0,0,1,1]", R"("maxMovesCount": 2, )"),
         {"--max-moves", "3"},
         EXIT_OK,
         "[0, 0, 1]\n[1, 0, 1]\n[2, 0, 1]\n",
         ""},
        {"cleared by its start", PuzzleFile("[2,2,2,0,0,0]", ""), {}, EXIT_OK, "", ""},
        {"a board that rises",
         R"({"levelType": 0})",
         {},
         EXIT_BAD_INPUT,
         "",
         "tavrik solve: " + TempFile("a board that rises.tavrik").string() + ": its board rises"},
        {"a challenge's targets",
         ChallengeFile("[1,1,0,1,0,0]", R"("totalCombos": 1, )"),
         {},
         EXIT_OK,
         "[3, 0, -1]\n",
         ""},
        {"targets the blocks cannot hold",
         ChallengeFile("[1,1,0,1,0,0]", R"("totalCombos": 2, )"),
         {},
         EXIT_FAILED,
         "unreachable: the blocks of each kind cannot hold the combos the targets ask for\n",
         ""},
        {"out of budget",
         ChallengeFile("[1,0,0,0,1,1]", R"("totalCombos": 1, )"),
         {"--budget", "1"},
         EXIT_FAILED,
         "undecided after 1 swaps (nearest: combos=0 4=0 5=0 L=0 chains=0)\n",
         ""},
        {"a target beyond combos",
         ChallengeFile("[1,1,0,1,0,0]", R"("score": 100, )"),
         {},
         EXIT_BAD_INPUT,
         "",
         "tavrik solve: " + TempFile("a target beyond combos.tavrik").string() +
             ": its objective asks for more than combos and chains"},
        {"garbage without a fixed seed",
         PuzzleFile("[100,1,1,1,0,0]", ""),
         {},
         EXIT_BAD_INPUT,
         "",
         "tavrik solve: " + TempFile("garbage without a fixed seed.tavrik").string() +
             ": its garbage breaks into kinds drawn from the board's seed"},
        {"a bad option",
         PuzzleFile("[1,1,0,1,0,0]", ""),
         {"--depth"},
         EXIT_BAD_INPUT,
         "",
         "tavrik solve: --depth: unknown argument"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected errors quote this path, so a case's name and the file name inside its
        // message have to be changed together.
        const std::string file = TempFile(std::string(c.name) + ".tavrik").string();
        std::ofstream(file) << c.file;
        std::vector<std::string> args{"solve", file};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const VerbRun run = Run(args);
        EXPECT_EQ(run.code, c.code);
        EXPECT_EQ(run.out, c.out);
        // Only the start is compared, and an empty expectation matches any text, so cases without
        // an expected error do not check standard error.
        EXPECT_TRUE(run.err.starts_with(c.err)) << run.err;
    }
}

}  // namespace
}  // namespace Kel
