// The random challenge page played with keys on the headless back end, and the difficulty the
// run keeps for the game-over panel's next challenge.
#include <gtest/gtest.h>

#include "levels/RandomChallenge.h"
#include "orchestration/KelGameScript.h"
#include "ui/ChallengeLauncher.h"
#include "ui/menus/ChallengeDisplay.h"
#include "ui/menus/MenuChallengePanel.h"
#include "ui/menus/MenuFixture.h"

namespace Kel {
namespace {

using Engine::Key;

std::vector<std::vector<const BlockDefinition*>> Layout(const GridSettings& grid) {
    std::vector<std::vector<const BlockDefinition*>> columns;
    for (const BlockDefinitionArray& column : *grid.blocks) {
        columns.push_back(column.b);
    }
    return columns;
}

class ChallengePageTest : public MenuTest {
protected:
    ChallengePageTest() {
        ChallengeDisplay::ResetRun();
        app->GetServices().Emplace<ChallengeDealer>(bank, data.Kinds().Definitions(), nullptr);
    }
    ~ChallengePageTest() override { ChallengeDisplay::ResetRun(); }

    ChallengeDisplay& Open() {
        EXPECT_TRUE(MenuReady());
        Menu().Engage();
        app->RunTicks(5);
        Menu().OpenPageAt(static_cast<int>(MenuScript::MenuScreen::Challenge));
        app->RunTicks(30);
        auto* page = dynamic_cast<MenuChallengePanel*>(Menu().OpenPage());
        EXPECT_NE(page, nullptr);
        return page->Display();
    }

    // What the screen shows agrees with its difficulty and its level.
    static void ExpectShown(const ChallengeDisplay& display, int difficulty) {
        EXPECT_EQ(display.Difficulty(), difficulty);
        EXPECT_EQ(ChallengeDisplay::LastRandomChallengeDifficulty(), difficulty);
        EXPECT_EQ(display.DifficultyText().Shown(), "<b>" + std::to_string(difficulty) + "</b>");
        EXPECT_FLOAT_EQ(display.SliderFill(), static_cast<float>(difficulty) / 10.0f);
        EXPECT_EQ(display.PreviousButton().node().IsActiveSelf(), difficulty > 0);
        EXPECT_EQ(display.NextButton().node().IsActiveSelf(), difficulty < 10);
        const Level* level = display.GeneratedLevel();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->difficulty, difficulty);
        EXPECT_EQ(display.PreviewSquares(),
                  static_cast<std::size_t>(level->grid.width * level->grid.height));
        std::size_t lines = 0;
        for (const UILocalizedText* line : display.Objectives()) {
            lines += line->node().IsActiveSelf() ? 1 : 0;
        }
        EXPECT_EQ(lines, level->objective->GetSubObjectives().size());
    }
};

TEST_F(ChallengePageTest, TheDifficultyStaysFromZeroToTenAndEachChangeDealsALevel) {
    ChallengeDisplay& display = Open();
    ExpectShown(display, ChallengeDisplay::START_DIFF);
    for (int i = 0; i < 3; ++i) {
        Tap(Key::LeftArrow);
    }
    ExpectShown(display, 0);
    for (int i = 0; i < 12; ++i) {
        Tap(Key::RightArrow);
    }
    ExpectShown(display, 10);
    // The buttons step without the keys' bounds; the difficulty is kept in range all the same.
    display.NextDifficulty();
    ExpectShown(display, 10);
    Tap(Key::LeftArrow);
    ExpectShown(display, 9);

    // The special input deals another level of the same difficulty.
    const Level before = *display.GeneratedLevel();
    Tap(Key::Tab);
    ExpectShown(display, 9);
    EXPECT_NE(Layout(before.grid), Layout(display.GeneratedLevel()->grid));
}

TEST_F(ChallengePageTest, PlayStartsTheLevelShownAndTheNextChallengeComesFromTheRun) {
    ChallengeDisplay& display = Open();
    Tap(Key::RightArrow);
    Tap(Key::RightArrow);
    const std::shared_ptr<const Level> shown = display.GeneratedLevelShared();
    ASSERT_NE(shown, nullptr);
    Tap(Key::Return);  // Play, the page's first button
    ASSERT_TRUE(RunUntil([] {
        return !LoadingScript::IsActive() && KelGameScript::Instance() != nullptr &&
               KelGameScript::Instance()->Level() != nullptr;
    }));
    const KelGameScript& game = *KelGameScript::Instance();
    EXPECT_EQ(game.Level()->Difficulty(), 3);
    EXPECT_EQ(game.Settings().gameMode, GameMode::RandomChallenge);
    ASSERT_EQ(game.Settings().players.size(), 1u);
    EXPECT_EQ(game.Settings().players[0].type, PlayerType::Local);
    EXPECT_EQ(game.Settings().players[0].power, PowerType::None);
    EXPECT_EQ(Layout(game.Settings().players[0].gridSettings), Layout(shown->grid));
    EXPECT_EQ(MenuScript::PageToResume(), static_cast<int>(MenuScript::MenuScreen::Challenge));

    // The game-over panel's next: a change on the screen holds its difficulty for one more
    // challenge, then each second one is a step harder.
    ChallengeLauncher* next = Engine::App::Service<ChallengeLauncher>();
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(next->LaunchNext());
    ASSERT_TRUE(RunUntil([] {
        return !LoadingScript::IsActive() && KelGameScript::Instance() != nullptr &&
               KelGameScript::Instance()->Level() != nullptr;
    }));
    EXPECT_EQ(KelGameScript::Instance()->Level()->Difficulty(), 3);
    EXPECT_EQ(ChallengeDisplay::GetNextRandomChallengeDifficulty(), 4);
}

TEST(ChallengeDifficultyTest, AutomaticIncreasesComeEverySecondChallengeAndWrapFromTenToZero) {
    ChallengeDisplay::ResetRun();
    // A new run has not changed the difficulty yet: the first challenge is already a step up.
    EXPECT_EQ(ChallengeDisplay::GetNextRandomChallengeDifficulty(), 2);
    EXPECT_EQ(ChallengeDisplay::GetNextRandomChallengeDifficulty(), 2);
    EXPECT_EQ(ChallengeDisplay::GetNextRandomChallengeDifficulty(), 3);
    ChallengeDisplay::SetDifficultyExternal(10);
    EXPECT_EQ(ChallengeDisplay::DifficultyChangeCount(),
              ChallengeDisplay::COUNT_BEFORE_DIFF_CHANGE);
    EXPECT_EQ(ChallengeDisplay::GetNextRandomChallengeDifficulty(), 10);
    EXPECT_EQ(ChallengeDisplay::GetNextRandomChallengeDifficulty(), 0);
    EXPECT_EQ(ChallengeDisplay::GetNextRandomChallengeDifficulty(), 0);
    EXPECT_EQ(ChallengeDisplay::GetNextRandomChallengeDifficulty(), 1);
    ChallengeDisplay::ResetRun();
}

}  // namespace
}  // namespace Kel
