// The objective widgets of a level's match: one slot per target with its instruction in the
// player's language, and the board's progress towards it every frame.
#include <gtest/gtest.h>

#include <memory>

#include "orchestration/PlayedLevel.h"
#include "ui/MatchDisplayFixture.h"

namespace Kel {
namespace {

class ObjectiveWidgetsTest : public MatchDisplayTest {};

TEST_F(ObjectiveWidgetsTest, EachTargetHasASlotShowingHowFarTheBoardIs) {
    Level level;
    level.name = "Goals";
    level.objective =
        Objective({.score = 1500, .timeMax = 60, .totalCombos = 2}, {.totalCombos = 1});
    auto played = std::make_shared<PlayedLevel>(std::make_shared<const Level>(level));
    KelGameScript& game =
        Open(GameMode::Campaign, {Local()}, [&](GameSettings& s) { s.level = played; });
    PlayerUI& hud = PlayerDisplay(0);
    for (int slot = 1; slot <= 3; ++slot) {
        EXPECT_TRUE(hud.GetWidget(slot)->IsActiveSelf()) << slot;
    }
    EXPECT_FALSE(hud.GetWidget(4)->IsActiveSelf());

    game.Board(0).AddPoints(1200);
    app.Tick();
    EXPECT_EQ(hud.ObjectiveText(1), "Score 1500 points | <b>1,200 / 1,500</b>");
    // Combos count from the level's start value; the time limit counts down.
    EXPECT_EQ(hud.ObjectiveText(2), "Make 2 combos | <b>0 / 2</b>");
    EXPECT_EQ(hud.ObjectiveText(3), "Finish in less than 60 seconds | <b>59</b>");
    EXPECT_EQ(hud.ObjectiveText(4), "");
}

TEST_F(ObjectiveWidgetsTest, ALevelsTargetsChooseItsClockAndItsComboPopUps) {
    struct Case {
        const char* name;
        LevelType type;
        ObjectiveStats targets;
        PrimaryInformationType primary;
        ComboWidgetMode combos;
    };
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
