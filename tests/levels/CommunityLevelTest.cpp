// Reading, checking and converting level files.
#include "levels/CommunityLevel.h"

#include <gtest/gtest.h>

#include "LevelFileFixture.h"
#include "board/BoardPicture.h"

namespace Kel {
namespace {

using CommunityLevelTest = LevelFileTest;

// No key is required: "{}" passes SanityChecks with no error, and each value below is the default
// used when its key is absent. The expectations therefore pin the defaults that existing custom
// files rely on, such as a 6 x 10 board with 2 preview lines and 3 start lines.
TEST_F(CommunityLevelTest, AnEmptyObjectIsAPlayableObjectiveLevel) {
    const CommunityLevel file = Checked("{}");
    EXPECT_EQ(file.error, "");
    const auto converted = file.ToLevel(Content(), nullptr);
    ASSERT_TRUE(converted.level) << converted.error;
    const Level& level = *converted.level;
    EXPECT_EQ(level.type, LevelType::Objective);
    EXPECT_EQ(level.grid.width, 6);
    EXPECT_EQ(level.grid.height, 10);
    EXPECT_EQ(level.grid.previewLines, 2);
    EXPECT_EQ(level.grid.startLines, 3);
    EXPECT_EQ(level.grid.startLevel, 1);
    // Without a "blocks" key the layout pointer stays null, rather than pointing to a layout with
    // empty columns, so code that reads a grid must test it first.
    EXPECT_EQ(level.grid.blocks, nullptr);
    ASSERT_TRUE(level.objective);
    // An objective exists even though the file names no target; it holds the same stats as a fresh
    // ObjectiveStats.
    EXPECT_EQ(level.objective->stats, ObjectiveStats{});
    EXPECT_TRUE(level.randomSeed);
    // A converted custom level keeps hold of the record it came from. A campaign level leaves this
    // pointer null, as a later test checks.
    EXPECT_EQ(level.communityLevel->levelName, "");
}

// SanityChecks changes the record it is given and returns the error text, so each case checks
// both. Values out of range are pulled to the nearest limit without an error: type 9 becomes 4,
// type -3 becomes 0, width 1 becomes 2 and 5 preview lines become 3. Only a board that is too
// large or the versus type gives an error here.
TEST_F(CommunityLevelTest, ChecksCorrectTheRecord) {
    struct Case {
        const char* text;
        const char* error;
        // Fields after the checks: type, width, height, preview, start lines, no scrolling,
        // score target, moves.
        int type, width, height, preview, startLines;
        bool noScrolling;
        std::int64_t score;
        int moves;
    };
    // Some corrections depend on other fields. Zero preview lines turn into 2 on a scrolling board
    // but stay 0 with noScrolling. Types 1 and 2 force noScrolling and clear the preview and start
    // lines; type 2 then keeps the move limit and drops the score, while type 1 does the reverse.
    // A board that is too large is still cut to 16 x 24, and its message quotes the size as
    // written.
    const Case cases[] = {
        {R"({"levelType": 9})", "", 4, 6, 10, 2, 3, false, 0, 0},
        {R"({"levelType": -3, "maxMovesCount": 4})", "", 0, 6, 10, 2, 3, false, 0, 0},
        {R"({"width": 1, "height": -5, "previewLines": 5})", "", 0, 2, 2, 3, 3, false, 0, 0},
        {R"({"previewLines": 0, "startLines": -2})", "", 0, 6, 10, 2, 0, false, 0, 0},
        {R"({"previewLines": 0, "noScrolling": true})", "", 0, 6, 10, 0, 3, true, 0, 0},
        {R"({"levelType": 2, "score": 500, "maxMovesCount": 4})", "", 2, 6, 10, 0, 0, true, 0, 4},
        {R"({"levelType": 1, "score": 500, "maxMovesCount": 4})", "", 1, 6, 10, 0, 0, true, 500, 0},
        {R"({"levelType": "Survival", "score": 7})", "", 4, 6, 10, 2, 3, false, 7, 0},
        {R"({"levelType": 3, "maxMovesCount": 4})", "Versus mode is not playable in custom levels.",
         3, 6, 10, 2, 3, false, 0, 4},
        {R"({"width": 40, "height": 100})",
         "The board is 40 x 100, larger than the largest board (16 x 24).", 0, 16, 24, 2, 3, false,
         0, 0},
        {R"({"width": 2147483647})",
         "The board is 2147483647 x 10, larger than the largest board (16 x 24).", 0, 16, 10, 2, 3,
         false, 0, 0},
    };
    for (const Case& c : cases) {
        const CommunityLevel l = Checked(c.text);
        EXPECT_EQ(l.error, c.error) << c.text;
        // The two tuples are compared position by position, so a field added to one must be added
        // at the same place in the other and in the table's rows.
        EXPECT_EQ(std::make_tuple(l.levelType, l.width, l.height, l.previewLines, l.startLines,
                                  l.noScrolling, l.targets.score, l.maxMovesCount),
                  std::make_tuple(c.type, c.width, c.height, c.preview, c.startLines, c.noScrolling,
                                  c.score, c.moves))
            << c.text;
    }
}

// Each target key gets a value other than zero, so any target that the puzzle type failed to clear
// would make the stats differ from a fresh ObjectiveStats. The time and move limits are not
// targets and come through as 30 and 5.
TEST_F(CommunityLevelTest, APuzzleKeepsOnlyItsLimits) {
    const CommunityLevel l = Checked(R"({"levelType": 2, "score": 1, "timeReached": 2,
        "timeMax": 3, "highestCombo": 4, "totalCombos": 5, "total4Combos": 6, "total5Combos": 7,
        "totalLCombos": 8, "speedLevel": 9, "highestChain": 10, "totalChains": 11,
        "digHeight": 12, "timeLimit": 30, "maxMovesCount": 5, "startSpeed": 4})");
    // The level is taken out of the temporary result, so it stays usable after this statement
    // although the result itself is gone.
    const auto level = l.ToLevel(Content(), nullptr).level;
    ASSERT_TRUE(level);
    EXPECT_EQ(level->objective->stats, ObjectiveStats{});
    EXPECT_EQ(level->timeLimit, 30);
    EXPECT_EQ(level->maxMoves, 5);
    EXPECT_TRUE(level->grid.noLevelUp);
    EXPECT_EQ(level->grid.previewLines, 0);
}

// Zero and negative seeds mean the same as no seed: the level is marked random and its seed is
// stored as -1, whatever the file said. The smallest seed a file can fix is 1.
TEST_F(CommunityLevelTest, TheSeedIsFixedOnlyWhenPositive) {
    struct Case {
        const char* text;
        bool random;
        std::int32_t seed;
    };
    const Case cases[] = {
        {"{}", true, -1},
        {R"({"randomSeed": 0})", true, -1},
        {R"({"randomSeed": -9})", true, -1},
        {R"({"randomSeed": 1})", false, 1},
        {R"({"randomSeed": 42})", false, 42},
    };
    for (const Case& c : cases) {
        const auto level = Checked(c.text).ToLevel(Content(), nullptr).level;
        ASSERT_TRUE(level) << c.text;
        EXPECT_EQ(level->randomSeed, c.random) << c.text;
        EXPECT_EQ(level->seed, c.seed) << c.text;
        // GetSeed hands back its argument for a random level and ignores it for a fixed one: with
        // 1000 passed in, seed -9 gives 1000 and seed 42 gives 42.
        EXPECT_EQ(level->GetSeed(1000), c.random ? 1000 : c.seed) << c.text;
    }
}

// The file lists rows from the top, while the grid stores columns. In [[1, 0], [0, 2]] the 1 is at
// the top left and the 2 at the bottom right, so column 0 holds kind 1 then nothing, and column 1
// nothing then kind 2. Id 0 is an empty cell, stored as null.
TEST_F(CommunityLevelTest, TheFirstRowOfTheLayoutIsTheTopRow) {
    const auto level = Checked(R"({"width": 2, "height": 2, "blocks": [[1, 0], [0, 2]]})")
                           .ToLevel(Content(), nullptr)
                           .level;
    ASSERT_TRUE(level && level->grid.blocks);
    const auto& columns = *level->grid.blocks;
    ASSERT_EQ(columns.size(), 2u);
    // Entry r of a column lies in row height - 1 - r.
    EXPECT_EQ(columns[0].b, (std::vector<const BlockDefinition*>{Kind(1), nullptr}));
    // Here height is 2, so entry 1 lies in row 2 - 1 - 1 = 0, the bottom row, which is where kind
    // 2 belongs.
    EXPECT_EQ(columns[1].b, (std::vector<const BlockDefinition*>{nullptr, Kind(2)}));
}

// Ids 9 and 99 match no kind, yet the conversion succeeds because they stand in a third column and
// a third row of a 2 x 2 board and are dropped. Inside the board an unknown id makes the
// conversion fail. Id -1 counts as empty, like 0.
TEST_F(CommunityLevelTest, CellsOutsideTheBoardAndEmptyIdsAreLeftOut) {
    const auto level =
        Checked(R"({"width": 2, "height": 2, "blocks": [[3, -1, 9], [0, 1], [99, 99]]})")
            .ToLevel(Content(), nullptr)
            .level;
    ASSERT_TRUE(level && level->grid.blocks);
    EXPECT_EQ((*level->grid.blocks)[0].b, (std::vector<const BlockDefinition*>{Kind(3), nullptr}));
    EXPECT_EQ((*level->grid.blocks)[1].b, (std::vector<const BlockDefinition*>{nullptr, Kind(1)}));
}

// Once a modifier's object is present, the modifier is enabled and the keys it omits read as zero,
// not as the defaults of ThrowGarbageSettings.
TEST_F(CommunityLevelTest, AModifierObjectLeavesWhatItOmitsAtZero) {
    const CommunityLevel l = Checked(R"({"throwGarbage": {"garbageSize": 5}})");
    const auto level = l.ToLevel(Content(), nullptr).level;
    ASSERT_TRUE(level && level->throwGarbage);
    ThrowGarbageSettings expected;
    expected.enabled = true;
    // These fields are zeroed by hand so that the comparison does not depend on what a fresh
    // ThrowGarbageSettings starts with.
    expected.delay = expected.duration = 0;
    expected.minFrequency = expected.maxFrequency = expected.playerCooldownSpeed = 0;
    expected.garbageSize = 5;
    EXPECT_EQ(*level->throwGarbage, expected);
    EXPECT_FALSE(level->changeColors || level->addBlocksModifier || level->speedModifier ||
                 level->hideBlocksModifier);
    // A null modifier counts as absent, whereas null for a number such as "height" is refused.
    EXPECT_FALSE(Checked(R"({"throwGarbage": null})").throwGarbage);
}

// The ids become pointers to the fixture's own block kinds in the order of the file, so 3 comes
// before 1. The comparison is by address, which is why Content and Kind must hand out the same
// objects.
TEST_F(CommunityLevelTest, AddedBlocksAreKindsById) {
    const auto level =
        Checked(
            R"({"addBlocksModifier": {"cooldown": 4, "blockCount": 2, "blocksColors": [3, 1]}})")
            .ToLevel(Content(), nullptr)
            .level;
    ASSERT_TRUE(level && level->addBlocksModifier);
    EXPECT_EQ(level->addBlocksModifier->forceColors,
              (std::vector<const BlockDefinition*>{Kind(3), Kind(1)}));
    EXPECT_EQ(level->addBlocksModifier->blockCount, 2);
    EXPECT_EQ(level->addBlocksModifier->cooldown, 4);
}

// An exact key wins over one that differs in case: "height" gives 7, and "Height" is left over as
// unknown. "WIDTH" has no exact rival, so it sets the width. Unknown keys inside an object are
// recorded with their path, as in "throwGarbage.odd".
TEST_F(CommunityLevelTest, KeysAreFoundExactlyElseIgnoringCase) {
    // Parse is used instead of Checked so that the record is seen as read, before any correction.
    const CommunityLevel l = Parse(R"({"WIDTH": 4, "Height": 5, "height": 7, "levelname": "x",
        "mystery": 1, "throwGarbage": {"GarbageSize": 2, "odd": true}})");
    EXPECT_EQ(l.width, 4);
    EXPECT_EQ(l.height, 7);
    EXPECT_EQ(l.levelName, "x");
    EXPECT_EQ(l.throwGarbage->garbageSize, 2);
    EXPECT_EQ(l.unknownKeys, (std::vector<std::string>{"Height", "mystery", "throwGarbage.odd"}));
}

// These faults are found while reading, before SanityChecks, and leave no record at all. The text
// names the key by its path, down to the cell in "blocks[0][1]".
TEST_F(CommunityLevelTest, RefusedTextsNameTheirFault) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // The numeric cases cover a text, a fraction, null and values beyond the field: 1e30 exceeds a
    // 64-bit score, and 1e39 exceeds the largest float, about 3.4e38.
    const Case cases[] = {
        {"", "not valid JSON: "},
        {"{\"width\": 6", "not valid JSON: "},
        {"[1, 2]", "expected an object at the top, got array"},
        {R"({"width": "6"})",
         "key \"width\": expected a whole number from -2147483648 to "
         "2147483647, got \"6\""},
        {R"({"width": 6.5})", "key \"width\": expected a whole number"},
        {R"({"width": 1e300})", "key \"width\": expected a whole number"},
        {R"({"score": 1e30})", "key \"score\": expected a whole number"},
        {R"({"height": null})", "key \"height\": expected a whole number"},
        {R"({"noScrolling": 1})", "key \"noScrolling\": expected true or false, got 1"},
        {R"({"gridAngle": 1e39})", "key \"gridAngle\": expected a number, got"},
        {R"({"levelName": 3})", "key \"levelName\": expected a text, got 3"},
        {R"({"levelType": "Boss"})", "key \"levelType\": unknown name, got \"Boss\""},
        {R"({"blocks": 3})", "key \"blocks\": expected an array of rows, got 3"},
        {R"({"blocks": [[1, "a"]]})", "key \"blocks[0][1]\": expected a whole number"},
        {R"({"blocks": [1]})", "key \"blocks[0]\": expected an array of whole numbers, got 1"},
        {R"({"throwGarbage": 5})", "key \"throwGarbage\": expected an object, got 5"},
        {R"({"changeColors": {"cooldown": "x"}})", "key \"changeColors.cooldown\": expected a"},
        {R"({"addBlocksModifier": {"blocksColors": {}}})",
         "key \"addBlocksModifier.blocksColors\": expected an array of whole numbers, got object"},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_FALSE(CommunityLevel::FromText(c.text, problem)) << c.text;
        // Only the start is compared, since some rows give just the first part of the message, and
        // the JSON cases stop where the parser's own words begin.
        EXPECT_TRUE(problem.starts_with(c.problem)) << c.text << " gave " << problem;
        // The problem must fit on one line, including whatever detail follows "not valid JSON: ".
        EXPECT_EQ(problem.find('\n'), std::string::npos) << c.text;
    }
}

// The fixture has kinds 1 to 3, so 4 in the layout and 7 among the added colours have no match.
// Such ids pass SanityChecks, and only ToLevel, which is given the kinds, can refuse them.
TEST_F(CommunityLevelTest, UnknownKindIdsFailTheConversion) {
    for (const char* text :
         {R"({"blocks": [[1, 4]]})", R"({"addBlocksModifier": {"blocksColors": [2, 7]}})"}) {
        LogCapture log;
        const auto converted = Checked(text).ToLevel(Content(), nullptr);
        EXPECT_FALSE(converted.level) << text;
        EXPECT_TRUE(converted.error.starts_with("Conversion to in-game level failed: "))
            << converted.error;
        EXPECT_NE(converted.error.find("no block kind has the id"), std::string::npos);
        EXPECT_TRUE(log.Contains("ERROR|Conversion to in-game level failed."));
    }
    // With no kinds at all even an empty record is refused, although it names no id that would
    // need looking up.
    const auto noKinds = Checked("{}").ToLevel(LevelContent{}, nullptr);
    EXPECT_FALSE(noKinds.level);
    EXPECT_NE(noKinds.error.find("Not in a scene with a block definitions bank"),
              std::string::npos);
}

// ToLevel returns the record's own error unchanged, without the "Conversion to in-game level
// failed" prefix that its own failures carry.
TEST_F(CommunityLevelTest, ARecordWithAnErrorIsNotConverted) {
    const auto converted = Checked(R"({"levelType": 3})").ToLevel(Content(), nullptr);
    EXPECT_FALSE(converted.level);
    EXPECT_EQ(converted.error, "Versus mode is not playable in custom levels.");
}

// The origin decides which rules apply. As a campaign level this record may be of the versus type
// and its dialogs, opponent and speed waves reach the level; the default origin refuses the type
// and drops the dialog and the speed modifier.
TEST_F(CommunityLevelTest, CampaignLevelsTakeTheirOwnKeysAndKnowEveryKey) {
    const char* versus = R"({"levelType": "Versus", "dialog": "intro", "endDialog": "outro",
        "achievementToUnlock": "first_win", "aiEnableObjectives": true,
        "ai": {"character": "ilo", "difficulty": "Hard", "power": "Bomb"},
        "speedModifier": {"waves": [{"wait": 5, "duration": 10, "speedPercent": 2}], "loop": true}})";
    CommunityLevel campaign = Parse(versus);
    // Checked applies the rules for custom files, so the campaign checks are called directly, and
    // the same origin must be passed again to ToLevel.
    EXPECT_EQ(CommunityLevel::SanityChecks(campaign, LevelOrigin::Campaign), "");
    const auto level = campaign.ToLevel(Content(), nullptr, LevelOrigin::Campaign).level;
    ASSERT_TRUE(level);
    EXPECT_EQ(level->type, LevelType::Versus);
    EXPECT_EQ(level->dialog, "intro");
    EXPECT_EQ(level->endDialog, "outro");
    EXPECT_EQ(level->achievementToUnlock, "first_win");
    EXPECT_EQ(level->ai, (LevelOpponent{"ilo", "Hard", PowerType::Bomb}));
    EXPECT_TRUE(level->aiEnableObjectives);
    ASSERT_TRUE(level->speedModifier);
    EXPECT_EQ(level->speedModifier->waves, (std::vector<SpeedWave>{{5, 10, 2}}));
    EXPECT_TRUE(level->speedModifier->loop);
    EXPECT_EQ(level->communityLevel, nullptr);

    // A custom level ignores them.
    CommunityLevel custom = Parse(R"({"dialog": "intro", "speedModifier": {}})");
    EXPECT_EQ(CommunityLevel::SanityChecks(custom), "");
    const auto customLevel = custom.ToLevel(Content(), nullptr).level;
    EXPECT_EQ(customLevel->dialog, "");
    EXPECT_FALSE(customLevel->speedModifier);

    struct Case {
        const char* text;
        const char* error;
    };
    // Campaign files are held to stricter rules: an unknown key or a layout larger than the board
    // is an error here, while a custom file has its extra cells dropped. Only the first unknown
    // key is named and the rest are counted, so three give "a" and 2 more. A line break within a
    // key is written as \x0a.
    const Case cases[] = {
        {R"({"levelType": 3})", "A versus level needs its opponent (the key \"ai\")."},
        {R"({"scor": 5, "width": 6})", "Unknown key \"scor\"."},
        {R"({"a": 1, "b": 2, "c": 3})", "Unknown key \"a\" and 2 more."},
        {R"({"hide\nDuration": 4})", "Unknown key \"hide\\x0aDuration\"."},
        {R"({"width": 2, "height": 2, "blocks": [[1], [1], [1]]})",
         "The layout has 3 rows, more than the 2 of the board."},
        {R"({"width": 2, "blocks": [[1, 1, 1]]})",
         "Row 0 of the layout has 3 cells, more than the 2 columns of the board."},
    };
    for (const Case& c : cases) {
        CommunityLevel l = Parse(c.text);
        EXPECT_EQ(CommunityLevel::SanityChecks(l, LevelOrigin::Campaign), c.error) << c.text;
    }
    std::string problem;
    EXPECT_FALSE(CommunityLevel::FromText(R"({"ai": {"power": 5}})", problem));
    EXPECT_EQ(problem, "key \"ai.power\": no power has the number 5");
    // The preset's name is compared during conversion, because the list of presets comes with the
    // LevelContent. Content() sets no isPreset, and without it "Hard" was accepted above
    // unchecked.
    CommunityLevel unknownPreset = Parse(R"({"levelType": 3, "ai": {"difficulty": "Wizard"}})");
    LevelContent content = Content();
    content.isPreset = [](std::string_view name) { return name == "Hard"; };
    const auto refused = unknownPreset.ToLevel(content, nullptr, LevelOrigin::Campaign);
    EXPECT_FALSE(refused.level);
    EXPECT_NE(refused.error.find("no computer preset is named \"Wizard\""), std::string::npos);
}

}  // namespace
}  // namespace Kel
