// Level files on disk: writing and reading back, refused files, the two custom level folders,
// and the record of an existing level.
#include <gtest/gtest.h>

#include "LevelFileFixture.h"
#include "board/BoardPicture.h"
#include "levels/CommunityLevel.h"

namespace Kel {
namespace {

using CommunityLevelFilesTest = LevelFileTest;

// A record with a value in every field that differs from its default.
CommunityLevel Full() {
    CommunityLevel l;
    // The quotes, the non-ASCII letter and the line break in these texts need escaping or careful
    // encoding to come back unchanged.
    l.levelName = "Name \"quoted\"";
    l.author = "Åsa";
    l.description = "Line one\nline two";
    l.date = "2024-02-29T12:30:00";
    l.error = "kept in the file, not read back";
    // Type 4 is a survival level, whose move limit the checks set to 0 when the file is read.
    l.levelType = 4;
    l.background = 7;
    l.width = 3;
    l.height = 4;
    // Four rows of three, matching the height and width above. The -1 is kept in the record,
    // though an export turns it into 0.
    l.blocks = {{1, 0, 2}, {0, 3, 0}, {-1, 0, 0}, {2, 2, 1}};
    l.previewLines = 1;
    l.startLines = 2;
    l.startSpeed = 5;
    l.limitSpeed = 9;
    l.noScrolling = true;
    l.noSpeedUp = true;
    l.gridAngle = 12.5f;
    l.hideGridOnPause = true;
    l.randomSeed = 1234;
    // Too large for 32 bits, so a score cut to that size on the way would show.
    l.targets.score = 9'000'000'000;
    // Fractions such as 0.1 have no exact binary form, so these show whether the written digits
    // are enough to get the same float back.
    l.targets.timeReached = 0.1f;
    l.targets.timeMax = 99.9f;
    l.timeLimit = 120.25f;
    l.targets.highestCombo = 2;
    l.targets.totalCombos = 3;
    l.targets.total4Combos = 4;
    l.targets.total5Combos = 5;
    l.targets.totalLCombos = 6;
    l.targets.speedLevel = 7;
    l.targets.highestChain = 8;
    l.targets.totalChains = 9;
    l.targets.digHeight = 10;
    l.maxMovesCount = 11;
    ThrowGarbageSettings garbage;
    garbage.enabled = true;
    garbage.delay = 1.5f;
    garbage.duration = 30;
    garbage.minFrequency = 0.3f;
    garbage.garbageSize = 4;
    l.throwGarbage = garbage;
    ChangeColorsSettings colors;
    colors.enabled = true;
    colors.addNewColors = true;
    colors.cooldown = 7.75f;
    l.changeColors = colors;
    AddBlocksFileSettings adding;
    adding.enabled = true;
    adding.blockCount = 6;
    adding.blocksColors = {3, 1};
    l.addBlocksModifier = adding;
    HideBlocksSettings hiding;
    hiding.enabled = true;
    hiding.gridHidePercent = 0.15f;
    l.hideBlocksModifier = hiding;
    l.campaign.dialog = "intro";
    l.campaign.ai = LevelOpponent{"ilo", "Hard", PowerType::LineHider};
    l.campaign.aiDisablePower = true;
    SpeedSettings speed;
    speed.enabled = true;
    speed.duration = 0;
    speed.waves = {{1, 2, 3}, {0.5f, 0.25f, 1.5f}};
    l.campaign.speedModifier = speed;
    return l;
}

TEST_F(CommunityLevelFilesTest, AWrittenRecordReadsBackWithEveryValue) {
    const CommunityLevel written = Full();
    const std::filesystem::path file = Folder() / "full.tavrik";
    ASSERT_EQ(written.ToFile(file), "");
    // Reading the text without the file leaves the checks out, so the move limit of 11 survives
    // here.
    CommunityLevel read = Parse(written.ToText());
    // The error is never read: the checks make it anew.
    EXPECT_EQ(read.error, "");
    // Only the error may differ. Copying it over lets one comparison cover the rest of the record.
    read.error = written.error;
    EXPECT_EQ(read, written);
    // Through the file the checks run too: a survival level has no move limit.
    CommunityLevel fromFile = CommunityLevel::FromFile(file, LevelOrigin::Campaign);
    EXPECT_EQ(fromFile.error, "");
    EXPECT_EQ(fromFile.path, file);
    EXPECT_EQ(fromFile.maxMovesCount, 0);
    // Path, error and move limit are the known differences, so they are set back before the whole
    // record is compared.
    fromFile.path.clear();
    fromFile.error = written.error;
    fromFile.maxMovesCount = written.maxMovesCount;
    EXPECT_EQ(fromFile, written);
}

TEST_F(CommunityLevelFilesTest, EachLayoutRowIsOneLine) {
    const std::string text = Full().ToText();
    EXPECT_NE(text.find("  \"blocks\": [\n    [1, 0, 2],\n    [0, 3, 0],\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("\"blocksColors\": [3, 1]"), std::string::npos);
    EXPECT_NE(text.find("\"gridHidePercent\": 0.15,"), std::string::npos);
    // HasErrors follows from the error text set in Full and is the last key, followed by the brace
    // and a final line break.
    EXPECT_NE(text.find("\"HasErrors\": true\n}\n"), std::string::npos);
    // A custom level's file has none of the campaign's keys.
    const std::string plain = CommunityLevel{}.ToText();
    EXPECT_EQ(plain.find("\"dialog\""), std::string::npos);
    EXPECT_NE(plain.find("\"levelName\": null,"), std::string::npos);
    EXPECT_NE(plain.find("\"HasErrors\": false"), std::string::npos);
}

TEST_F(CommunityLevelFilesTest, ErrorKeysOfAFileHaveNoEffect) {
    const CommunityLevel l = CommunityLevel::FromFile(
        Write(Folder() / "e.tavrik", R"({"error": "broken", "HasErrors": true})"));
    EXPECT_EQ(l.error, "");
    // The two keys are known ones that are passed over, so they aren't listed as unknown either.
    EXPECT_TRUE(l.unknownKeys.empty());
}

TEST_F(CommunityLevelFilesTest, AFileThatCannotBeReadIsARecordWithItsError) {
    struct Case {
        const char* name;
        std::string text;
        const char* problem;
    };
    // Each text fails for a different reason: syntax, the type of a value, the encoding (a lone E9
    // byte is not UTF-8) and the size. The last is one byte over the limit and all spaces, yet the
    // answer is about its size, not its JSON.
    const Case cases[] = {
        {"garbage.tavrik", "not json at all", "not valid JSON: "},
        {"types.tavrik", R"({"width": true})", "key \"width\": expected a whole number"},
        {"latin1.tavrik", "{\"author\": \"\xE9\"}", "not UTF-8 text"},
        {"huge.tavrik", std::string(CommunityLevel::KIND.maxBytes + 1, ' '), "too large"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path file = Write(Folder() / c.name, c.text);
        // A new capture for each file, so that a line from an earlier case can't satisfy the
        // checks.
        LogCapture log;
        const CommunityLevel l = CommunityLevel::FromFile(file);
        const std::string prefix = "Couldn't parse level " + file.string() + ": ";
        EXPECT_TRUE(l.error.starts_with(prefix + c.problem)) << l.error;
        EXPECT_EQ(l.error.find('\n'), std::string::npos);
        EXPECT_EQ(l.path, file);
        EXPECT_TRUE(log.Contains("ERROR|Couldn't parse level " + file.string()));
        EXPECT_TRUE(log.Contains("DEBUG|Found custom level: " + file.string()));
    }
    std::filesystem::create_directories(Folder() / "folder.tavrik");
    EXPECT_EQ(CommunityLevel::FromFile(Folder() / "folder.tavrik").error,
              "Couldn't parse level " + (Folder() / "folder.tavrik").string() +
                  ": a folder, not a regular file");
    EXPECT_TRUE(CommunityLevel::FromFile(Folder() / "missing.tavrik")
                    .error.ends_with(": cannot open the file: No such file or directory"));
}

TEST_F(CommunityLevelFilesTest, AUserFileWinsOverAShippedOneOfTheSameName) {
    const auto shipped = Folder() / "shipped";
    const auto user = Folder() / "user";
    Write(shipped / "a.tavrik", R"({"author": "shipped"})");
    Write(shipped / "b.tavrik", R"({"author": "shipped"})");
    // Another extension here and a subfolder below: neither file is picked up, which leaves a, b
    // and z.
    Write(shipped / "notes.txt", "not a level");
    Write(shipped / "deeper" / "c.tavrik", "{}");
    Write(user / "b.tavrik", R"({"author": "user"})");
    Write(user / "z.tavrik", R"({"levelType": 3})");
    const auto levels = CommunityLevel::GetAllCustomLevels(shipped, user);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0].path, shipped / "a.tavrik");
    EXPECT_EQ(levels[1].path, user / "b.tavrik");
    EXPECT_EQ(levels[1].author, "user");
    EXPECT_EQ(levels[2].Filename(), "z.tavrik");
    // A level that fails the checks stays in the list with its error.
    EXPECT_TRUE(levels[2].HasErrors());

    LogCapture log;
    EXPECT_EQ(CommunityLevel::GetAllCustomLevels(Folder() / "none", Folder() / "neither").size(),
              0u);
    // Comparing the whole list proves that only the first folder is reported; a missing user
    // folder passes in silence.
    EXPECT_EQ(log.messages, std::vector<std::string>{"ERROR|Custom levels directory not found: " +
                                                     (Folder() / "none").string()});
}

TEST_F(CommunityLevelFilesTest, AnExportedLevelReadsBackAsTheSameLevel) {
    CommunityLevel source = Full();
    source.levelType = 2;
    source.width = 3;
    source.height = 4;
    source.error.clear();
    ASSERT_EQ(CommunityLevel::SanityChecks(source), "");
    const auto level = source.ToLevel(Content(), nullptr).level;
    ASSERT_TRUE(level);

    LogCapture log;
    const CommunityLevel exported = CommunityLevel::FromLevel(*level);
    EXPECT_TRUE(log.messages.empty());
    // These three are fixed by the export, not taken from the source, which had its own author,
    // description and date.
    EXPECT_EQ(exported.author, "Oren Kask");
    EXPECT_EQ(exported.description, "Level from the original game.");
    EXPECT_EQ(exported.date, "2020-10-08T00:00:00");
    // Negative ids are empty cells: they come back as 0.
    EXPECT_EQ(exported.blocks,
              (std::vector<std::vector<std::int32_t>>{{1, 0, 2}, {0, 3, 0}, {0, 0, 0}, {2, 2, 1}}));
    EXPECT_FALSE(exported.campaign.speedModifier);
    // The checks can change the record they are given, as with the move limit of a survival level,
    // so they get a copy and exported stays as it was for the comparison below.
    CommunityLevel again = exported;
    ASSERT_EQ(CommunityLevel::SanityChecks(again), "");
    const auto reread = again.ToLevel(Content(), nullptr).level;
    ASSERT_TRUE(reread);
    // A second export equal to the first shows that nothing more is lost on the way through a
    // record.
    EXPECT_EQ(CommunityLevel::FromLevel(*reread), exported);
    // Gathers the definitions column by column as pointers, so equal means the same definition
    // objects, not just similar ones.
    const auto cells = [](const Level& l) {
        std::vector<std::vector<const BlockDefinition*>> columns;
        for (const BlockDefinitionArray& column : *l.grid.blocks) {
            columns.push_back(column.b);
        }
        return columns;
    };
    for (const auto& [name, same] :
         {std::pair{"grid",
                    reread->grid.width == level->grid.width && cells(*reread) == cells(*level)},
          std::pair{"objective", reread->objective->stats == level->objective->stats},
          std::pair{"garbage", reread->throwGarbage == level->throwGarbage},
          std::pair{"adding", reread->addBlocksModifier == level->addBlocksModifier},
          std::pair{"seed", reread->seed == 1234 && !reread->randomSeed}}) {
        EXPECT_TRUE(same) << name;
    }
}

TEST_F(CommunityLevelFilesTest, ExportSkipsBlocksOutsideItsBoardWithANeutralMessage) {
    Level level;
    level.grid.width = 2;
    level.grid.height = 2;
    // The storage is three by three while the grid claims two by two, so the block in column 2
    // lies outside and the one in column 0 inside.
    level.grid.blocks =
        std::make_shared<std::vector<BlockDefinitionArray>>(3, BlockDefinitionArray(3));
    (*level.grid.blocks)[2].b[0] = Kind(1);
    (*level.grid.blocks)[0].b[0] = Kind(2);
    LogCapture log;
    const CommunityLevel exported = CommunityLevel::FromLevel(level);
    // The level keeps columns and the record keeps rows: index 0 of column 0 becomes the first
    // cell of the first row.
    EXPECT_EQ(exported.blocks, (std::vector<std::vector<std::int32_t>>{{2, 0}, {0, 0}}));
    EXPECT_TRUE(log.Contains("ERROR|Level export: the block at column 2, index 0 lies outside"));
    // A level that sets neither a seed nor a background exports both as -1.
    EXPECT_EQ(exported.randomSeed, -1);
    EXPECT_EQ(exported.background, -1);
}

}  // namespace
}  // namespace Kel
