// tavrik levels: checking the shipped and the user's level files, showing a record, exporting a
// campaign level.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "VerbFixture.h"
#include "levels/CommunityLevel.h"

namespace Kel {
namespace {

namespace fs = std::filesystem;

// Runs the check, show and export commands of the levels verb on the shipped data, on the user's
// folder and on folders built for the test, and compares exit codes and output. CountFiles counts
// the shipped files independently of the verb, Write lays out the inputs, and Lines splits the
// output so that whole reports can be compared in order. Tests that check a planted folder empty
// it first, because leftover files would add lines to the report.
const fs::path DATA = fs::path(TAVRIK_SOURCE_DIR) / "data";

// The newline that ends the last line adds no empty entry: "a\nb\n" gives two lines, and an empty
// text gives none.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The campaign is counted with its world folders, the Levels folder only at its top. A folder that
// does not exist throws instead of counting as 0.
int CountFiles(const fs::path& folder, bool recursive) {
    int count = 0;
    const auto counted = [&count](const fs::path& file) {
        // The comparison adds 1 or 0. Only the extension is looked at, so a folder with such a
        // name would count too.
        count += file.extension() == ".tavrik" || file.extension() == ".json";
    };
    if (recursive) {
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            counted(entry.path());
        }
    } else {
        for (const auto& entry : fs::directory_iterator(folder)) {
            counted(entry.path());
        }
    }
    return count;
}

void Write(const fs::path& file, const std::string& text) {
    // Missing parent folders are made on the way, so a test can write a world's file without first
    // making the world.
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST_F(VerbTest, LevelsCheckFindsEveryShippedFileOk) {
    const VerbRun run = Run({"levels", "check"});
    EXPECT_EQ(run.code, EXIT_OK) << run.out << run.err;
    const auto lines = Lines(run.out);
    // The count catches what the OK lines alone cannot: a shipped file that the check passes over
    // without a word.
    EXPECT_EQ(static_cast<int>(lines.size()),
              CountFiles(DATA / "campaign", true) + CountFiles(DATA / "Levels", false));
    for (const std::string& line : lines) {
        EXPECT_TRUE(line.ends_with(": OK")) << line;
    }
    EXPECT_TRUE(lines.front().ends_with("campaign.json: OK"));
}

TEST_F(VerbTest, LevelsCheckGivesEachFileItsLine) {
    const fs::path user = Engine::Paths::PersistentFolder() / "Levels";
    fs::remove_all(user);
    // One sound file and several kinds of fault; each has to be reported without keeping the check
    // from the rest.
    Write(user / "fine.tavrik", "{}");
    Write(user / "broken.tavrik", "{\"width\": ");
    Write(user / "versus.tavrik", R"({"levelType": 3})");
    // The unknown id 42 stands in the first row and second column, which the report names as
    // blocks[0][1], counting from 0.
    Write(user / "kinds.tavrik", R"({"width": 2, "height": 2, "blocks": [[1, 42]]})");
    // It has neither level extension, and the expected report holds no line for it.
    Write(user / "notes.txt", "not a level");
    // A folder with a level's extension still gets its line, saying that it is not a regular file.
    fs::create_directories(user / "folder.tavrik");
    const VerbRun run = Run({"levels", "check", user.string()});
    // None of them is shipped.
    EXPECT_EQ(run.code, EXIT_OK) << run.err;
    const std::string at = user.string() + "/";
    // Comparing the whole list also fixes the order, which is by name and not the order of writing
    // above.
    EXPECT_EQ(Lines(run.out),
              (std::vector<std::string>{
                  at + "broken.tavrik: not valid JSON: parse error at line 1, column 11: syntax "
                       "error while parsing value - unexpected end of input; expected '[', '{', "
                       "or a literal",
                  at + "fine.tavrik: OK",
                  at + "folder.tavrik: a folder, not a regular file",
                  at + "kinds.tavrik: Conversion to in-game level failed: blocks[0][1]: no block "
                       "kind has the id 42",
                  at + "versus.tavrik: Versus mode is not playable in custom levels.",
              }));
}

TEST_F(VerbTest, LevelsCheckFailsOnABrokenShippedCampaign) {
    // A data folder of its own: the shipped kinds and presets, a campaign with faults.
    const fs::path data = TempFile("data");
    fs::remove_all(data);
    fs::create_directories(data);
    // Both files have to be in the new data folder: with the known presets loaded, the only fault
    // left in 1.tavrik is its made-up difficulty.
    for (const char* file : {"blocks.json", "difficulties.json"}) {
        fs::copy_file(DATA / file, data / file);
    }
    const fs::path campaign = data / "campaign";
    Write(campaign / "campaign.json", R"({"worlds": ["a", "b"],
        "backgrounds": [{"id": 0, "name": "classic", "mainColor": "#000000"}]})");
    Write(campaign / "a" / "world.json",
          R"({"displayName": "A", "theme": "a", "levels": ["1.tavrik", "2.tavrik"]})");
    // Level type 3 is refused in the user's folder above, but a campaign may use it, so the report
    // names the difficulty and not the mode.
    Write(campaign / "a" / "1.tavrik", R"({"levelType": 3, "ai": {"difficulty": "Wizard"}})");
    Write(campaign / "a" / "2.tavrik", R"({"totalCombos": 3})");
    // A sound level that world.json does not list, which is reported as a fault of its own.
    Write(campaign / "a" / "3.tavrik", "{}");
    // The theme is missing. The listed 1.tavrik does not exist either, yet the report for this
    // world stops at world.json.
    Write(campaign / "b" / "world.json", R"({"displayName": "B", "levels": ["1.tavrik"]})");
    // This makes the planted campaign the shipped one, so its faults end in EXIT_FAILED, while
    // those in the user's folder left the code at EXIT_OK. The path has to be set before the run.
    Engine::Paths::SetDataFolder(data);
    const VerbRun run = Run({"levels", "check", campaign.string()});
    EXPECT_EQ(run.code, EXIT_FAILED);
    const std::string at = campaign.string() + "/";
    // Files come in the order of the worlds and of their level lists; a level that is not listed
    // follows the listed ones of its world.
    EXPECT_EQ(Lines(run.out),
              (std::vector<std::string>{
                  at + "campaign.json: OK",
                  at + "a/world.json: OK",
                  at + "a/1.tavrik: Conversion to in-game level failed: ai.difficulty: no "
                       "computer preset is named \"Wizard\"",
                  at + "a/2.tavrik: OK",
                  at + "a/3.tavrik: not listed in the levels of " + at + "a/world.json",
                  at + "b/world.json: key \"theme\": expected a text that is not empty",
              }));
}

TEST_F(VerbTest, LevelsShowPrintsTheCheckedRecord) {
    const fs::path file = TempFile("puzzle.tavrik");
    Write(file, R"({"levelType": 2, "score": 50, "previewLines": 3, "maxMovesCount": 2})");
    const VerbRun run = Run({"levels", "show", file.string()});
    ASSERT_EQ(run.code, EXIT_OK) << run.err;
    ASSERT_EQ(CountLines(run.out), 1);
    const auto shown = nlohmann::json::parse(run.out);
    // The record shows the level after its check, not as written: for this level type the score of
    // 50 and the 3 preview lines become 0 and scrolling is turned off, while the limit of 2 moves
    // stays.
    EXPECT_EQ(shown["score"], 0);
    EXPECT_EQ(shown["previewLines"], 0);
    EXPECT_EQ(shown["noScrolling"], true);
    EXPECT_EQ(shown["maxMovesCount"], 2);
    EXPECT_TRUE(shown["error"].is_null());
    EXPECT_EQ(shown["HasErrors"], false);

    Write(file, R"({"width": 100})");
    // A refused level is still printed as a record. Its error names the 100 that was asked for,
    // while the width shown is cut to the largest, 16.
    const auto refused = nlohmann::json::parse(Run({"levels", "show", file.string()}).out);
    EXPECT_EQ(refused["error"], "The board is 100 x 10, larger than the largest board (16 x 24).");
    EXPECT_EQ(refused["width"], 16);
    EXPECT_EQ(Run({"levels", "show"}).code, EXIT_BAD_INPUT);
}

TEST_F(VerbTest, LevelsExportWritesACustomLevelThatReadsBack) {
    const VerbRun run = Run({"levels", "export", "1-2"});
    ASSERT_EQ(run.code, EXIT_OK) << run.err;
    // at(0) throws when nothing was printed, where an index would read past the end.
    const fs::path written = Lines(run.out).at(0);
    EXPECT_EQ(written.parent_path(), Engine::Paths::PersistentFolder() / "Levels");
    const CommunityLevel exported = CommunityLevel::FromFile(written);
    EXPECT_EQ(exported.error, "");
    EXPECT_EQ(exported.author, "Oren Kask");
    // World 1, level 2 is this file. The comparison goes field by field, as the exported file need
    // not have the same text.
    const CommunityLevel original =
        CommunityLevel::FromFile(DATA / "campaign" / "1-meadow" / "02-one-swap.tavrik");
    EXPECT_EQ(exported.blocks, original.blocks);
    EXPECT_EQ(exported.levelType, original.levelType);
    EXPECT_EQ(exported.maxMovesCount, original.maxMovesCount);
    // The export has to pass the verb's own check, and the exact text leaves room for one line
    // only.
    EXPECT_EQ(Run({"levels", "check", written.string()}).out, written.string() + ": OK\n");

    const fs::path out = TempFile("out.tavrik");
    // With --out the level goes to the given path, and that path is printed instead of one in the
    // Levels folder.
    EXPECT_EQ(Run({"levels", "export", "1-1", "--out", out.string()}).out, out.string() + "\n");
    EXPECT_TRUE(fs::is_regular_file(out));
    // In order: no level, no dash, a world that is not a number, a level the campaign lacks, --out
    // without a path, two levels, and an unknown command.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"levels", "export"},
                                               {"levels", "export", "1"},
                                               {"levels", "export", "x-1"},
                                               {"levels", "export", "1-99"},
                                               {"levels", "export", "1-1", "--out"},
                                               {"levels", "export", "1-1", "1-2"},
                                               {"levels", "wander"}}) {
        const VerbRun refused = Run(args);
        EXPECT_EQ(refused.code, EXIT_BAD_INPUT) << args.back();
        EXPECT_EQ(CountLines(refused.err), 1) << args.back();
    }
}

}  // namespace
}  // namespace Kel
