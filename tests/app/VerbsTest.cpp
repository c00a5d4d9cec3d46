// The verbs end to end: determinism of sim, replays that verify or report their differences,
// damaged replays and bad input refused with one line naming the argument or key.
#include <fstream>
#include <functional>
#include <sstream>

#include "app/VerbFixture.h"
#include "app/verbs/GameData.h"
#include "app/verbs/Replay.h"
#include "app/verbs/UiShot.h"

namespace Kel {
namespace {

// Shared by several tests, which copy it before adding to it. The seed has to stay the last
// element, because one test changes the seed by replacing back().
const std::vector<std::string> VERSUS = {
    "sim", "--mode", "Versus", "--players", "ai:Normal,ai:Hard", "--seed", "7"};

// Binary mode keeps the text byte for byte. The temporary stream closes at the end of the
// statement, so the file is complete before a verb opens it.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// The two iterators select the vector's range constructor and read to the end of the file. A file
// that can't be opened gives an empty vector, which callers have to check for.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opening the stream truncates the file, so writing fewer bytes than before leaves no old tail
// behind. The cast is needed because the stream writes char.
void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Compares whole outputs between runs in one process, so state left over from an earlier run would
// show up as a difference as well.
TEST_F(VerbTest, SimPrintsTheSameLinesForTheSameArguments) {
    const VerbRun first = Run(VERSUS);
    const VerbRun second = Run(VERSUS);
    ASSERT_EQ(first.code, EXIT_OK) << first.err;
    EXPECT_EQ(CountLines(first.out), 1);
    // The match must have ended by itself. A run stopped by --max-seconds gives the reason
    // "frames" instead.
    EXPECT_NE(first.out.find("\"reason\":\"over\""), std::string::npos) << first.out;
    EXPECT_EQ(first.out, second.out);

    // Guards against a seed that is ignored: identical output for identical arguments would prove
    // little if seed 8 printed the same line as seed 7.
    std::vector<std::string> otherSeed = VERSUS;
    otherSeed.back() = "8";
    EXPECT_NE(Run(otherSeed).out, first.out);

    std::vector<std::string> withEvents = VERSUS;
    withEvents.push_back("--events");
    const VerbRun events = Run(withEvents);
    ASSERT_EQ(events.code, EXIT_OK) << events.err;
    // The set-up (readiness, start, countdown) comes first, at negative frames.
    const std::size_t start = events.out.find("{\"frame\":0,\"event\":\"start\"}\n");
    // Has to stop the test, since the position found is used below to cut out the set-up. The
    // message shows only the first 400 characters because the event output can be long.
    ASSERT_NE(start, std::string::npos) << events.out.substr(0, 400);
    std::istringstream setUp(events.out.substr(0, start));
    // Each line before the start event must open with a minus sign after "frame":, which also
    // rules out a second kind of event at frame 0 ahead of the start.
    for (std::string line; std::getline(setUp, line);) {
        EXPECT_TRUE(line.starts_with("{\"frame\":-")) << line;
    }
    // The summary comes last and is the same line as without events.
    EXPECT_TRUE(events.out.ends_with(first.out));
    // The event lines have to repeat exactly too, not just the summary that the first comparison
    // covered.
    EXPECT_EQ(events.out, Run(withEvents).out);
}

// One file goes through the whole round trip: sim records it, replay verifies it, then its stored
// result is changed and replay has to notice.
TEST_F(VerbTest, RecordedReplayVerifiesAndATamperedOneReportsItsDifferences) {
    const std::filesystem::path file = TempFile("versus.tavrikreplay");
    std::vector<std::string> record = VERSUS;
    record.insert(record.end(), {"--record", file.string()});
    const VerbRun recorded = Run(record);
    ASSERT_EQ(recorded.code, EXIT_OK) << recorded.err;

    const VerbRun played = Run({"replay", file.string(), "--headless"});
    EXPECT_EQ(played.code, EXIT_OK) << played.err;
    // A verified replay prints the very summary that sim printed while recording, so the two
    // outputs can be compared directly.
    EXPECT_EQ(played.out, recorded.out);

    GameData data;
    // Load gives back an error only when it fails, so a false result means the data is ready.
    // Replay::Load needs that data to read the file.
    ASSERT_FALSE(data.Load(std::filesystem::path(TAVRIK_SOURCE_DIR) / "data"));
    Replay replay = Replay::Load(file, data);
    // The result is changed through Load and Save rather than in the raw bytes, so the file is
    // still well formed. Replay then gets as far as playing it and answers EXIT_FAILED, not the
    // EXIT_BAD_INPUT of a damaged file.
    replay.result.players[1].score += 50;
    // One minus the winner turns 0 into 1 and 1 into 0. No integer equals one minus itself, so the
    // stored winner is certain to differ.
    replay.result.winner = 1 - replay.result.winner;
    ASSERT_EQ(replay.Save(file), "");
    const VerbRun differs = Run({"replay", file.string(), "--headless"});
    EXPECT_EQ(differs.code, EXIT_FAILED);
    // Two fields were changed, so exactly two lines are expected. A third would mean that the
    // untouched part of the result no longer matches.
    EXPECT_EQ(CountLines(differs.err), 2) << differs.err;
    EXPECT_NE(differs.err.find("winner: recorded"), std::string::npos) << differs.err;
    EXPECT_NE(differs.err.find("players[1].score: recorded"), std::string::npos) << differs.err;
}

// Starts from a valid recording and damages one thing at a time, so each message can be traced to
// its cause.
TEST_F(VerbTest, DamagedReplaysAreRefused) {
    const std::filesystem::path file = TempFile("score.tavrikreplay");
    ASSERT_EQ(Run({"sim", "--mode", "ScoreAttack", "--record", file.string()}).code, EXIT_OK);
    const std::vector<std::uint8_t> good = ReadBytes(file);
    // The cases below index the byte at HEADER_SIZE + 3 and cut off the last 5 bytes. The margin
    // of 10 keeps both inside the data that follows the header.
    ASSERT_GT(good.size(), Replay::HEADER_SIZE + 10);

    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        const char* message;
    };
    // The XOR flips a single bit past the header, so the byte is sure to change whatever it held.
    // The cut leaves the header whole, which lets the length check answer before the checksum. An
    // empty file gets the same message as a wrong first byte.
    const std::vector<Case> cases = {
        {"flipped byte", [](auto& b) { b[Replay::HEADER_SIZE + 3] ^= 0x20; }, "checksum"},
        {"cut short", [](auto& b) { b.resize(b.size() - 5); }, "bytes, its header says"},
        {"bad magic", [](auto& b) { b[0] = 'X'; }, "not a replay file"},
        {"newer version", [](auto& b) { b[8] = 2; }, "version 2 is not supported"},
        {"empty", [](auto& b) { b.clear(); }, "not a replay file"},
    };
    for (const Case& c : cases) {
        // Each case damages a fresh copy, so damage never adds up from one case to the next, while
        // the file on disk is simply overwritten.
        std::vector<std::uint8_t> bytes = good;
        c.damage(bytes);
        WriteBytes(file, bytes);
        const VerbRun run = Run({"replay", file.string(), "--headless"});
        EXPECT_EQ(run.code, EXIT_BAD_INPUT) << c.name;
        EXPECT_EQ(CountLines(run.err), 1) << c.name << ": " << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << ": " << run.err;
        EXPECT_EQ(run.out, "") << c.name;
    }
}

// Every text must fail while the scenario is being read: the exit code is EXIT_BAD_INPUT, and
// nothing may have reached the output stream by then.
TEST_F(VerbTest, BadScenarioFilesStopBeforeAnythingRuns) {
    struct Case {
        const char* text;
        const char* key;
    };
    // Ranges follow from the scenario itself. With 10 frames the last valid frame is 9, and on a
    // board of 6 columns a swap from column 5 by 1 lands on column 6, off the board. A level of
    // width 3 narrows the columns to 0 to 2. In the last case the actions are listed out of order:
    // the drag from frame 40 still holds the pointer at 46, so actions[2] is refused, named by its
    // place in the list.
    const std::vector<Case> cases = {
        {"{\"frames\": 10", "not JSON"},
        {"[1, 2]", "expected an object"},
        {"{\"seed\": 3}", "frames: missing"},
        {"{\"frames\": \"ten\"}", "frames: expected an integer"},
        {"{\"frames\": 10, \"mode\": \"Arcade\"}", "mode: unknown value \"Arcade\""},
        {"{\"frames\": 10, \"mode\": \"Campaign\"}", "mode: Campaign plays a level"},
        {"{\"frames\": 10, \"frame\": 3}", "frame: unknown key"},
        {"{\"frames\": 10, \"mode\": \"Versus\"}", "players: Versus needs 2 to 4 players"},
        {"{\"frames\": 10, \"players\": [{\"type\": \"AI\", \"difficulty\": \"Godlike\"}]}",
         "players[0].difficulty: unknown preset \"Godlike\""},
        {"{\"frames\": 10, \"players\": [{\"difficulty\": \"Normal\"}]}",
         "players[0].difficulty: only a player of type AI"},
        {"{\"frames\": 10, \"players\": [{\"board\": {\"blocks\": [[1, 42]]}}]}",
         "players[0].board.blocks[0][1]: no block kind has the id 42"},
        {"{\"frames\": 10, \"players\": [{\"board\": {\"width\": 3, \"blocks\": [[1, 2, 3, 4]]}}]}",
         "players[0].board.blocks[0]: expected 0 to 3 entries"},
        {"{\"frames\": 10, \"players\": [{\"board\": {\"width\": 40}}]}",
         "players[0].board.width: expected an integer from 2 to 16"},
        {"{\"frames\": 10, \"actions\": [{\"frame\": 0, \"player\": 0, \"swap\": [6, 0, 1]}]}",
         "actions[0].swap[0]: expected an integer from 0 to 5"},
        {"{\"frames\": 10, \"actions\": [{\"frame\": 0, \"player\": 0, \"swap\": [5, 0, 1]}]}",
         "actions[0].swap: the cell it swaps with, column 6, is off the board"},
        {"{\"frames\": 10, \"actions\": [{\"frame\": 0, \"player\": 0, \"swap\": [1, 10, 1]}]}",
         "actions[0].swap[1]: expected an integer from 0 to 9"},
        {"{\"frames\": 10, \"actions\": [{\"frame\": 0, \"player\": 1, \"press\": \"Action\"}]}",
         "actions[0].player: expected an integer from 0 to 0"},
        {"{\"frames\": 10, \"actions\": [{\"frame\": 10, \"player\": 0, \"press\": \"Action\"}]}",
         "actions[0].frame: expected an integer from 0 to 9"},
        {"{\"frames\": 10, \"actions\": [{\"frame\": 0, \"player\": 0, \"press\": \"Jump\"}]}",
         "actions[0].press: unknown action \"Jump\""},
        {"{\"frames\": 10, \"actions\": [{\"frame\": 0, \"player\": 0, \"hold\": \"Speed\"}]}",
         "actions[0].frames: missing"},
        {"{\"frames\": 10, \"snapshots\": [3, 10]}",
         "snapshots[1]: expected an integer from 0 to 9"},
        {"{\"frames\": 10, \"level\": 3}", "level: expected an object of level file keys"},
        {"{\"frames\": 10, \"mode\": \"Versus\", \"level\": {}}", "mode: the level sets its own"},
        {"{\"frames\": 10, \"level\": {}, \"levelFile\": \"x.tavrik\"}",
         "levelFile: a scenario plays one level"},
        {"{\"frames\": 10, \"levelFile\": \"missing.tavrik\"}", "levelFile: Couldn't parse level"},
        {"{\"frames\": 10, \"level\": {\"width\": \"wide\"}}", "level: key \"width\""},
        {"{\"frames\": 10, \"level\": {\"blocks\": [[77]]}}",
         "level: Conversion to in-game level failed: blocks[0][0]: no block kind has the id 77"},
        {"{\"frames\": 10, \"level\": {\"width\": 3}, \"actions\": [{\"frame\": 0, "
         "\"player\": 0, \"swap\": [3, 0, -1]}]}",
         "actions[0].swap[0]: expected an integer from 0 to 2"},
        {"{\"frames\": 10, \"players\": [{\"powerCharge\": 1}]}",
         "players[0].powerCharge: only a player with a power has a charge"},
        {"{\"frames\": 10, \"players\": [{\"power\": \"Bomb\", \"powerCharge\": -1}]}",
         "players[0].powerCharge: expected a number from 0"},
        {"{\"frames\": 10, \"players\": [{\"power\": \"Laser\"}]}",
         "players[0].power: unknown value \"Laser\" (expected None, Bomb"},
        {"{\"frames\": 10, \"players\": [{\"board\": {\"preview\": [[1]]}}]}",
         "players[0].board.preview: the start lines are dealt over the preview rows"},
        {"{\"frames\": 10, \"players\": [{\"board\": {\"startLines\": 0, \"previewLines\": 1, "
         "\"preview\": [[1], [2]]}}]}",
         "players[0].board.preview: expected 0 to 1 entries"},
        {"{\"frames\": 10, \"players\": [{\"board\": {\"startLines\": 0, \"preview\": "
         "[[1, 2, 3, 4, 5, 1, 2]]}}]}",
         "players[0].board.preview[0]: expected 0 to 6 entries"},
        {"{\"frames\": 10, \"players\": [{\"board\": {\"startLines\": 0, \"preview\": "
         "[[1, 42]]}}]}",
         "players[0].board.preview[0][1]: no block kind has the id 42"},
        {"{\"frames\": 10, \"actions\": [{\"frame\": 0, \"player\": 0, \"forceFall\": [1]}]}",
         "actions[0].forceFall: expected 2 to 2 entries"},
        {"{\"frames\": 10, \"actions\": [{\"frame\": 0, \"player\": 0, \"forceFall\": [0, "
         "10]}]}",
         "actions[0].forceFall[1]: expected an integer from 0 to 9"},
        {"{\"frames\": 10, \"actions\": [{\"frame\": 0, \"player\": 0, \"forceFall\": [0, 0], "
         "\"frames\": 3}]}",
         "actions[0].frames: only a hold or a drag lasts several frames"},
        {"{\"frames\": 10, \"actions\": [{\"frame\": 0, \"player\": 0, \"swap\": [0, 0, 1], "
         "\"drag\": [0, 0, 1]}]}",
         "actions[0]: expected exactly one of swap, hold, press, forceFall and drag"},
        {"{\"frames\": 10, \"actions\": [{\"frame\": 0, \"player\": 0, \"drag\": [1, 0, 0]}]}",
         "actions[0].drag[2]: expected the cells to carry the block"},
        {"{\"frames\": 10, \"actions\": [{\"frame\": 0, \"player\": 0, \"drag\": [1, 0, -2]}]}",
         "actions[0].drag: the cell it is carried to, column -1, is off the board"},
        {"{\"frames\": 10, \"actions\": [{\"frame\": 0, \"player\": 0, \"drag\": [1, 0, 1], "
         "\"frames\": 0}]}",
         "actions[0].frames: expected an integer from 1"},
        {"{\"frames\": 10, \"players\": [{\"type\": \"AI\"}], \"actions\": [{\"frame\": 0, "
         "\"player\": 0, \"drag\": [1, 0, 1]}]}",
         "actions[0].drag: a computer player reads no pointer"},
        {"{\"frames\": 99, \"actions\": [{\"frame\": 50, \"player\": 0, \"drag\": [1, 0, 1]}, "
         "{\"frame\": 40, \"player\": 0, \"drag\": [3, 0, 1], \"frames\": 4}, "
         "{\"frame\": 46, \"player\": 0, \"drag\": [3, 0, 1]}]}",
         "actions[2].frame: the pointer is still dragging until frame 46 (actions[1])"},
    };
    const std::filesystem::path file = TempFile("bad.json");
    for (const Case& c : cases) {
        WriteFile(file, c.text);
        const VerbRun run = Run({"scenario", file.string()});
        EXPECT_EQ(run.code, EXIT_BAD_INPUT) << c.text;
        EXPECT_EQ(run.out, "") << c.text;
        // Counting newlines checks that reading stops at the first problem and that the message
        // ends its line.
        EXPECT_EQ(CountLines(run.err), 1) << c.text << ": " << run.err;
        EXPECT_NE(run.err.find(c.key), std::string::npos) << c.text << ": " << run.err;
    }
    // This file was never written. It sits in the test's own temporary folder, so no other run can
    // have left one there.
    EXPECT_EQ(Run({"scenario", (file.parent_path() / "missing.json").string()}).code,
              EXIT_BAD_INPUT);
}

// Covers both the options themselves and the values inside --players, where the message quotes the
// word that was not understood.
TEST_F(VerbTest, BadSimArgumentsAreRefusedWithTheirName) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // A number has to be used up entirely, so "7x" is refused rather than read as 7. Some options
    // depend on the mode: --time-limit is accepted for a TimeAttack but not for Versus. The name
    // UNUSED is refused as a power just like the invented Laser.
    const std::vector<Case> cases = {
        {{"sim"}, "--mode: missing"},
        {{"sim", "--mode", "Campaign"}, "--mode: expected ScoreAttack, TimeAttack or Versus"},
        {{"sim", "--mode", "Versus", "--players", "ai:Normal"}, "--players: Versus needs 2 to 4"},
        {{"sim", "--mode", "Versus", "--players", "ai:Nobody,local"}, "unknown preset \"Nobody\""},
        {{"sim", "--mode", "Versus", "--players", "human,local"},
         "expected local[:POWER] or ai:PRESET[:POWER]"},
        {{"sim", "--mode", "Versus", "--players", "local:Laser,ai:Hard"},
         "unknown power \"Laser\""},
        {{"sim", "--mode", "Versus", "--players", "local,ai:Hard:UNUSED"},
         "unknown power \"UNUSED\""},
        {{"sim", "--mode", "ScoreAttack", "--seed", "7x"}, "--seed: expected an integer"},
        {{"sim", "--mode", "TimeAttack", "--time-limit", "-5"}, "--time-limit: expected a number"},
        {{"sim", "--mode", "Versus", "--time-limit", "30"}, "--time-limit: only a TimeAttack"},
        {{"sim", "--mode", "ScoreAttack", "--garbage", "Lots"}, "--garbage: expected Normal"},
        {{"sim", "--mode", "ScoreAttack", "--max-seconds"}, "--max-seconds: missing its value"},
        {{"sim", "--mode", "ScoreAttack", "--fast"}, "--fast: unknown argument"},
        {{"sim", "--mode", "ScoreAttack", "--lang", "Breton"},
         "--lang: expected one of English, French, Brezhoneg, Japanese"},
    };
    for (const Case& c : cases) {
        const VerbRun run = Run(c.args);
        EXPECT_EQ(run.code, EXIT_BAD_INPUT) << c.message;
        EXPECT_EQ(run.out, "") << c.message;
        EXPECT_EQ(CountLines(run.err), 1) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

// Ties the help text to UiShot::PAGES: adding, removing or reordering a page in one place and not
// in the other fails here.
TEST_F(VerbTest, TheHelpListsEveryPageOfScreenshotUi) {
    const VerbRun run = Run({"--help"});
    ASSERT_EQ(run.code, EXIT_OK);
    // After the option, its pages separated by "|" over as many lines as they take.
    constexpr std::string_view OPTION = "--screenshot-ui ";
    const std::size_t from = run.out.find(OPTION);
    // If the option is not found, from is npos, and a search starting there finds nothing either.
    // Checking to alone therefore covers both searches.
    const std::size_t to = run.out.find(" FILE [--size", from);
    ASSERT_NE(to, std::string::npos) << run.out;
    // Starts with one empty name because there is one more page than there are separators: "a|b"
    // has one bar and gives two names.
    std::vector<std::string> listed(1);
    for (const char c : run.out.substr(from + OPTION.size(), to - from - OPTION.size())) {
        if (c == '|') {
            // A bar closes the current name by opening the next one.
            listed.emplace_back();
        } else if (c != ' ' && c != '\n') {
            // Spaces and line breaks are dropped, so the help may wrap its list anywhere without
            // changing the names read from it.
            listed.back() += c;
        }
    }
    // Vector equality compares the order as well as the names.
    EXPECT_EQ(listed, std::vector<std::string>(UiShot::PAGES.begin(), UiShot::PAGES.end()));
}

// Listing works without --mode, which sim otherwise insists on. Only the first three names are
// pinned, so stronger presets can be added after them.
TEST_F(VerbTest, ListsPresetsWeakestFirst) {
    const VerbRun run = Run({"sim", "--list-presets"});
    ASSERT_EQ(run.code, EXIT_OK);
    EXPECT_TRUE(run.out.starts_with("Beginner\nEasy\nNormal\n")) << run.out;
}

// The limit itself has to finish the match: the reason is "over", as for a match that ends by
// itself, not the "frames" of a cut-off run.
TEST_F(VerbTest, TimeAttackEndsByItsLimitWithTheBoardOver) {
    const VerbRun run =
        Run({"sim", "--mode", "TimeAttack", "--players", "ai:Master", "--time-limit", "5"});
    ASSERT_EQ(run.code, EXIT_OK) << run.err;
    EXPECT_NE(run.out.find("\"reason\":\"over\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"gameOver\":true"), std::string::npos) << run.out;
    // The clock stops at the limit, not when the result shows a moment later.
    EXPECT_NE(run.out.find("\"timeElapsed\":5,"), std::string::npos) << run.out;
}

// Without the limit a match runs until it is over. Here it is stopped while still in play, which
// counts as success and changes only the reason.
TEST_F(VerbTest, MaxSecondsCutsAMatchOff) {
    const VerbRun run = Run({"sim", "--mode", "ScoreAttack", "--max-seconds", "2"});
    ASSERT_EQ(run.code, EXIT_OK) << run.err;
    EXPECT_NE(run.out.find("\"reason\":\"frames\""), std::string::npos) << run.out;
    // No comma follows the 2, so a fraction after it is accepted, unlike the exact 5 expected of
    // the time attack.
    EXPECT_NE(run.out.find("\"timeElapsed\":2"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace Kel
