// The objective widgets of a level's match: one slot per target but the time limit, with its
// instruction in the player's language and what the board still misses of it every frame.
#include <gtest/gtest.h>

#include <memory>

#include "orchestration/PlayedLevel.h"
#include "ui/MatchDisplayFixture.h"

namespace Kel {
namespace {

// Opens a campaign match on a level built in memory and reads the player's HUD to compare the
// objective slots with the targets. Play wraps the targets in a level and hands it to the
// fixture's Open through the game settings. A test then takes the HUD from PlayerDisplay(0),
// changes the board or a slot, and runs app.Tick() to bring the widgets up to date. The match and
// its display are fixture state, so Play comes before any display lookup.
class ObjectiveWidgetsTest : public MatchDisplayTest {
protected:
    // A campaign match of a level with these targets.
    KelGameScript& Play(const Objective& objective) {
        Level level;
        level.name = "Goals";
        level.objective = objective;
        auto played = std::make_shared<PlayedLevel>(std::make_shared<const Level>(level));
        // The callback captures the local pointer by reference, so it must have run by the time
        // Open returns. Copying it into the settings gives them a share in the level.
        return Open(GameMode::Campaign, {Local()}, [&](GameSettings& s) { s.level = played; });
    }

    // Nothing here is checked: the slot must exist and have a "Value" child with a UIText. The
    // result refers to the live widget, so a colour needed later has to be copied, as the test
    // below does.
    static const Engine::UIText& Value(PlayerUI& hud, int slot) {
        return *hud.GetWidget(slot)->FindChild("Value")->GetBehaviour<Engine::UIText>();
    }
};

TEST_F(ObjectiveWidgetsTest, EachTargetButTheTimeLimitHasASlotShowingWhatIsStillMissing) {
    KelGameScript& game = Play(Objective(
        {.score = 1500, .timeReached = 30, .timeMax = 60, .highestCombo = 4, .totalCombos = 2},
        {.totalCombos = 1}));
    PlayerUI& hud = PlayerDisplay(0);
    // Five targets are set but four slots are expected, because timeMax takes none. The order is
    // score, combos, multiplier, time, whatever the order of the initialiser.
    for (int slot = 1; slot <= 4; ++slot) {
        EXPECT_TRUE(hud.GetWidget(slot)->IsActiveSelf()) << slot;
    }
    game.Board(0).AddPoints(1200);
    app.Tick();
    EXPECT_EQ(hud.ObjectiveText(1), "Score 1500 points | <b>300</b> PTS");
    // Combos count from the level's start value.
    EXPECT_EQ(hud.ObjectiveText(2), "Make 2 combos | <b>2</b>");
    // A multiplier shows the value to reach, not a difference as the score does with 1500 - 1200 =
    // 300.
    EXPECT_EQ(hud.ObjectiveText(3), "Reach a multiplier of x4 | <b>x4</b>");
    EXPECT_EQ(hud.ObjectiveText(4), "Play for 30 seconds | <b>30</b>'");
    // The time limit shows on the clock, not in a slot.
    EXPECT_EQ(Display().primaryInfoType, PrimaryInformationType::Time);
}

TEST_F(ObjectiveWidgetsTest, ATargetMetOnceStaysMetOnScreen) {
    Play(Objective({.timeMax = 90, .totalCombos = 1, .speedLevel = 3}, {}));
    PlayerUI& hud = PlayerDisplay(0);
    // Two targets besides the time limit fill slots 1 and 2, so slot 3 stays hidden.
    EXPECT_FALSE(hud.GetWidget(3)->IsActiveSelf());
    app.Tick();
    EXPECT_EQ(hud.ObjectiveText(1), "Reach speed level 3 | <b>3</b>");
    EXPECT_EQ(hud.ObjectiveText(2), "Make 1 combo | <b>1</b>");
    EXPECT_EQ(Value(hud, 1).color, Color::White());
    // Reports level 3 to slot 1 by hand. The real board is still at level 1, so the tick below
    // delivers a value under the target and would undo a state that was not latched.
    hud.UpdateObjective(1, {.speedLevel = 3});
    const Color met = Value(hud, 1).color;
    EXPECT_NE(met, Color::White());
    // The board's own level, 1, comes with the next snapshot.
    app.Tick();
    EXPECT_EQ(Value(hud, 1).color, met);
    EXPECT_EQ(hud.ObjectiveText(1), "Reach speed level 3 | <b>3</b>");
}

TEST_F(ObjectiveWidgetsTest, ALevelsTargetsChooseItsClockAndItsComboPopUps) {
    struct Case {
        const char* name;
        LevelType type;
        ObjectiveStats targets;
        PrimaryInformationType primary;
        ComboWidgetMode combos;
    };
    // Without timeMax a puzzle counts moves; with it, the clock takes over. When score and
    // multiplier are both targets, score decides the pop-ups, even at a target of 1.
    const Case cases[] = {
        {"score",
         LevelType::Objective,
         {.score = 900},
         PrimaryInformationType::Time,
         ComboWidgetMode::Score},
        {"multiplier",
         LevelType::Survival,
         {.highestCombo = 4},
         PrimaryInformationType::Time,
         ComboWidgetMode::Multiplier},
        {"score and multiplier",
         LevelType::Objective,
         {.score = 1, .highestCombo = 4},
         PrimaryInformationType::Time,
         ComboWidgetMode::Score},
        {"combos",
         LevelType::Objective,
         {.totalCombos = 3},
         PrimaryInformationType::Time,
         ComboWidgetMode::None},
        {"puzzle", LevelType::Puzzle, {}, PrimaryInformationType::Moves, ComboWidgetMode::None},
        {"puzzle against the clock",
         LevelType::Puzzle,
         {.timeMax = 30},
         PrimaryInformationType::Time,
         ComboWidgetMode::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level level;
        level.name = c.name;
        level.type = c.type;
        level.objective = Objective(c.targets, {});
        auto played = std::make_shared<PlayedLevel>(std::make_shared<const Level>(level));
        Open(GameMode::Campaign, {Local()}, [&](GameSettings& s) { s.level = played; });
        EXPECT_EQ(Display().primaryInfoType, c.primary);
        EXPECT_EQ(Display().comboMode, c.combos);
    }
}

}  // namespace
}  // namespace Kel
