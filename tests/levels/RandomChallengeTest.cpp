// Generated challenges: the board of each difficulty, a layout where no two equal blocks touch,
// and targets budgeted from the layout's colours.
#include "levels/RandomChallenge.h"

#include <gtest/gtest.h>

#include <map>

#include "board/IBlockFactory.h"

namespace Kel {
namespace {

// Six colours, all allowed at any width.
class SixKinds : public IBlockFactory {
public:
    // Ids run from 1 to 6 and match the number in the name, one more than the index in the array.
    SixKinds() {
        for (int i = 0; i < 6; ++i) {
            kinds[i].id = static_cast<std::int8_t>(i + 1);
            kinds[i].name = "Kind" + std::to_string(i + 1);
        }
    }
    // Level and width are ignored, so differences in the number of colours between boards come
    // from the generator and not from this factory. The pointers lead into this object's own
    // array.
    std::vector<const BlockDefinition*> GetNormalBlocks(int, int) override {
        return {&kinds[0], &kinds[1], &kinds[2], &kinds[3], &kinds[4], &kinds[5]};
    }
    std::vector<const GarbageBlockDefinition*> GetGarbages(int) override { return {}; }
    // Hands out no kind, so a layout cell taken from here would fail the null check in the layout
    // test.
    const BlockDefinition* GetRandomNormal(int, int, GameRandom*,
                                           std::span<const BlockDefinition* const>) override {
        return nullptr;
    }
    const GarbageBlockDefinition* GetRandomGarbage(int) override { return nullptr; }

    BlockDefinition kinds[6];
};

// A fresh generator from the given seed makes the result repeatable, so a failing difficulty and
// seed can be run again on their own.
Level Generate(int difficulty, std::uint64_t seed) {
    SixKinds blocks;
    Random random(seed);
    return RandomChallenge::Generate(difficulty, blocks, nullptr, random);
}

// The blocks of each colour the layout holds.
std::map<const BlockDefinition*, int> Counts(const Level& level) {
    // A colour's entry starts at zero when first met, so the size of the map is the number of
    // different colours in use.
    std::map<const BlockDefinition*, int> counts;
    for (const BlockDefinitionArray& column : *level.grid.blocks) {
        for (const BlockDefinition* def : column.b) {
            ++counts[def];
        }
    }
    return counts;
}

TEST(RandomChallengeTest, EachDifficultyHasItsBoardAndTimeAndADifficultyOutsideIsClamped) {
    struct Case {
        // The asked value may lie outside 0 to 10, while the next field is what the level must
        // report: -3 becomes 0 and 14 becomes 10.
        int asked;
        int difficulty;
        int width;
        int height;
        float seconds;
    };
    // In these rows the time grows by 30 s with each column of width, from 210 s at 4 columns to
    // 330 s at 8. The values are whole numbers, so comparing the floats exactly is sound.
    const Case cases[] = {
        {-3, 0, 4, 8, 210},   {0, 0, 4, 8, 210},    {1, 1, 5, 8, 240},  {2, 2, 5, 9, 240},
        {3, 3, 6, 9, 270},    {4, 4, 6, 10, 270},   {6, 6, 7, 12, 300}, {9, 9, 7, 12, 300},
        {10, 10, 8, 14, 330}, {14, 10, 8, 14, 330},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        const Level level = Generate(c.asked, 1);
        EXPECT_EQ(level.type, LevelType::Challenge);
        EXPECT_EQ(level.difficulty, c.difficulty);
        EXPECT_EQ(level.grid.width, c.width);
        EXPECT_EQ(level.grid.height, c.height);
        EXPECT_EQ(level.timeLimit, c.seconds);
        EXPECT_TRUE(level.grid.noScrolling);
        EXPECT_EQ(level.grid.startLines, 0);
        EXPECT_EQ(level.grid.previewLines, 0);
        ASSERT_TRUE(level.objective);
    }
}

TEST(RandomChallengeTest, EveryCellIsFilledAndNoTwoEqualBlocksTouch) {
    // Eleven difficulties with twenty seeds each give 220 layouts.
    for (int difficulty = 0; difficulty <= 10; ++difficulty) {
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(std::to_string(difficulty) + " seed " + std::to_string(seed));
            const Level level = Generate(difficulty, seed);
            const auto& columns = *level.grid.blocks;
            // The sizes are asserted before any cell is read, because the comparison with the
            // previous column uses the same row index in both.
            ASSERT_EQ(static_cast<int>(columns.size()), level.grid.width);
            for (std::size_t i = 0; i < columns.size(); ++i) {
                ASSERT_EQ(static_cast<int>(columns[i].b.size()), level.grid.height);
                for (std::size_t j = 0; j < columns[i].b.size(); ++j) {
                    ASSERT_NE(columns[i].b[j], nullptr);
                    // Looking back one cell in the column and one column in the row meets each
                    // neighbouring pair once, so no forward comparison is needed.
                    if (j > 0) {
                        ASSERT_NE(columns[i].b[j], columns[i].b[j - 1]);
                    }
                    if (i > 0) {
                        ASSERT_NE(columns[i].b[j], columns[i - 1].b[j]);
                    }
                }
            }
            // The sixth colour may appear from difficulty 9 on; below that at most five are used.
            EXPECT_LE(Counts(level).size(), difficulty >= 9 ? 6u : 5u);
        }
    }
}

// Difficulty 0 asks for more three-combos than a 4 x 8 board can give: every one it holds is
// allocated, and the target is two fewer; nothing else is asked.
TEST(RandomChallengeTest, TheEasiestAsksForEveryThreeComboTheBoardHoldsButTwo) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        const Level level = Generate(0, seed);
        int combos = 0;
        for (const auto& [def, count] : Counts(level)) {
            // Whole division drops the leftovers of each colour. If the 32 cells split into 11, 11
            // and 10, that is 3 + 3 + 3 = 9 combos and a target of 7.
            combos += count / 3;
        }
        EXPECT_EQ(Counts(level).size(), 3u);
        const ObjectiveStats& targets = level.objective->stats;
        EXPECT_EQ(targets.totalCombos, combos - 2) << seed;
        // Zero or less means that this kind of combo is not asked for, so the exact value is left
        // open.
        EXPECT_LE(targets.total4Combos, 0);
        EXPECT_LE(targets.total5Combos, 0);
        EXPECT_LE(targets.totalLCombos, 0);
        EXPECT_LE(targets.totalChains, 0);
    }
}

// Difficulty 3 allocates four-combos first: three of them, as many as its range allows, which
// the board always has, and asks for two fewer.
TEST(RandomChallengeTest, HarderChallengesAskForBiggerCombosAndChains) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        EXPECT_EQ(Generate(3, seed).objective->stats.total4Combos, 1);
        // The hardest board is held to ranges instead of exact numbers, since its targets depend
        // on the layout drawn.
        const ObjectiveStats targets = Generate(10, seed).objective->stats;
        EXPECT_GE(targets.totalChains, 5);
        EXPECT_LE(targets.totalChains, 10);
        EXPECT_GE(targets.total4Combos, 1);
        EXPECT_GE(targets.total5Combos, 1);
        EXPECT_GE(targets.totalLCombos, 1);
    }
}

TEST(RandomChallengeTest, TwoChallengesInARowDiffer) {
    // Both layouts must come from the same factory: the cells are compared as pointers, and two
    // factories would make even equal layouts differ.
    SixKinds blocks;
    // One generator serves both calls, so the second continues where the first stopped. Starting
    // again from the same seed would repeat the layout.
    Random random(3);
    const Level first = RandomChallenge::Generate(6, blocks, nullptr, random);
    const Level second = RandomChallenge::Generate(6, blocks, nullptr, random);
    // Flattens the layout column by column; at equal difficulty both lists have the same length,
    // so a difference lies in the cells.
    const auto cells = [](const Level& level) {
        std::vector<const BlockDefinition*> all;
        for (const BlockDefinitionArray& column : *level.grid.blocks) {
            all.insert(all.end(), column.b.begin(), column.b.end());
        }
        return all;
    };
    EXPECT_NE(cells(first), cells(second));
}

}  // namespace
}  // namespace Kel
