// The five modifiers on real boards: their delays, lives and cooldowns, what each does to every
// board, and that a paused or unstarted match keeps their timers running but not their actions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "levels/AddBlocksModifier.h"
#include "levels/ChangeColorsModifier.h"
#include "levels/HideBlocksModifier.h"
#include "levels/SpeedModifier.h"
#include "levels/ThrowGarbageModifier.h"
#include "match/DriverFixture.h"

namespace Kel {
namespace {

// The match a modifier sees: the fixture's boards, and flags a test sets.
struct TestMatch : ModifierMatch {
    std::vector<GridScript*> boards;
    bool paused = false;
    bool over = false;
    int BoardCount() const override { return static_cast<int>(boards.size()); }
    GridScript& Board(int index) const override { return *boards[static_cast<std::size_t>(index)]; }
    bool IsPaused() const override { return paused; }
    bool IsOver() const override { return over; }
};

// The ticks at which garbage was thrown at a board.
struct ThrowLog : RecordingEffects {
    std::vector<std::int64_t> ticks;
    void GarbageSent(const GridScript*, Vec3, float) override {
        ticks.push_back(Engine::Time::Current().frameCount);
    }
};

class ModifierTest : public DriverTest {
protected:
    // Two still boards of a few plain blocks in two colours, low enough that a dropped block
    // always finds the top row free, started.
    void StartBoards() {
        Random::Global().SetSeed(5);
        for (ThrowLog* log : {&throws0, &throws1}) {
            GridScript& board = AddDriver(kinds.Picture({
                "......",
                "......",
                "......",
                "......",
                "......",
                "......",
                "......",
                "B.....",
                "GB.G.B",
                "BGBBGG",
            }));
            board.effects = log;
            match.boards.push_back(&board);
        }
        app.Tick();
        for (GridScript* board : match.boards) {
            board->StartGrid();
        }
        start = Engine::Time::Current().frameCount;
    }

    // Runs the modifier a tick at a time, as the match controller does after its own steps,
    // until it ends or the seconds run out; the ticks it lived.
    int Run(Modifier& m, float seconds) {
        const int ticks = Seconds(seconds);
        for (int i = 0; i < ticks; ++i) {
            app.Tick();
            m.Update(match);
            if (m.IsEnded()) {
                m.Destroy(match);
                return i + 1;
            }
        }
        return ticks;
    }

    std::vector<float> ThrowSeconds(const ThrowLog& log) const {
        std::vector<float> seconds;
        for (const std::int64_t tick : log.ticks) {
            seconds.push_back(static_cast<float>(tick - start) / 60.0f);
        }
        return seconds;
    }

    int Count(GridScript& board, const std::function<bool(const Block&, BlockView&)>& test) {
        int n = 0;
        for (int x = 0; x < board.TheGrid()->width; ++x) {
            for (int y = 0; y < board.TheGrid()->height; ++y) {
                BlockView* view = board.Get(x, y);
                n += view != nullptr && test(*view->GetBlock(), *view) ? 1 : 0;
            }
        }
        return n;
    }
    std::set<const BlockDefinition*> Colors(GridScript& board) {
        std::set<const BlockDefinition*> colors;
        Count(board, [&](const Block& b, BlockView&) {
            if (!b.IsEmpty()) {
                colors.insert(b.Definition());
            }
            return false;
        });
        return colors;
    }

    TestMatch match;
    ThrowLog throws0;
    ThrowLog throws1;
    std::int64_t start = 0;
};

TEST_F(ModifierTest, GarbageFallsOnEveryBoardFromASecondAfterTheDelayUntilItsLifeEnds) {
    StartBoards();
    ThrowGarbageModifier m;
    m.settings.delay = 10;
    m.settings.duration = 30;
    m.settings.playerCooldownSpeed = 3;
    m.Initialize(match);
    EXPECT_EQ(Run(m, 20), Seconds(20));
    EXPECT_EQ(match.boards[0]->GarbageCooldownSpeed(), 3.0f);
    EXPECT_EQ(match.boards[1]->GarbageCooldownSpeed(), 1.0f);
    const int lived = Run(m, 30) + Seconds(20);
    EXPECT_NEAR(lived, Seconds(40), 1);
    // Destroyed: the first board's queue at its normal pace again.
    EXPECT_EQ(match.boards[0]->GarbageCooldownSpeed(), 1.0f);

    const std::vector<float> thrown = ThrowSeconds(throws0);
    ASSERT_GE(thrown.size(), 3u);
    EXPECT_NEAR(thrown.front(), 11.0f, 0.05f);
    for (std::size_t i = 1; i < thrown.size(); ++i) {
        EXPECT_GE(thrown[i] - thrown[i - 1], 5.0f - 0.05f) << i;
        EXPECT_LE(thrown[i] - thrown[i - 1], 10.0f + 0.05f) << i;
    }
    EXPECT_LT(thrown.back(), 40.0f);
    // Both boards, at the same moments.
    EXPECT_EQ(throws1.ticks, throws0.ticks);
}

TEST_F(ModifierTest, APauseStopsTheActionsButNotTheLifeOfTheTimedModifiers) {
    StartBoards();
    ThrowGarbageModifier garbage;
    garbage.settings.duration = 30;
    garbage.Initialize(match);
    match.paused = true;
    Run(garbage, 20);
    EXPECT_TRUE(throws0.ticks.empty());
    EXPECT_NEAR(garbage.ttl, 10.0f, 0.05f);
    match.paused = false;
    EXPECT_NEAR(Run(garbage, 30), Seconds(10), 1);
    EXPECT_FALSE(throws0.ticks.empty());

    // A speed modifier's waves wait for the match.
    SpeedModifier speed;
    speed.settings.waves = {{1, 1, 3}};
    speed.Initialize(match);
    match.over = true;
    EXPECT_EQ(Run(speed, 5), Seconds(5));
    EXPECT_EQ(match.boards[0]->SpeedBonus(), 1.0f);
}

TEST_F(ModifierTest, SpeedWavesMultiplyTheRiseOfEveryBoardInTurn) {
    StartBoards();
    struct Sample {
        float second;
        float bonus;
        bool stress;
    };
    struct Case {
        const char* name;
        std::vector<SpeedWave> waves;
        bool loop;
        float delay;
        std::vector<Sample> samples;
        // Seconds until it ends; negative: it runs on.
        float ends;
    };
    const Case cases[] = {
        {"one wave",
         {{5, 10, 2}},
         false,
         0,
         {{4.9f, 1, false}, {5.2f, 2, true}, {14.9f, 2, true}},
         15},
        {"after a delay", {{5, 10, 2}}, false, 3, {{7.9f, 1, false}, {8.2f, 2, true}}, 18},
        {"two waves",
         {{1, 1, 3}, {2, 1, 0.5f}},
         false,
         0,
         {{1.5f, 3, true}, {2.5f, 1, false}, {4.5f, 0.5f, true}},
         5},
        {"looping", {{1, 1, 3}}, true, 0, {{1.5f, 3, true}, {2.5f, 1, false}, {3.5f, 3, true}}, -1},
    };
    for (const Case& c : cases) {
        SpeedModifier m;
        m.settings.waves = c.waves;
        m.settings.loop = c.loop;
        m.settings.delay = c.delay;
        m.Initialize(match);
        float now = 0;
        for (const Sample& s : c.samples) {
            ASSERT_EQ(Run(m, s.second - now), Seconds(s.second - now)) << c.name;
            now = s.second;
            for (GridScript* board : match.boards) {
                EXPECT_EQ(board->SpeedBonus(), s.bonus) << c.name << " at " << s.second;
            }
            EXPECT_EQ(m.ForceStressLevel(), s.stress) << c.name << " at " << s.second;
        }
        const int lived = Run(m, 30);
        if (c.ends < 0) {
            EXPECT_FALSE(m.IsEnded()) << c.name;
        } else {
            // Each wait and speed-up hands over to the next in the frame after it ran out.
            const auto phases = static_cast<float>(2 * c.waves.size());
            EXPECT_NEAR((now * 60.0f) + static_cast<float>(lived), c.ends * 60.0f, 2 * phases)
                << c.name;
            EXPECT_EQ(match.boards[1]->SpeedBonus(), 1.0f) << c.name;
        }
        for (GridScript* board : match.boards) {
            board->SetSpeedBonus(1);
        }
    }
    // Without waves it says so and ends at once.
    SpeedModifier empty;
    empty.Initialize(match);
    EXPECT_TRUE(empty.IsEnded());
    EXPECT_EQ(errorLog, std::vector<std::string>{"SpeedModifier: no waves!"});
}

TEST_F(ModifierTest, HiddenBlocksAreAShareOfEveryBoardsBlocks) {
    StartBoards();
    const auto hidden = [&](GridScript& board) {
        return Count(board, [](const Block&, BlockView& v) { return v.IsHidden(); });
    };
    // A share of the eleven blocks, rounded up, half a wait in, and no more until the next.
    HideBlocksModifier m;
    m.settings.gridHidePercent = 0.3f;
    m.settings.wait = 4;
    m.settings.hideDuration = 1;
    m.Initialize(match);
    Run(m, 1.9f);
    EXPECT_EQ(hidden(*match.boards[0]), 0);
    Run(m, 0.2f);
    EXPECT_EQ(hidden(*match.boards[0]), 4);
    EXPECT_EQ(hidden(*match.boards[1]), 4);
    // They show again after their time; the next hiding is a wait later.
    Run(m, 1.5f);
    EXPECT_EQ(hidden(*match.boards[0]), 0);
    Run(m, 2.5f);
    EXPECT_EQ(hidden(*match.boards[0]), 4);

    // Without a life it never hides anything.
    HideBlocksModifier idle;
    idle.settings.duration = 0;
    idle.Initialize(match);
    Run(m, 5);
    Run(idle, 30);
    EXPECT_FALSE(idle.IsEnded());
    EXPECT_EQ(hidden(*match.boards[0]), 0);
}

TEST_F(ModifierTest, AddedBlocksDropIntoFreeCellsInTheirColours) {
    StartBoards();
    const auto blocks = [&](GridScript& board, const BlockDefinition* kind) {
        return Count(board, [&](const Block& b, BlockView&) {
            return !b.IsEmpty() && (kind == nullptr || b.Definition() == kind);
        });
    };
    struct Case {
        const char* name;
        std::vector<const BlockDefinition*> forceColors;
        // The only kind dropped; none: any normal kind.
        const BlockDefinition* kind;
    };
    const Case cases[] = {
        {"forced pink", {&kinds.normal[3], nullptr}, &kinds.normal[3]},
        {"only empty entries", {nullptr, nullptr}, nullptr},
    };
    for (const Case& c : cases) {
        AddBlocksModifier m;
        m.settings.cooldown = 4;
        m.settings.blockCount = 3;
        m.settings.forceColors = c.forceColors;
        m.Initialize(match);
        const int before = blocks(*match.boards[0], nullptr);
        const int pinkBefore = blocks(*match.boards[0], &kinds.normal[3]);
        Run(m, 1.95f);
        EXPECT_EQ(blocks(*match.boards[0], nullptr), before) << c.name;
        // Half a cooldown in, three blocks drop, a hundredth of a second apart (so a frame).
        // Combos held, so the count shows every dropped block whatever colour it has.
        for (GridScript* board : match.boards) {
            board->SetFreezeCombos(true);
        }
        Run(m, 0.25f);
        for (GridScript* board : match.boards) {
            EXPECT_EQ(blocks(*board, nullptr), before + 3) << c.name;
        }
        if (c.kind != nullptr) {
            EXPECT_EQ(blocks(*match.boards[0], c.kind), pinkBefore + 3) << c.name;
        }
        for (GridScript* board : match.boards) {
            board->SetFreezeCombos(false);
        }
        // Each one falls onto the stack.
        Run(m, 1.5f);
        for (int x = 0; x < 6; ++x) {
            bool gap = false;
            for (int y = 0; y < 10; ++y) {
                const Block* b = match.boards[0]->TheGrid()->Get(x, y);
                EXPECT_FALSE(gap && !b->IsEmpty()) << c.name << " column " << x;
                gap = gap || b->IsEmpty();
            }
        }
    }
}

TEST_F(ModifierTest, NewColoursArePermutedOnEveryBoardWithCombosHeldAMoment) {
    StartBoards();
    GridScript& board = *match.boards[0];
    const BlockDefinition* blue = &kinds.normal[0];
    const BlockDefinition* green = &kinds.normal[1];
    const auto count = [&](const BlockDefinition* kind) {
        return Count(board, [&](const Block& b, BlockView&) { return b.Definition() == kind; });
    };
    const int blues = count(blue);
    const int greens = count(green);
    ChangeColorsModifier m;
    m.settings.cooldown = 4;
    m.Initialize(match);
    Run(m, 2.05f);
    EXPECT_TRUE(board.FreezeCombos());
    Run(m, 0.3f);
    EXPECT_FALSE(board.FreezeCombos());
    // Two colours can only trade places, once their conversion has played.
    Run(m, 1);
    EXPECT_EQ(count(blue), greens);
    EXPECT_EQ(count(green), blues);

    // New colours may take the place of the board's own.
    ChangeColorsModifier fresh;
    fresh.settings.cooldown = 4;
    fresh.settings.addNewColors = true;
    fresh.Initialize(match);
    std::set<const BlockDefinition*> seen;
    for (int round = 0; round < 8; ++round) {
        Run(fresh, 4);
        const std::set<const BlockDefinition*> now = Colors(board);
        EXPECT_LE(now.size(), 2u) << round;
        seen.insert(now.begin(), now.end());
    }
    EXPECT_GT(seen.size(), 2u);
    // Up to three kinds join the two the board shows.
    EXPECT_LE(ChangeColorsModifier::ColorsOf(board, true).size(), 5u);
    EXPECT_EQ(ChangeColorsModifier::ColorsOf(board, false).size(), 2u);
}

TEST_F(ModifierTest, AShuffleMapsEveryColourToAnotherWhileAnyIsLeft) {
    const BlockDefinition* k[] = {&kinds.normal[0], &kinds.normal[1], &kinds.normal[2],
                                  &kinds.normal[3]};
    for (int round = 0; round < 50; ++round) {
        const std::vector<const BlockDefinition*> colors(std::begin(k), std::end(k));
        const std::vector<const BlockDefinition*> mapped = ChangeColorsModifier::Shuffle(colors);
        EXPECT_TRUE(std::ranges::is_permutation(mapped, colors)) << round;
        // Only the last may be left with itself.
        for (std::size_t i = 0; i + 1 < colors.size(); ++i) {
            EXPECT_NE(mapped[i], colors[i]) << round << " " << i;
        }
    }
    EXPECT_EQ(ChangeColorsModifier::Shuffle({k[0]}), std::vector<const BlockDefinition*>{k[0]});
}

TEST_F(ModifierTest, OnlyTheGarbageAndTheSpeedingWavesStressTheMusic) {
    ThrowGarbageModifier garbage;
    ChangeColorsModifier colors;
    AddBlocksModifier blocks;
    HideBlocksModifier hide;
    SpeedModifier speed;
    EXPECT_TRUE(garbage.ForceStressLevel());
    EXPECT_FALSE(colors.ForceStressLevel());
    EXPECT_FALSE(blocks.ForceStressLevel());
    EXPECT_FALSE(hide.ForceStressLevel());
    EXPECT_FALSE(speed.ForceStressLevel());
    // A copy keeps the settings and plays its own timers.
    garbage.settings.minFrequency = 2;
    garbage.throwGarbagesCooldown = 0;
    const std::unique_ptr<Modifier> copy = garbage.Clone();
    const auto& thrower = dynamic_cast<const ThrowGarbageModifier&>(*copy);
    EXPECT_EQ(thrower.settings.minFrequency, 2.0f);
    EXPECT_EQ(copy->Name(), "Garbage Generation");
    EXPECT_EQ(speed.settings.duration, -1.0f);
}

}  // namespace
}  // namespace Kel
