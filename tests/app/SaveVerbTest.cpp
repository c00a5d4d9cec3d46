// tavrik save show | import, and a headless match recording into the save of --save-dir.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "VerbFixture.h"
#include "engine/KeyValueStore.h"
#include "engine/Platform.h"
#include "i18n/I18n.h"

namespace Kel {
namespace {

// Gives each test an empty save folder. The tests count on the verbs using this same folder when
// no path is given: what Import writes is looked for directly in `save` and beside it.
class SaveVerbTest : public VerbTest {
protected:
    // The body runs after the members are set, so the folder's path is known. Removing it first
    // clears saves, backups and scores of an earlier test or run, which would break the checks
    // that no save exists.
    SaveVerbTest() {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }

    // The stream is a temporary, closed by the end of the statement, so a verb run next sees the
    // whole text.
    static void WriteText(const std::filesystem::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // Reads raw bytes, white space included, so that saves can be compared exactly.
    static std::string ReadText(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The imported file lies outside the save folder, so it cannot be mistaken for something the
    // verb wrote there.
    VerbRun Import(const std::string& json) {
        const std::filesystem::path file = TempFile("import.json");
        WriteText(file, json);
        return Run({"save", "import", file.string()});
    }

    const std::filesystem::path folder = TempFile("saved");
    // Built from the folder above and so declared after it.
    const std::filesystem::path save = folder / "tavrik.sav";
};

// Written exactly as show prints it, in key order and spacing, so the round trip is a plain string
// comparison. The values are chosen away from a new save's, such as 12 against 1 and false against
// true, so a key that import dropped would show up. World 2 stands before world 1 to check that
// the order of the list is kept.
constexpr std::string_view EVERY_KEY =
    R"({"levels": [{"world": 2, "level": 5, "done": true}, {"world": 1, "level": 3, "done": false}], )"
    R"("maxSpeedLevel": 12, "tutorialDone": true, "musicVolume": 0.3, "soundVolume": 0.0, )"
    R"("playTime": 3600.25, "screenshake": false, "language": "Brezhoneg", "colorSet": )"
    R"("Protanopia", "allowRumble": false})";

TEST_F(SaveVerbTest, AnEmptyFolderShowsANewSaveAndImportThenShowRoundTripsEveryKey) {
    // A new save takes its language from the system, so the expected text is worked out on the
    // machine running the test.
    const std::string language(ToString(I18n::Convert(Engine::Platform::SystemLanguage())));
    const VerbRun fresh = Run({"save", "show"});
    EXPECT_EQ(fresh.code, EXIT_OK) << fresh.err;
    EXPECT_EQ(fresh.out,
              R"({"levels": [], "maxSpeedLevel": 1, "tutorialDone": false, "musicVolume": 1.0, )"
              R"("soundVolume": 1.0, "playTime": 0.0, "screenshake": true, "language": ")" +
                  language + R"(", "colorSet": "Default", "allowRumble": true})" + "\n");
    EXPECT_FALSE(std::filesystem::exists(save)) << "show writes nothing";

    const VerbRun imported = Import(std::string(EVERY_KEY));
    EXPECT_EQ(imported.code, EXIT_OK) << imported.err;
    // Names the file outright, where the other calls leave it to the default folder.
    const VerbRun shown = Run({"save", "show", save.string()});
    EXPECT_EQ(shown.out, std::string(EVERY_KEY) + "\n");

    // A subset keeps a new save's values for the rest; the replaced file is the backup.
    const std::string before = ReadText(save);
    // Import does not merge into the present save: the levels and the speed level 12 imported
    // before are gone, back to [] and 1.
    EXPECT_EQ(Import(R"({"tutorialDone": true})").code, EXIT_OK);
    EXPECT_EQ(ReadText(folder / "tavrik.sav.bak"), before);
    EXPECT_NE(
        Run({"save", "show"}).out.find(R"("levels": [], "maxSpeedLevel": 1, "tutorialDone": true)"),
        std::string::npos);
}

TEST_F(SaveVerbTest, BadValuesAreRefusedNamingTheKeyAndWriteNothing) {
    // The last two cases, an unclosed object and an array, have no fixed wording. Searching for an
    // empty string succeeds at once, so for them only the exit code, the single line and the
    // absent save are checked.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"musicVolume": 1.5})", "musicVolume: expected a number from 0.0 to 1.0"},
        {R"({"soundVolume": -0.1})", "soundVolume: expected a number from 0.0 to 1.0"},
        {R"({"language": "Klingon"})", "language: unknown value \"Klingon\""},
        {R"({"colorSet": "Sepia"})", "colorSet: unknown value \"Sepia\""},
        {R"({"maxSpeedLevel": 0})", "maxSpeedLevel:"},
        {R"({"playTime": -1})", "playTime:"},
        {R"({"screenshake": 1})", "screenshake:"},
        {R"({"volume": 1})", "volume:"},
        {R"({"levels": [{"world": 1}]})", "levels[0].level: missing"},
        {R"({"levels": [{"world": 1, "level": 1}, {"world": 1, "level": 1, "done": false}]})",
         "levels[1]: world 1 level 1 is listed twice"},
        {R"({"levels": {}})", "levels:"},
        {R"({"musicVolume": 0.5)", ""},
        {"[]", ""},
    };
    for (const auto& [json, says] : cases) {
        const VerbRun run = Import(json);
        EXPECT_EQ(run.code, EXIT_BAD_INPUT) << json;
        EXPECT_EQ(CountLines(run.err), 1) << json << ": " << run.err;
        EXPECT_NE(run.err.find(says), std::string::npos) << json << ": " << run.err;
        // The folder starts empty and no case may write, so one save written by mistake would fail
        // this case and the ones after it.
        EXPECT_FALSE(std::filesystem::exists(save)) << json;
    }
}

TEST_F(SaveVerbTest, ADamagedSaveIsShownAsAnErrorAndKeptAsideWhenAnImportReplacesIt) {
    ASSERT_EQ(Import(std::string(EVERY_KEY)).code, EXIT_OK);
    const std::string whole = ReadText(save);
    // Dropping the last 7 bytes leaves a save that begins well and breaks off.
    const std::string cut = whole.substr(0, whole.size() - 7);
    WriteText(save, cut);

    const VerbRun shown = Run({"save", "show"});
    // A damaged save is a failure of the run, not bad input as a faulty import file is.
    EXPECT_EQ(shown.code, EXIT_FAILED);
    EXPECT_EQ(shown.out, "");
    EXPECT_EQ(CountLines(shown.err), 1);
    EXPECT_NE(shown.err.find(save.string() + ": byte "), std::string::npos) << shown.err;
    EXPECT_EQ(ReadText(save), cut) << "show changes no file";

    // Even an empty import succeeds over the damaged file. The old bytes go to a numbered .damaged
    // file rather than to .bak, where a save that reads is kept.
    EXPECT_EQ(Import("{}").code, EXIT_OK);
    EXPECT_EQ(ReadText(folder / "tavrik.sav.damaged-1"), cut);
    EXPECT_EQ(Run({"save", "show"}).code, EXIT_OK);
}

TEST_F(SaveVerbTest, AScoreAttackPlayedHeadlessRecordsItsBestSpeedLevel) {
    const VerbRun sim = Run({"sim", "--mode", "ScoreAttack", "--players", "ai:Easy"});
    ASSERT_EQ(sim.code, EXIT_OK) << sim.err;
    const VerbRun shown = Run({"save", "show"});
    // No seed is given, so the 4 rests on the verb playing the same match each time. A change to
    // the rules or to the Easy opponent can move it.
    EXPECT_NE(shown.out.find(R"("maxSpeedLevel": 4,)"), std::string::npos) << sim.out << shown.out;
}

TEST_F(SaveVerbTest, ACampaignLevelWonHeadlessIsCompletedInTheSave) {
    const VerbRun sim = Run({"sim", "--level", "1-1", "--players", "ai:Master"});
    ASSERT_EQ(sim.code, EXIT_OK) << sim.err;
    // The winner is a player's index, so 0 is the computer opponent playing the level. Without
    // this win the level would not be recorded as done.
    ASSERT_NE(sim.out.find(R"("winner":0)"), std::string::npos) << sim.out;
    EXPECT_TRUE(
        Run({"save", "show"})
            .out.starts_with(
                R"({"levels": [{"world": 1, "level": 1, "done": true}], "maxSpeedLevel": 1)"));
}

TEST_F(SaveVerbTest, AHeadlessRunWhoseSaveCannotBeWrittenSaysSoAndFails) {
    // With a plain file in the folder's place, nothing can be created beneath that path, so
    // writing the save must fail.
    std::filesystem::remove_all(folder);
    WriteText(folder, "a file where the save folder goes");
    const VerbRun sim = Run({"sim", "--level", "1-1", "--players", "ai:Master"});
    // The lost save turns the exit code into a failure even though the match was played and won;
    // its result still goes to standard output.
    EXPECT_EQ(sim.code, EXIT_FAILED);
    EXPECT_NE(sim.out.find(R"("winner":0)"), std::string::npos) << "the match still reports";
    EXPECT_EQ(sim.err, "tavrik sim: the save " + save.string() +
                           " could not be written (--log says why): this run's progress is not "
                           "kept\n");
}

TEST_F(SaveVerbTest, ScoresListEachBoardsBestBestFirst) {
    EXPECT_EQ(Run({"scores"}).out, "");
    // Three matches on two boards: Easy and Beginner share ScoreAttack, where only the better
    // score is listed, so two lines are expected below.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--mode", "ScoreAttack", "--players", "ai:Easy"},
          {"--mode", "ScoreAttack", "--players", "ai:Beginner"},
          {"--mode", "TimeAttack", "--players", "ai:Normal"}}) {
        std::vector<std::string> sim = {"sim"};
        sim.insert(sim.end(), args.begin(), args.end());
        ASSERT_EQ(Run(sim).code, EXIT_OK);
    }
    const VerbRun all = Run({"scores"});
    EXPECT_EQ(all.code, EXIT_OK) << all.err;
    ASSERT_EQ(CountLines(all.out), 2) << all.out;
    // The lines are ordered by points, not by board name or time of play, so the TimeAttack score
    // has to come ahead of Easy's 8000.
    EXPECT_TRUE(all.out.starts_with(R"({"leaderboard":"TimeAttackShort","points":)")) << all.out;
    EXPECT_NE(all.out.find(R"({"leaderboard":"ScoreAttack","points":8000,"name":"Easy","date":")"),
              std::string::npos)
        << all.out;
    EXPECT_EQ(CountLines(Run({"scores", "--mode", "ScoreAttack"}).out), 1);
    // Versus is a mode that can be played but has no leaderboard, so asking for it is bad input
    // rather than an empty list.
    EXPECT_EQ(Run({"scores", "--mode", "Versus"}).code, EXIT_BAD_INPUT);
}

TEST_F(SaveVerbTest, AStoredScoreThatDoesNotReadIsNamedAndTheOthersListed) {
    ASSERT_EQ(Run({"sim", "--mode", "ScoreAttack", "--players", "ai:Easy"}).code, EXIT_OK);
    {
        // Opens the settings file the match has just written and adds one bad entry, so a score
        // that reads and one that does not stand side by side. It is saved before the verb runs.
        Engine::KeyValueStore store(folder / "settings.txt");
        store.SetString("Kel.Score.TimeAttackLong", "not a score");
        ASSERT_TRUE(store.Save().success);
    }
    const VerbRun run = Run({"scores"});
    // The verb goes on past the bad entry: the good score is still printed, and the failure shows
    // in the exit code and the error line.
    EXPECT_EQ(run.code, EXIT_FAILED);
    EXPECT_EQ(CountLines(run.out), 1) << run.out;
    EXPECT_TRUE(run.out.starts_with(R"({"leaderboard":"ScoreAttack","points":8000,)")) << run.out;
    EXPECT_EQ(run.err, "tavrik scores: " + (folder / "settings.txt").string() +
                           ": Kel.Score.TimeAttackLong holds no score that reads\n");
}

TEST_F(SaveVerbTest, AchievementsListEveryOneWithTheDateOfTheUnlocked) {
    {
        // One achievement is stored with a date and one with a bare number. Both count as
        // unlocked, but only the first has a date to print.
        Engine::KeyValueStore store(folder / "settings.txt");
        store.SetString("Kel.Achievement.Credits", "2026-12-25T17:00:00Z");
        // Not a date, but unlocked all the same: the game never unlocks it again.
        store.SetInt("Kel.Achievement.Chains10", 1);
        ASSERT_TRUE(store.Save().success);
    }
    const VerbRun run = Run({"achievements"});
    EXPECT_EQ(run.code, EXIT_OK) << run.err;
    // One line for each achievement, locked ones included; adding one to the game means raising
    // this count.
    EXPECT_EQ(CountLines(run.out), 16);
    EXPECT_TRUE(run.out.starts_with(R"({"achievement":"Combo10","unlocked":false})"
                                    "\n"));
    EXPECT_NE(
        run.out.find(R"({"achievement":"Credits","unlocked":true,"date":"2026-12-25T17:00:00Z"})"),
        std::string::npos);
    EXPECT_NE(run.out.find(R"({"achievement":"Chains10","unlocked":true})"), std::string::npos);
    // A settings file that cannot be read as a store must fail the verb, not list everything as
    // locked.
    WriteText(folder / "settings.txt", "not a store");
    EXPECT_EQ(Run({"achievements"}).code, EXIT_FAILED);
}

}  // namespace
}  // namespace Kel
