// Generating a random challenge, step by step: the board of the difficulty, a layout without two
// equal neighbours, and the targets each kind of combo takes from the colours' block counts.
#include "levels/RandomChallenge.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "board/IBlockFactory.h"
#include "levels/PuzzleLevel.h"
#include "support/Log.h"
#include "support/Text.h"

namespace Kel {

namespace {

constexpr const char* LOG_CONTEXT = "Level";
// The kinds of combo a challenge asks for: 3, 4 and 5 blocks, large ones, and chains.
constexpr int LARGE_COMBO = 6;
// A marker rather than a number of blocks: chains have a target of their own but spend nothing
// from the records.
constexpr int CHAIN = 7;
// The palette is taken at a level every kind is allowed at.
constexpr int PALETTE_LEVEL = 99;

// The settings of one difficulty. The order of kinds is the order in which they take blocks,
// unless shuffled is set, and each reduce value is taken off the number of combos allotted for 3,
// 4 or 5 blocks.
struct Row {
    int width;
    int height;
    int colours;
    std::vector<int> kinds;
    bool shuffled;
    int reduce3;
    int reduce4;
    int reduce5;
};

// Difficulties 9 and 10 draw part of their row; the caller completes it.
Row RowFor(int difficulty) {
    // Indexed directly by difficulty, so the caller must clamp it to 0 to 10 first. A new row
    // needs MAX_DIFFICULTY raised with it.
    static const Row ROWS[] = {
        {4, 8, 3, {3}, true, 2, 0, 0},
        {5, 8, 3, {3}, true, 1, 0, 0},
        {5, 9, 4, {3, 4}, true, 1, 0, 0},
        {6, 9, 4, {4, 3}, false, 0, 2, 0},
        {6, 10, 4, {4, 3}, false, 0, 0, 0},
        {6, 10, 4, {5, 3}, false, 0, 0, 0},
        {7, 12, 5, {5, 4, 3}, false, 0, 0, 0},
        {7, 12, 5, {6, 4, 5, 3}, false, 0, 0, 1},
        {7, 12, 5, {6, 5, 4, 3}, false, 0, 0, 0},
        {7, 12, 5, {}, false, 0, 0, 0},
        {8, 14, 5, {4, 5, 6, 7}, true, 0, 0, 0},
    };
    return ROWS[difficulty];
}

// Rounds to the nearest integer, halves to the even one.
int Nearest(float x) {
    // Relies on the default rounding mode: 4.5 gives 4 and 7.5 gives 8. Rounding halves up instead
    // would shift the target ranges of some difficulties.
    return static_cast<int>(std::nearbyint(x));
}

template <typename T>
void Shuffle(std::vector<T>& items, Random& random) {
    // Walks down from the last item, swapping each with one at or before it. The upper end of
    // Range is exclusive, so i + 1 lets an item stay where it is; n items take n - 1 draws.
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
        std::swap(items[static_cast<std::size_t>(i)],
                  items[static_cast<std::size_t>(random.Range(0, i + 1))]);
    }
}

// Passes over the records, each giving one combo while it can, until the target is reached or no
// record can give any more.
int Allocate(std::vector<RandomChallenge::GeneratorData>& records, int target,
             int (RandomChallenge::GeneratorData::*can)() const,
             void (RandomChallenge::GeneratorData::*spend)()) {
    int count = 0;
    // Starts true so that the first pass runs. A pass that gives nothing ends the loop, which
    // would otherwise never finish when the target is above what the blocks can supply.
    bool gave = true;
    while (count < target && gave) {
        gave = false;
        // One combo per record and pass spreads the cost over the colours. For combos of three
        // with 9 and 6 blocks and a target of 4, the first pass leaves 6 and 3, the second 3 and
        // 0.
        for (RandomChallenge::GeneratorData& record : records) {
            if (count >= target) {
                break;
            }
            if ((record.*can)() >= 1) {
                (record.*spend)();
                ++count;
                gave = true;
            }
        }
    }
    // Can be less than the target when the blocks run out; what was spent stays spent in the
    // caller's records.
    return count;
}

}  // namespace

// Each figure is worked out from the same blocks as if the others took none: 12 blocks read c3=4
// c4=3 c5=2 cL=2.
std::string RandomChallenge::GeneratorData::ToString() const {
    return "count=" + ToText(blocksCount) + " c3=" + ToText(Combos()) + " c4=" + ToText(Combos4()) +
           " c5=" + ToText(Combos5()) + " cL=" + ToText(CombosL());
}

// Every draw comes from the one generator in a fixed order, so adding, removing or moving a draw
// changes the levels that existing seeds give.
Level RandomChallenge::Generate(int difficulty, IBlockFactory& blocks, const World* firstWorld,
                                Random& random) {
    difficulty = std::clamp(difficulty, MIN_DIFFICULTY, MAX_DIFFICULTY);
    // 1.
    Level level;
    level.type = LevelType::Challenge;
    level.objective = Objective();
    level.world = firstWorld;
    level.difficulty = difficulty;
    Row row = RowFor(difficulty);
    if (difficulty >= 4) {
        // Replaces the height in the table: a width of 7 gives 11.67, so 12 rows, and a width of 8
        // gives 13.33, so 14.
        row.height = static_cast<int>(std::ceil(static_cast<float>(row.width) * 1.6666666f));
    }
    if (difficulty == 9) {
        row.colours = random.Range(5, 7);
    }
    GridSettings& grid = level.grid;
    // Replaces all the grid settings at once, so the fields below have to be set after it.
    grid = GridSettings(1);
    grid.startLines = 0;
    grid.noScrolling = true;
    grid.previewLines = 0;
    grid.width = row.width;
    grid.height = row.height;
    // 2.
    std::vector<int> kinds = row.kinds;
    if (difficulty == 9) {
        kinds.push_back(CHAIN);
        const int r1 = random.Range(3, 7);
        kinds.push_back(r1);
        // Both draws run from 3 to 6. A repeat is dropped because the same kind twice would spend
        // blocks twice while only the later count was kept.
        if (const int r2 = random.Range(3, 7); std::ranges::find(kinds, r2) == kinds.end()) {
            kinds.push_back(r2);
        }
    }
    if (row.shuffled) {
        // The order matters: a kind that comes earlier takes its blocks before the later ones see
        // what is left.
        Shuffle(kinds, random);
    }
    // 3.
    level.timeLimit = static_cast<float>((row.width - 5) * 30 + 240);
    // 4.
    std::vector<const BlockDefinition*> palette = blocks.GetNormalBlocks(PALETTE_LEVEL, row.width);
    // Shuffling before the cut is what picks the colours at random. The minimum keeps resize from
    // padding a short palette with null kinds.
    Shuffle(palette, random);
    palette.resize(std::min(palette.size(), static_cast<std::size_t>(row.colours)));
    // 5, 6.
    auto layout = std::make_shared<std::vector<BlockDefinitionArray>>();
    std::vector<GeneratorData> records;
    std::vector<const BlockDefinition*> choices;
    for (int i = 0; i < row.width; ++i) {
        BlockDefinitionArray& column = layout->emplace_back(row.height);
        for (int j = 0; j < row.height; ++j) {
            choices.clear();
            for (const BlockDefinition* def : palette) {
                // Only the two neighbours already filled are compared; the later ones compare
                // themselves with this cell in their turn. At most two kinds are ruled out, so a
                // palette of three or more always leaves a choice.
                const bool above = j > 0 && column.b[static_cast<std::size_t>(j - 1)] == def;
                const bool left =
                    i > 0 &&
                    (*layout)[static_cast<std::size_t>(i - 1)].b[static_cast<std::size_t>(j)] ==
                        def;
                if (!above && !left) {
                    choices.push_back(def);
                }
            }
            if (choices.empty()) {
                continue;  // a palette of fewer than three kinds: the cell stays empty
            }
            const BlockDefinition* chosen = choices[static_cast<std::size_t>(
                random.Range(0, static_cast<int>(choices.size())))];
            column.b[static_cast<std::size_t>(j)] = chosen;
            // Records stand in the order their colours first appear in the layout, which is also
            // the order Allocate serves them in.
            const auto record = std::ranges::find(records, chosen, &GeneratorData::definition);
            if (record == records.end()) {
                records.push_back({chosen, 1});
            } else {
                ++record->blocksCount;
            }
        }
    }
    grid.blocks = std::move(layout);
    // 7.
    int c3 = 0;
    int c4 = 0;
    int c5 = 0;
    int cL = 0;
    int ch = 0;
    // All kinds draw on the same records: a colour of 10 blocks that gives a combo of four has 6
    // left, enough for two combos of three.
    for (const int kind : kinds) {
        switch (kind) {
            case 3:
                // Asks for 15 to 40 combos. The reduction comes off after the blocks are spent, so
                // the target asks for less than was set aside.
                c3 = Allocate(records, random.Range(15, 41), &GeneratorData::Combos,
                              &GeneratorData::SubstractCombo) -
                     row.reduce3;
                break;
            case 4:
                // At difficulty 3, 2.25 rounds to 2 and the range holds only 3; with three combos
                // allotted, the reduction of 2 leaves a target of 1.
                c4 = Allocate(records,
                              random.Range(3, Nearest(static_cast<float>(difficulty) * 0.75f) + 2),
                              &GeneratorData::Combos4, &GeneratorData::SubstractCombo4) -
                     row.reduce4;
                break;
            case 5:
                // At difficulty 5 the upper end is 4, so one to three combos are asked for.
                c5 = Allocate(records,
                              random.Range(1, Nearest(static_cast<float>(difficulty) * 0.8f)),
                              &GeneratorData::Combos5, &GeneratorData::SubstractCombo5) -
                     row.reduce5;
                break;
            case LARGE_COMBO: {
                int target = 0;
                // The exclusive upper end makes this target exactly 1; in the branch below,
                // difficulty 10 gives 1 or 2.
                if (difficulty == 6 || difficulty == 7) {
                    target = random.Range(1, 2);
                } else if (difficulty > 7) {
                    target = random.Range(1, difficulty - 7);
                }
                cL = Allocate(records, target, &GeneratorData::CombosL,
                              &GeneratorData::SubstractCombo6);
                break;
            }
            case CHAIN:
                // The cast drops the fraction: difficulty 9 draws from 4.5 to 9, so the target is
                // 4 to 9.
                ch = static_cast<int>(random.RangeInclusive(static_cast<float>(difficulty) * 0.5f,
                                                            static_cast<float>(difficulty)));
                break;
            default:
                // Kinds 3 to 7 all have a case, so only a new kind added to the table or the draws
                // gets here.
                Log::Warning("TODO " + ToText(kind), LOG_CONTEXT);
                break;
        }
    }
    // 8.
    ObjectiveStats& targets = level.objective->stats;
    // Raises targets after the allotment, without spending more blocks. With c3 of 20, c4 of 3, c5
    // of 2 and cL of 1, the targets become 22 in total, 3 of four, 3 of five and 1 large. Without
    // combos of three the total is left untouched and the other counts stay as allotted.
    if (c3 >= 1) {
        targets.totalCombos = c3 + (c4 >= 1 ? c4 - 1 : 0);
        if (c5 >= 1) {
            c5 = 2 * c5 - 1;
        }
        if (cL >= 1) {
            cL = 2 * cL - 1;
        }
    }
    targets.total4Combos = c4;
    targets.total5Combos = c5;
    targets.totalLCombos = cL;
    targets.totalChains = ch;
    // 9.
    Log::Info("Generating level diff=" + ToText(difficulty) + " width=" + ToText(row.width) +
                  " height=" + ToText(row.height) + " defs.Count=" + ToText(palette.size()) +
                  " totalCombos=" + ToText(targets.totalCombos) + " 4combos=" + ToText(c4) +
                  " 5combos=" + ToText(c5) + " LCombos=" + ToText(cL),
              LOG_CONTEXT);
    return level;
}

Level RandomChallenge::Deal(int difficulty, IBlockFactory& blocks,
                            std::span<const BlockDefinition* const> kinds, const World* firstWorld,
                            std::uint64_t seed, std::uint64_t* drawn) {
    Level level;
    for (int draw = 0; draw < MAX_DRAWS; ++draw) {
        // A fresh generator for each draw lets one seed rebuild its level without replaying the
        // draws before it.
        Random random(seed + static_cast<std::uint64_t>(draw));
        level = Generate(difficulty, blocks, firstWorld, random);
        // Written before the check, so it matches the returned level even when the draws run out.
        // From seed 7, one rejected draw leaves 8 here.
        if (drawn != nullptr) {
            *drawn = seed + static_cast<std::uint64_t>(draw);
        }
        // The counting proof only: a search would hold the menu up.
        if (Check(level, kinds, 0).verdict != ChallengeSolver::Verdict::Unreachable) {
            break;
        }
        Log::Info("A challenge of difficulty " + ToText(level.difficulty) +
                      " cannot be won: drawn again from the next seed",
                  LOG_CONTEXT);
    }
    // When all MAX_DRAWS draws are proven out of reach, the last one is returned all the same.
    return level;
}

ChallengeSolver::Result RandomChallenge::Check(const Level& level,
                                               std::span<const BlockDefinition* const> kinds,
                                               std::int64_t budget) {
    PuzzleLevel challenge = PuzzleLevel::Of(level, kinds);
    ChallengeSolver::Result result;
    // A level that gives no playable board or no targets counts as unreachable, which makes Deal
    // draw again. The reason is empty when only the targets are absent.
    if (!challenge.error.empty() || !challenge.targets) {
        result.verdict = ChallengeSolver::Verdict::Unreachable;
        result.reason = challenge.error;
        return result;
    }
    // A generated layout has no run to settle: the board starts at rest.
    return ChallengeSolver(challenge.rules).Solve(challenge.layout, *challenge.targets, budget);
}

}  // namespace Kel
