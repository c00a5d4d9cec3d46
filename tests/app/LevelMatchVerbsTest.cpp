// Playing a level headless: `tavrik sim --level W-L` and `--level-file FILE` print the level's
// result and its objective's progress; bad level options are refused with their name.
#include <nlohmann/json.hpp>

#include <fstream>

#include "app/VerbFixture.h"

namespace Kel {
namespace {

// Plays levels through the sim verb and checks either the JSON object on the last line of its
// output or the message of a refusal. LevelFile turns a level's text into a path for the
// arguments, and Line turns a finished run into the object to look at. Line expects a run that
// printed a result, so the tests assert the exit code before they call it.
class LevelMatchVerbsTest : public VerbTest {
protected:
    std::string LevelFile(const std::string& name, const std::string& text) {
        const std::filesystem::path file = TempFile(name);
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the path is handed out. Writing to the same name again replaces the old
        // text.
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }
    // The last line of a sim, as JSON.
    static nlohmann::json Line(const VerbRun& run) {
        // The search starts just before the final newline, which would otherwise be the one found.
        // For "a\nb\n" it starts at index 2, finds the newline at 1 and parses from 2 on; output
        // of a single line has no earlier newline and is parsed from 0.
        const std::size_t start = run.out.rfind('\n', run.out.size() - 2);
        return nlohmann::json::parse(run.out.substr(start == std::string::npos ? 0 : start + 1));
    }
};

TEST_F(LevelMatchVerbsTest, ASimOfALevelFilePrintsItsResultWhyAndTheObjectivesProgress) {
    struct Case {
        const char* name;
        std::string level;
        std::vector<std::string> more;
        std::string result;
        std::string reason;
    };
    // The three cases cover the three results. In the last one --max-seconds 2 stops the run
    // before the level's timeReached of 30, so it is neither won nor lost.
    const Case cases[] = {
        // Nobody plays the local seat: the time runs out.
        {"a time limit",
         R"({"levelType": 0, "score": 100000, "timeLimit": 3})",
         {},
         "lost",
         "timeLimit"},
        // The computer plays it and makes its combos.
        {"a computer's combos",
         R"({"levelType": 0, "totalCombos": 2, "startLines": 5})",
         {"--players", "ai:Hard"},
         "won",
         "objective"},
        {"cut short",
         R"({"levelType": 4, "timeReached": 30})",
         {"--max-seconds", "2"},
         "undecided",
         ""},
    };
    for (const Case& c : cases) {
        // Every case writes the same file name, which works because each run has ended before the
        // next case replaces the text.
        std::vector<std::string> args = {"sim", "--level-file", LevelFile("level.tavrik", c.level)};
        args.insert(args.end(), c.more.begin(), c.more.end());
        const VerbRun run = Run(args);
        ASSERT_EQ(run.code, EXIT_OK) << c.name << ": " << run.err;
        const nlohmann::json line = Line(run);
        EXPECT_EQ(line["mode"], "CustomLevels") << c.name;
        EXPECT_EQ(line["result"], c.result) << c.name;
        // The default makes a missing levelReason equal to an empty one, as the undecided case
        // expects.
        EXPECT_EQ(line.value("levelReason", ""), c.reason) << c.name;
        ASSERT_EQ(line["objective"].size(), 1u) << c.name;
        EXPECT_EQ(line["objective"][0]["met"], c.result == "won") << c.name;
        // Seat 0 wins a won level; a lost level and an undecided one both give -1, so only the
        // result tells those two apart.
        EXPECT_EQ(line["winner"], c.result == "won" ? 0 : -1) << c.name;
    }
}

TEST_F(LevelMatchVerbsTest, ACampaignLevelPlaysInTheCampaignWithItsEventsOnTheLine) {
    const VerbRun run = Run({"sim", "--level", "1-1", "--players", "ai:Normal", "--events"});
    ASSERT_EQ(run.code, EXIT_OK) << run.err;
    const nlohmann::json line = Line(run);
    EXPECT_EQ(line["mode"], "Campaign");
    EXPECT_EQ(line["level"], "1-1");
    EXPECT_EQ(line["players"][0]["type"], "AI");
    // Whether the computer wins is left open; what counts is that the match was decided and that
    // the event log agrees with the result line.
    ASSERT_TRUE(line["result"] == "won" || line["result"] == "lost") << run.out;
    const std::string ending = line["result"] == "won" ? "\"levelWon\"" : "\"levelLost\"";
    // The text is matched without a space after the colon, as the event lines are written:
    // "event":"levelWon".
    EXPECT_NE(run.out.find("\"event\":" + ending), std::string::npos);
}

TEST_F(LevelMatchVerbsTest, BadLevelOptionsAreRefusedWithTheirName) {
    // An empty object is a valid level, so the cases that use this file are refused for their
    // options and not for its content.
    const std::string file = LevelFile("plain.tavrik", "{}");
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"sim", "--level", "9-99"}, "--level: the campaign has no level 9-99"},
        {{"sim", "--level", "first"}, "--level: expected a campaign level as W-L"},
        {{"sim", "--level", "1-1", "--mode", "Versus"},
         "--mode: a level is played in its own mode"},
        {{"sim", "--level", "1-1", "--players", "local,ai:Normal"},
         "--players: a level has its own players"},
        {{"sim", "--level", "1-1", "--level-file", file}, "--level-file: a match plays one level"},
        {{"sim", "--level-file", file, "--record", TempFile("r.replay").string()},
         "--record: the match of a level cannot be recorded yet"},
        {{"sim", "--level-file", TempFile("none.tavrik").string()},
         "--level-file: Couldn't parse level"},
        {{"sim", "--level-file", LevelFile("bad.tavrik", "{\"levelType\": 3}")},
         "--level-file: Versus mode is not playable in custom levels."},
    };
    for (const auto& c : cases) {
        const VerbRun run = Run(c.args);
        EXPECT_EQ(run.code, EXIT_BAD_INPUT) << c.message;
        // A refusal comes before any match output, so a script reading the output never sees half
        // a result.
        EXPECT_EQ(run.out, "") << c.message;
        // The expected text is only a part of the error output, but it begins with the option's
        // name, so blaming another option fails.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace Kel
