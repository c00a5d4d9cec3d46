// tavrik campaign: from the save it finds, the levels left played in order to the end cutscene
// and recorded; a level never won stops the run; bad arguments and a damaged save change nothing.
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "app/VerbFixture.h"

namespace Kel {
namespace {

// Runs the campaign verb on saves prepared through the save verb and checks its exit code, its
// output lines and the save left behind. SaveDoneBefore sets where the run has to start playing,
// Lines parses the output as one JSON value a line, and Done asks the save afterwards. Most of the
// story is marked done beforehand, so that few levels are really played.
class CampaignVerbTest : public VerbTest {
protected:
    // A save in the test's folder where every level before W-L of the story is done.
    void SaveDoneBefore(int world, int level) {
        nlohmann::json levels = nlohmann::json::array();
        for (int w = 1; w <= world; ++w) {
            // Worlds before the last are filled with ten levels, the last one up to the level
            // before: (2, 9) gives 10 + 8 = 18 entries.
            for (int l = 1; l <= 10 && (w < world || l < level); ++l) {
                levels.push_back({{"world", w}, {"level", l}, {"done", true}});
            }
        }
        const std::filesystem::path file = TempFile("save.json");
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // the import reads it.
        std::ofstream(file) << nlohmann::json{{"levels", levels}}.dump();
        const VerbRun imported = Run({"save", "import", file.string()});
        ASSERT_EQ(imported.code, EXIT_OK) << imported.err;
    }
    static std::vector<nlohmann::json> Lines(const std::string& out) {
        std::vector<nlohmann::json> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }
    // Whether the save shows that level done.
    static bool Done(int world, int level) {
        const nlohmann::json save = nlohmann::json::parse(Run({"save", "show"}).out);
        for (const auto& entry : save["levels"]) {
            if (entry["world"] == world && entry["level"] == level) {
                return entry["done"].get<bool>();
            }
        }
        // A level the save does not list counts as not done.
        return false;
    }
};

TEST_F(CampaignVerbTest, TheLevelsTheSaveLeavesArePlayedToTheEndCutsceneAndRecorded) {
    // Leaves a single level to play, 5-10, after 49 done ones.
    SaveDoneBefore(5, 10);
    const VerbRun run = Run({"campaign", "--players", "ai:Master"});
    ASSERT_EQ(run.code, EXIT_OK) << run.out << run.err;
    const std::vector<nlohmann::json> lines = Lines(run.out);
    // Five worlds of ten levels, one line each, and the line of the cutscene.
    ASSERT_EQ(lines.size(), 51u) << run.out;
    // A level already done still gets its line, with no tries spent on it.
    EXPECT_EQ(lines[0], (nlohmann::json{{"level", "1-1"}, {"result", "done"}, {"tries", 0}}));
    EXPECT_EQ(lines[48]["level"], "5-9");
    EXPECT_EQ(lines[49]["level"], "5-10");
    EXPECT_EQ(lines[49]["result"], "won");
    EXPECT_EQ(lines[50]["cutscene"], "end");
    EXPECT_EQ(lines[50]["steps"], 3);
    EXPECT_GT(lines[50]["seconds"].get<double>(), 10.0);
    EXPECT_TRUE(Done(5, 10));
    EXPECT_FALSE(Done(6, 1)) << "the story ends before the hidden world";
}

TEST_F(CampaignVerbTest, ALevelNeverWonStopsTheRunAfterItsRetries) {
    SaveDoneBefore(2, 9);
    const VerbRun run = Run({"campaign", "--players", "ai:Beginner"});
    EXPECT_EQ(run.code, EXIT_FAILED) << run.out << run.err;
    const std::vector<nlohmann::json> lines = Lines(run.out);
    // Ten lines for world 1 and nine for world 2: the lost level is the last line, so nothing
    // after it was started.
    ASSERT_EQ(lines.size(), 19u) << run.out;
    EXPECT_EQ(lines.back(), (nlohmann::json{{"level", "2-9"}, {"result", "lost"}, {"tries", 4}}));
    EXPECT_FALSE(Done(2, 9));
}

TEST_F(CampaignVerbTest, BadArgumentsAndADamagedSaveAreRefusedAndChangeNothing) {
    // Each command line has one thing wrong, paired with a piece of the message that must name it.
    const std::pair<std::vector<std::string>, std::string> refused[] = {
        {{"campaign"}, "--players: missing"},
        {{"campaign", "--players", "local"}, "expected one computer"},
        {{"campaign", "--players", "ai:Hard,ai:Easy"}, "expected one computer"},
        {{"campaign", "--players", "ai:Hard:Bomb"}, "the levels give the powers"},
        {{"campaign", "--players", "ai:Nobody"}, "Nobody"},
        {{"campaign", "--players", "ai:Hard", "--fast"}, "--fast: unknown argument"},
    };
    for (const auto& [args, message] : refused) {
        const VerbRun run = Run(args);
        EXPECT_EQ(run.code, EXIT_BAD_INPUT) << args.back();
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
        // No output at all: the refusal comes before the first level's line.
        EXPECT_EQ(run.out, "");
    }
    const std::filesystem::path save = Engine::Paths::PersistentFolder() / "tavrik.sav";
    std::filesystem::create_directories(save.parent_path());
    // Put straight in the save's own place, since the damage has to be met by the campaign itself.
    std::ofstream(save, std::ios::binary) << "not a save";
    const VerbRun damaged = Run({"campaign", "--players", "ai:Hard"});
    // The arguments are good here, so the code is that of a failed run, not of bad input.
    EXPECT_EQ(damaged.code, EXIT_FAILED);
    EXPECT_NE(damaged.err.find(save.string()), std::string::npos) << damaged.err;
    EXPECT_EQ(damaged.out, "");
    std::ifstream in(save, std::ios::binary);
    // Read back as raw bytes, to show that the run did not put a new save over the damaged one.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a save");
}

}  // namespace
}  // namespace Kel
