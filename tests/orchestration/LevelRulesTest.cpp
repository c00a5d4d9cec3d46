// The level outcome rules of each level type, played on real boards: an objective met, a time
// limit passed, a lost board, a board that does not rise emptied or stuck, a puzzle cleared or
// out of moves, and a versus decided by objective or by a lost board.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "orchestration/MatchFixture.h"

namespace Kel {
namespace {

// These tests play the outcome rules of the level types on small boards drawn as text and check
// whether the player won and for what reason. A test builds a level with Level, passes it to Play,
// acts on the boards and then ticks until the `ending` member is filled or the tick budget runs
// out. Play empties `ending` and subscribes to the level's decision, so actions on a board have to
// come after it. Lobby matches report through the fixture's `results` list instead, and the
// modifier test opens its match without Play because it looks at no ending.
struct Ending {
    bool won;
    LevelEndReason reason;
    float time;
};

class LevelRulesTest : public MatchTest {
protected:
    // A still board of the picture, for the level's first player.
    Player Board(std::initializer_list<std::string_view> rows) const {
        // The last string is the bottom row, y = 0, and x counts from the left. In {"......",
        // "BB.B.."} the lone B is therefore Get(3, 0), and moving it by -1 makes a row of three.
        return Player::GetLocal(kinds.Picture(rows), PowerType::None);
    }
    // A board the picture's rows cannot clear, but where combos are still possible.
    Player Busy() const {
        // Four B and three G leave a combo possible, while two P, two V and one Y are too few for
        // a row of three. With no moves made, the field is neither emptied nor stuck, so those two
        // endings stay out of tests that use it.
        return Board({
            "......",
            "B.....",
            "GG.BPV",
            "BBGPVY",
        });
    }
    // The settings share this same pointer, so a test finishes its limits and flags on the
    // returned level before it calls Play.
    static std::shared_ptr<TestLevel> Level(MatchLevel::Type type, ObjectiveStats targets) {
        auto level = std::make_shared<TestLevel>();
        level->type = type;
        // Without this flag TestLevel::UpdateRules does nothing when no rules of the test's own
        // are set, and the level would not be decided.
        level->typeRules = true;
        level->initial.objective = Objective(targets, {});
        return level;
    }

    KelGameScript& Play(std::shared_ptr<TestLevel> level, std::vector<Player> players,
                        GameMode mode = GameMode::Campaign) {
        // An ending left from the previous case would stop RunUntilDecided at once and trip the
        // check for a second decision.
        ending.reset();
        KelGameScript& game =
            Open(mode, std::move(players), [level](GameSettings& s) { s.level = level; });
        // The game exists only once Open returns, so an ending is recorded from this point on. The
        // elapsed time is read inside the handler, which fixes it at the moment of the decision
        // rather than when the test looks at it.
        game.OnLevelEnded.Subscribe([this, &game](bool won, LevelEndReason reason) {
            EXPECT_FALSE(ending) << "a second decision";
            ending = Ending{won, reason, game.TimeElapsed()};
        });
        // A match of several players holds its boards through the start countdown, while a single
        // player has none. Running it out here lets callers act on boards that are already in
        // play.
        if (game.Players().size() > 1) {
            app.RunTicks(static_cast<int>(KelGameScript::START_COUNTDOWN) *
                         Engine::TICKS_PER_SECOND);
        }
        return game;
    }
    // Runs until the level is decided, at most `seconds`.
    void RunUntilDecided(float seconds) {
        // The result of TicksUntil is dropped, so running out of time is no failure here. Callers
        // check `ending` themselves, which lets the same helper serve cases that must stay
        // undecided.
        TicksUntil([&] { return ending.has_value(); },
                   static_cast<int>(seconds * Engine::TICKS_PER_SECOND));
    }

    std::optional<Ending> ending;
};

// Nine cases run for three level types, which gives 27 matches. The types share these rules, so a
// rule changed for one type alone shows up as a failure named with the case and the type's number.
TEST_F(LevelRulesTest, AnObjectiveLevelIsWonByItsTargetsAndLostByTimeBoardOrAStuckField) {
    using R = LevelEndReason;
    struct Case {
        const char* name;
        // An empty set has no active target, and the table expects that to count as an objective
        // already met.
        ObjectiveStats targets;
        // In seconds; 0 means no limit, as the cases that stay undecided for three seconds show.
        float timeLimit;
        bool noScrolling;
        Player board;
        // Runs once, after the boards have started and before the next tick.
        std::function<void(KelGameScript&)> act;
        // Empty means the level must still be running after the whole wait. A time of 0 inside an
        // ending is not compared.
        std::optional<Ending> expected;
    };
    const auto nothing = [](KelGameScript&) {};
    // The pair of 500 and 499 points pins the edge: a target is met at equality. For the limit of
    // 1 s, tick 60 stands at exactly 1 s, which is not past it, and tick 61 at 61/60 s is. In the
    // last case the B at x = 3 moves to x = 2 and completes BBB, and the level must end as won by
    // objective, not lost as emptied.
    const Case cases[] = {
        {"points",
         {.score = 500},
         0,
         false,
         Busy(),
         [](KelGameScript& g) { g.Board(0).AddPoints(500); },
         Ending{true, R::Objective, 0}},
        {"points short",
         {.score = 500},
         0,
         false,
         Busy(),
         [](KelGameScript& g) { g.Board(0).AddPoints(499); },
         std::nullopt},
        {"no target", {}, 0, false, Busy(), nothing, Ending{true, R::Objective, 0}},
        // Lost in the first frame past the limit.
        {"time limit",
         {.score = 500},
         1,
         false,
         Busy(),
         nothing,
         Ending{false, R::TimeLimit, 61.0f / 60}},
        {"game over",
         {.score = 500},
         0,
         false,
         Busy(),
         [](KelGameScript& g) { g.Board(0).SetGameOver(); },
         Ending{false, R::GameOver, 0}},
        {"an empty field that does not rise",
         {.score = 500},
         0,
         true,
         Board({"......", "......"}),
         nothing,
         Ending{false, R::Emptied, 0}},
        {"a stuck field",
         {.score = 500},
         0,
         true,
         Board({"......", "B....G"}),
         nothing,
         Ending{false, R::Stuck, 0}},
        {"a field with combos left", {.score = 500}, 0, true, Busy(), nothing, std::nullopt},
        // The combo's blocks are still on their way out when its count meets the target.
        {"the last combo empties the field",
         {.totalCombos = 1},
         0,
         true,
         Board({"......", "BB.B.."}),
         [](KelGameScript& g) { g.Board(0).Move(g.Board(0).TheGrid()->Get(3, 0), -1); },
         Ending{true, R::Objective, 0}},
    };
    for (const Case& c : cases) {
        for (const MatchLevel::Type type :
             {MatchLevel::Type::Objective, MatchLevel::Type::Challenge,
              MatchLevel::Type::Survival}) {
            // A new level and a copied board for each pass keep points or a game over from one
            // match out of the next.
            auto level = Level(type, c.targets);
            level->initial.timeLimit = c.timeLimit;
            level->noScrolling = c.noScrolling;
            KelGameScript& game = Play(level, {c.board});
            c.act(game);
            // Three seconds leave room for the one-second limit and for a combo to play out. The
            // undecided cases use up the full wait.
            RunUntilDecided(3);
            const std::string name =
                std::string(c.name) + " " + std::to_string(static_cast<int>(type));
            // This has to stop the test on a mismatch, because the lines below read both
            // optionals.
            ASSERT_EQ(ending.has_value(), c.expected.has_value()) << name;
            // Here both are empty, as the assertion above has just shown, so it remains to check
            // that the match is still running.
            if (!ending) {
                EXPECT_FALSE(game.IsOver()) << name;
                continue;
            }
            EXPECT_EQ(ending->won, c.expected->won) << name;
            EXPECT_EQ(ending->reason, c.expected->reason) << name;
            if (c.expected->time > 0) {
                EXPECT_FLOAT_EQ(ending->time, c.expected->time) << name;
            }
            EXPECT_TRUE(game.IsOver()) << name;
        }
    }
}

TEST_F(LevelRulesTest, ATimeLimitCountsDownToZeroOnTheDisplay) {
    // Nobody scores in this match, so the 500 points stay out of reach and the time limit is what
    // ends it.
    auto level = Level(MatchLevel::Type::Objective, {.score = 500});
    level->initial.timeLimit = 0.5f;
    Play(level, {Busy()});
    // Times shown while the match was opening are dropped, so the first entry belongs to the run
    // below.
    display.times.clear();
    RunUntilDecided(2);
    ASSERT_TRUE(ending);
    ASSERT_FALSE(display.times.empty());
    // The display gets the time left, not the time played, so it starts at the limit or just under
    // it.
    EXPECT_LE(display.times.front(), 0.5f);
    // Equal neighbours are allowed; what fails is a time that goes up again.
    EXPECT_TRUE(std::ranges::is_sorted(display.times, std::greater<>()));
    // The level ends in the first frame past the limit. At 60 ticks a second that is tick 31,
    // where 0.5 - 31/60 would be about -0.017, so the shown time has to be held at zero.
    EXPECT_EQ(display.times.back(), 0.0f);
}

TEST_F(LevelRulesTest, APuzzleIsWonClearedAndLostStuckOrOutOfMoves) {
    using R = LevelEndReason;
    struct Case {
        const char* name;
        Player board;
        // 0 means no limit; the display then counts moves made instead of moves left.
        int maxMoves;
        // Swaps (x, y, d) one after the other, each once the board is still.
        std::vector<std::array<int, 3>> swaps;
        // Its time is not compared in this test.
        Ending expected;
        // The moves left (or made, without a limit) shown last.
        int movesShown;
    };
    // The first case spends its single move on the winning combo, so clearing the board must count
    // before running out of moves. In the third, the G at (5, 1) moves to (4, 1) and lines up
    // nothing; the three B could still meet, so the reason is MovesUsed and not Stuck. The last
    // board has one B and one G, which can never make three, and its five moves are still unspent
    // when it is lost.
    const Case cases[] = {
        {"cleared by the last move",
         Board({"......", "BB.B.."}),
         1,
         {{3, 0, -1}},
         {true, R::Cleared, 0},
         0},
        {"cleared without a limit",
         Board({"......", "BB.B.."}),
         0,
         {{3, 0, -1}},
         {true, R::Cleared, 0},
         1},
        {"out of moves",
         Board({"......", "BB.B.G", "GGYGYY"}),
         1,
         {{5, 1, -1}},
         {false, R::MovesUsed, 0},
         0},
        {"stuck from the start", Board({"......", "B...G."}), 5, {}, {false, R::Stuck, 0}, 5},
    };
    for (const Case& c : cases) {
        auto level = Level(MatchLevel::Type::Puzzle, {});
        level->maxMoves = c.maxMoves;
        KelGameScript& game = Play(level, {c.board});
        GridScript& board = game.Board(0);
        for (const auto& [x, y, d] : c.swaps) {
            // TicksUntil returns -1 on a timeout, so a board that does not settle within 120 ticks
            // fails here instead of taking a swap in mid-fall.
            ASSERT_GE(TicksUntil([&] { return board.IsGridStill(); }, 120), 0) << c.name;
            EXPECT_FALSE(game.IsOver()) << c.name;
            // The block is looked up after the board has settled, because an earlier swap may have
            // changed what stands at this place.
            board.Move(board.TheGrid()->Get(x, y), d);
        }
        RunUntilDecided(5);
        ASSERT_TRUE(ending) << c.name;
        EXPECT_EQ(ending->won, c.expected.won) << c.name;
        EXPECT_EQ(ending->reason, c.expected.reason) << c.name;
        // Only the first player's moves are recorded, and the list keeps growing over the cases,
        // so its last entry is the one that belongs to this match.
        ASSERT_FALSE(display.moves.empty()) << c.name;
        EXPECT_EQ(display.moves.back(), c.movesShown) << c.name;
        // The last allowed move locks the player.
        EXPECT_EQ(
            game.Players().front()->IsLocked(),
            c.maxMoves > 0 && !c.swaps.empty() && static_cast<int>(c.swaps.size()) >= c.maxMoves)
            << c.name;
    }
}

TEST_F(LevelRulesTest, AMoveLimitWaitsForTheBoardToComeToRest) {
    auto level = Level(MatchLevel::Type::Puzzle, {});
    level->maxMoves = 1;
    // The swap makes a combo, but blocks stay.
    KelGameScript& game = Play(level, {Board({"......", "BB.BG.", "GGYGYY"})});
    GridScript& board = game.Board(0);
    // The B at (3, 1) goes to (2, 1) and completes BBB in the second row. The G beside it and the
    // whole bottom row remain, so the puzzle is not cleared.
    board.Move(board.TheGrid()->Get(3, 1), -1);
    // One tick separates the two effects of the last move: the player is locked already, but the
    // level must not be decided while the combo is running.
    app.Tick();
    EXPECT_TRUE(game.Players().front()->IsLocked());
    EXPECT_FALSE(ending);
    RunUntilDecided(5);
    ASSERT_TRUE(ending);
    EXPECT_EQ(ending->reason, LevelEndReason::MovesUsed);
    // The combo and its fall played out first.
    EXPECT_EQ(board.TotalCombos(), 1);
    // 0.33 s is about 20 ticks, so a level decided in the frame of the swap itself would fail
    // here.
    EXPECT_GT(ending->time, 0.33f);
}

TEST_F(LevelRulesTest, ACampaignVersusWithObjectivesIsDecidedByTheFirstToMeetThemOrByALostBoard) {
    using R = LevelEndReason;
    struct Case {
        const char* name;
        std::function<void(KelGameScript&)> act;
        // Seen from the first player: the computer meeting its objective is a loss, and the
        // computer's lost board is a win.
        std::optional<Ending> expected;
    };
    const Case cases[] = {
        {"the player meets it", [](KelGameScript& g) { g.Board(0).AddPoints(100000); },
         Ending{true, R::Objective, 0}},
        {"the computer meets it", [](KelGameScript& g) { g.Board(1).AddPoints(100000); },
         Ending{false, R::OpponentObjective, 0}},
        // In list order: the player first.
        {"both meet it",
         [](KelGameScript& g) {
             // The computer scores first and the player still wins, so the order of scoring within
             // one frame does not decide.
             g.Board(1).AddPoints(100000);
             g.Board(0).AddPoints(100000);
         },
         Ending{true, R::Objective, 0}},
        {"the computer's board lost", [](KelGameScript& g) { g.Board(1).SetGameOver(); },
         Ending{true, R::OpponentGameOver, 0}},
        {"the player's board lost", [](KelGameScript& g) { g.Board(0).SetGameOver(); },
         Ending{false, R::GameOver, 0}},
        {"neither", [](KelGameScript&) {}, std::nullopt},
    };
    for (const Case& c : cases) {
        // The last case holds only while the computer, which plays on its own, cannot reach this
        // target within the half second below.
        auto level = Level(MatchLevel::Type::Versus, {.score = 100000});
        // This makes the objectives count for the computer's board too, which the two cases where
        // it scores rely on.
        level->aiEnableObjectives = true;
        KelGameScript& game = Play(level, {Busy(), Computer(1)});
        c.act(game);
        RunUntilDecided(0.5f);
        ASSERT_EQ(ending.has_value(), c.expected.has_value()) << c.name;
        if (ending) {
            EXPECT_EQ(ending->won, c.expected->won) << c.name;
            EXPECT_EQ(ending->reason, c.expected->reason) << c.name;
        }
    }
}

TEST_F(LevelRulesTest, ALobbyVersusWithObjectivesCrownsTheFirstPlayerToMeetThem) {
    auto level = Level(MatchLevel::Type::Versus, {.score = 1000});
    level->aiEnableObjectives = true;
    KelGameScript& game = Play(level, {Busy(), Busy(), Busy()}, GameMode::Versus);
    game.Board(2).AddPoints(1000);
    app.RunTicks(5 * Engine::TICKS_PER_SECOND);
    // A lobby match raises no level ending. The outcome arrives as a match result that names the
    // winner's index.
    EXPECT_FALSE(ending);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].winner, 2);

    // Without objectives the points decide nothing.
    auto plain = Level(MatchLevel::Type::Versus, {.score = 1000});
    // The list gathers results over the whole test, so the first match's entry would fail the
    // check for an empty one below.
    results.clear();
    // This level has the same target but leaves aiEnableObjectives off, and that alone keeps 1000
    // points from ending the match.
    KelGameScript& other = Play(plain, {Busy(), Busy()}, GameMode::Versus);
    other.Board(1).AddPoints(1000);
    app.RunTicks(5 * Engine::TICKS_PER_SECOND);
    EXPECT_FALSE(other.IsOver());
    EXPECT_TRUE(results.empty());
}

TEST_F(LevelRulesTest, EachTargetIsAnnouncedOnceWhenFirstReached) {
    auto level = Level(MatchLevel::Type::Objective, {.score = 300, .totalCombos = 1});
    KelGameScript& game = Play(level, {Board({"......", "BB.BGY", "GGYGYY"})});
    std::vector<std::pair<int, ObjectiveStatType>> reached;
    game.OnObjectiveReached.Subscribe(
        [&](int player, ObjectiveStatType type, const ObjectiveStats& target) {
            reached.emplace_back(player, type);
            // The event must pass a target set in which the announced type is really one of the
            // targets.
            EXPECT_TRUE(target.IsActive(type));
        });
    game.Board(0).AddPoints(300);
    // The score stays met during these ten ticks, so repeated announcements would show up as extra
    // entries.
    app.RunTicks(10);
    EXPECT_EQ(reached,
              (std::vector<std::pair<int, ObjectiveStatType>>{{0, ObjectiveStatType::Score}}));
    // One target of two is not enough; both have to be met to win.
    EXPECT_FALSE(ending);
    // The B moves from x = 3 to x = 2 and completes BBB, the one combo still needed.
    game.Board(0).Move(game.Board(0).TheGrid()->Get(3, 1), -1);
    RunUntilDecided(2);
    // The list is compared whole, so a second announcement of the score after the combo would fail
    // as well.
    EXPECT_EQ(reached, (std::vector<std::pair<int, ObjectiveStatType>>{
                           {0, ObjectiveStatType::Score}, {0, ObjectiveStatType::TotalCombos}}));
    ASSERT_TRUE(ending);
    EXPECT_TRUE(ending->won);
}

TEST_F(LevelRulesTest, TheLevelsModifiersRunInTheMatchUntilTheyEnd) {
    struct Counting : ModifierOf<Counting, ModifierSettings> {
        Counting() : ModifierOf(ModifierSettings{.enabled = true, .delay = 0, .duration = 1}) {}
        // The match creates and destroys the modifier, so the counts live in the test and are
        // reached through pointers. They can then be read after the modifier is gone.
        int* updates = nullptr;
        int* destroyed = nullptr;
        void Update(ModifierMatch& game) override {
            Modifier::Update(game);
            ++*updates;
        }
        void Destroy(ModifierMatch&) override { ++*destroyed; }
        std::string_view Name() const override { return "Counting"; }
        std::string_view DescKey() const override { return ""; }
    };
    int updates = 0;
    int destroyed = 0;
    // Neither rules nor typeRules is set, so no level rule can end the match while the modifier
    // runs.
    auto level = std::make_shared<TestLevel>();
    // The level keeps factories instead of modifiers, because CreateModifiers is const and hands
    // out newly made objects that the caller owns.
    level->modifiers.push_back([&] {
        auto m = std::make_unique<Counting>();
        m->updates = &updates;
        m->destroyed = &destroyed;
        return m;
    });
    std::vector<std::string> infos;
    const EventHandle log = Log::LogInfo().Subscribe(
        [&](const std::string& m, std::string_view) { infos.push_back(m); });
    Open(GameMode::Campaign, {Busy()}, [level](GameSettings& s) { s.level = level; });
    app.RunTicks(2 * Engine::TICKS_PER_SECOND);
    // The log outlives this test, and the handler refers to the local list, so it must be removed
    // before the function returns.
    Log::LogInfo().Unsubscribe(log);
    EXPECT_EQ(destroyed, 1);
    // A duration of one second means about 60 updates at 60 ticks a second. The margin of 20
    // absorbs the frames at the start and end, yet a modifier that ran through both seconds would
    // reach about 120 and fail.
    EXPECT_NEAR(updates, Engine::TICKS_PER_SECOND, 20);
    EXPECT_NE(std::ranges::find(infos, "Modifier added: Counting"), infos.end());
    EXPECT_NE(std::ranges::find(infos, "Modifier ended Counting"), infos.end());
}

}  // namespace
}  // namespace Kel
