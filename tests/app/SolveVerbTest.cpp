#include <fstream>

#include "app/VerbFixture.h"

namespace Kel {
namespace {

// A 6 x 4 puzzle file with this bottom row (kind ids) and these extra keys.
std::string PuzzleFile(const std::string& bottomRow, const std::string& keys) {
    return R"({"levelType": 2, "width": 6, "height": 4, )" + keys +
           R"("blocks": [[0,0,0,0,0,0], [0,0,0,0,0,0], [0,0,0,0,0,0], )" + bottomRow + "]}";
}

TEST_F(VerbTest, SolvePrintsAShortestSolutionOrSaysThereIsNone) {
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::string> options;
        int code;
        std::string out;
        std::string err;  // the start of the error line
    };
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
        {"not a puzzle",
         R"({"levelType": 0})",
         {},
         EXIT_BAD_INPUT,
         "",
         "tavrik solve: " + TempFile("not a puzzle.tavrik").string() +
             ": not a puzzle level (levelType 0)"},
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
        const std::string file = TempFile(std::string(c.name) + ".tavrik").string();
        std::ofstream(file) << c.file;
        std::vector<std::string> args{"solve", file};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const VerbRun run = Run(args);
        EXPECT_EQ(run.code, c.code);
        EXPECT_EQ(run.out, c.out);
        EXPECT_TRUE(run.err.starts_with(c.err)) << run.err;
    }
}

}  // namespace
}  // namespace Kel
