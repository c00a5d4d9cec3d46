// Reading the campaign from its folder: worlds in order with their levels, backgrounds, and one
// error per faulty file.
#include <gtest/gtest.h>

#include "LevelFileFixture.h"
#include "levels/LevelBank.h"

namespace Kel {
namespace {

// Fixture for campaigns on disk. WriteCampaign lays down a complete campaign that loads without
// errors, the tests overwrite, add or remove single files, and Load reads the folder back through
// LevelBank::Load. A test must write before it loads, since each Load reads the folder as it is at
// that moment.
class LevelBankLoadTest : public LevelFileTest {
protected:
    std::filesystem::path Campaign() const { return Folder() / "campaign"; }

    // A campaign of two worlds whose files the tests then spoil one at a time.
    void WriteCampaign() const {
        // The two background ids, 0 and 4, are the ones that the worlds and levels below refer to,
        // so a new reference needs its id added here. The key "note" is accepted in this file,
        // while other unknown keys are errors.
        Write(Campaign() / "campaign.json", R"({"worlds": ["one", "two"],
            "backgrounds": [{"id": 0, "name": "classic", "mainColor": "#102030"},
                            {"id": 4, "name": "reef", "mainColor": "#2E8FA6", "sprite": "s"}],
            "scoreAttackBackgrounds": [4], "note": "for the tests"})");
        Write(Campaign() / "one" / "world.json",
              R"({"displayName": "One", "nameKey": "World_One", "theme": "meadow",
                  "background": 4, "isFirstWorld": true, "levels": ["a.tavrik", "b.tavrik"]})");
        Write(Campaign() / "one" / "a.tavrik", R"({"totalCombos": 3, "dialog": "hello"})");
        // The single row has three cells and no width is given, so it fits the default width of 6;
        // campaign rows wider than the board are refused.
        Write(Campaign() / "one" / "b.tavrik", R"({"levelType": 2, "blocks": [[1, 1, 1]]})");
        Write(Campaign() / "two" / "world.json",
              R"({"displayName": "Two", "theme": "reef", "isLastStoryWorld": true,
                  "countForCompletion": false, "levels": ["c.tavrik"]})");
        Write(Campaign() / "two" / "c.tavrik",
              R"({"levelType": 3, "background": 0, "ai": {"difficulty": "Normal"}})");
    }

    LevelBankLoad Load() const {
        LevelContent content = Content();
        // Only "Normal" is a known preset. That lets the opponent of c.tavrik through and makes
        // "Grandmaster" fail in the table of faults.
        content.isPreset = [](std::string_view name) { return name == "Normal"; };
        return LevelBank::Load(Campaign(), content);
    }
};

TEST_F(LevelBankLoadTest, ReadsWorldsLevelsAndBackgroundsInOrder) {
    WriteCampaign();
    const LevelBankLoad load = Load();
    // Checking each file's error first makes a failure name the file and its fault, which the
    // success flag alone would not.
    for (const LevelFileCheck& file : load.files) {
        EXPECT_EQ(file.error, "") << file.path;
    }
    EXPECT_TRUE(load.success);
    // The load reports on each file it reads: campaign.json, two world files and three levels make
    // 6.
    EXPECT_EQ(load.files.size(), 6u);
    const LevelBank& bank = load.bank;
    ASSERT_EQ(bank.GetWorldsCount(), 2);
    // World and level numbers start at 1, so GetWorld(1) is the first entry of "worlds".
    const World& one = *bank.GetWorld(1);
    EXPECT_EQ(one.displayName, "One");
    EXPECT_EQ(one.nameKey, "World_One");
    EXPECT_EQ(bank.GetWorld(2)->nameKey, "");
    EXPECT_EQ(one.theme, "meadow");
    EXPECT_TRUE(one.isFirstWorld);
    EXPECT_TRUE(bank.GetWorld(2)->isLastStoryWorld);
    EXPECT_FALSE(bank.GetWorld(2)->countForCompletion);
    const auto a = bank.GetLevel(1, 1, false);
    // A level takes its name from its file name without the extension.
    EXPECT_EQ(a->name, "a");
    EXPECT_EQ(a->dialog, "hello");
    // The level must point to the very world held by the bank, so addresses are compared.
    EXPECT_EQ(a->world, &one);
    EXPECT_EQ(bank.GetLevel(1, 2, false)->type, LevelType::Puzzle);
    EXPECT_EQ(bank.GetLevel(2, 1, false)->ai->difficulty, "Normal");
    EXPECT_EQ(bank.GetNextLevel(a.get(), true)->name, "b");
    // The text "#2E8FA6" and the number 0x2E8FA6 must give the same colour, with red in the
    // highest byte.
    EXPECT_EQ(bank.GetBackground(4)->mainColor, Color::FromRgb(0x2E8FA6));
    EXPECT_EQ(bank.GetBackground(4)->sprite, "s");
    ASSERT_EQ(bank.ScoreAttackBackgrounds().size(), 1u);
    EXPECT_EQ(bank.ScoreAttackBackgrounds()[0]->name, "reef");
}

// Each case rebuilds the intact campaign, replaces or adds one file, and expects exactly one
// error, reported for that file.
TEST_F(LevelBankLoadTest, EachFaultIsTheErrorOfItsFile) {
    struct Case {
        const char* file;
        const char* text;
        // The file whose check fails, and how its error ends.
        const char* failing;
        const char* error;
    };
    // Some rows hold more than one fault or a near miss. The two backgrounds share an id but also
    // lack names, and the missing name is what gets reported. "totalcombo" resembles a real key
    // but is not matched to it.
    const Case cases[] = {
        {"campaign.json", R"({"worlds": []})", "campaign.json",
         "key \"worlds\": expected a list of file names, got array"},
        {"campaign.json", R"({"worlds": ["one", "../one"]})", "campaign.json",
         "key \"worlds[1]\": expected a file name inside the folder, got \"../one\""},
        {"campaign.json", R"({"worlds": ["one", "one"]})", "campaign.json",
         "key \"worlds[1]\": listed twice"},
        {"campaign.json", R"({"worlds": ["one"], "extra": 1})", "campaign.json",
         "unknown key \"extra\""},
        {"campaign.json", R"({"worlds": ["one"], "backgrounds": [{"id": 1}, {"id": 1}]})",
         "campaign.json", "key \"backgrounds[0].name\": expected a text that is not empty"},
        {"campaign.json", R"({"worlds": ["one"], "backgrounds": [{"id": 1, "name": "a",
            "mainColor": "red"}]})",
         "campaign.json", "key \"backgrounds[0].mainColor\": expected a colour \"#RRGGBB\""},
        {"campaign.json", R"({"worlds": ["one"], "scoreAttackBackgrounds": [7]})", "campaign.json",
         "key \"scoreAttackBackgrounds\": no background of the campaign has the id 7"},
        {"one/world.json", R"({"displayName": "One", "theme": "t", "levels": ["a.tavrik"],
            "background": 9})",
         "one/world.json", "key \"background\": no background of the campaign has the id 9"},
        {"one/world.json", R"({"displayName": "One", "theme": "t", "levels": ["a.tavrik"],
            "colour": 1})",
         "one/world.json", "unknown key \"colour\""},
        {"one/a.tavrik", R"({"background": 2})", "one/a.tavrik",
         "key \"background\": no background of the campaign has the id 2"},
        {"one/a.tavrik", R"({"totalcombo": 3})", "one/a.tavrik", "Unknown key \"totalcombo\"."},
        {"one/a.tavrik", R"({"blocks": [[5]]})", "one/a.tavrik",
         "blocks[0][0]: no block kind has the id 5"},
        {"two/c.tavrik", R"({"levelType": 3, "ai": {"difficulty": "Grandmaster"}})", "two/c.tavrik",
         "no computer preset is named \"Grandmaster\""},
        {"two/extra.tavrik", "{}", "two/extra.tavrik", "not listed in the levels of "},
    };
    for (const Case& c : cases) {
        // The folder is emptied first because WriteCampaign only overwrites its own files; an
        // added one such as two/extra.tavrik would stay behind and count as a second error in a
        // later case.
        std::filesystem::remove_all(Campaign());
        WriteCampaign();
        Write(Campaign() / c.file, c.text);
        const LevelBankLoad load = Load();
        EXPECT_FALSE(load.success) << c.file << " " << c.text;
        const auto failing = std::ranges::find_if(
            load.files, [](const LevelFileCheck& file) { return !file.error.empty(); });
        // Stops the test before the iterator is dereferenced when no file failed.
        ASSERT_NE(failing, load.files.end()) << c.text;
        EXPECT_EQ(failing->path, Campaign() / c.failing) << c.text;
        EXPECT_NE(failing->error.find(c.error), std::string::npos)
            << c.text << "\n gave: " << failing->error;
        // A faulty campaign.json must not set off further errors. Several rows drop the background
        // list, for example, yet world "one", which asks for background 4, is not reported as
        // well.
        EXPECT_EQ(std::ranges::count_if(
                      load.files, [](const LevelFileCheck& file) { return !file.error.empty(); }),
                  1)
            << c.text;
    }
}

// A broken level makes the load unsuccessful but does not cost the rest: the bank still holds the
// world and its other levels.
TEST_F(LevelBankLoadTest, ALevelThatFailsIsAnEmptySlotOfItsWorld) {
    WriteCampaign();
    Write(Campaign() / "one" / "a.tavrik", "{ not json");
    const LevelBankLoad load = Load();
    EXPECT_FALSE(load.success);
    // GetLevels passes over the failed level, so "b" is at index 0 although it is second in the
    // world file.
    const auto levels = load.bank.GetLevels(1);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0]->name, "b");
    // A missing world file leaves its world out.
    std::filesystem::remove(Campaign() / "two" / "world.json");
    // The folder is read again with a.tavrik still broken. World "one" remains despite that, and
    // only "two" is gone.
    EXPECT_EQ(Load().bank.GetWorldsCount(), 1);
}

}  // namespace
}  // namespace Kel
