// The tutorial as a first-time player meets it: opened by the first key on the title, counted
// done at once, played with the keyboard from its first step to its end, and not opened again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/DialogScript.h"
#include "engine/render/Screen.h"
#include "match/GridScript.h"
#include "orchestration/KelGameScript.h"
#include "orchestration/MatchHud.h"
#include "support/Log.h"
#include "tutorial/TutorialContent.h"
#include "tutorial/TutorialFixture.h"
#include "tutorial/TutorialUI.h"
#include "ui/GameUIScript.h"
#include "ui/PausePanel.h"

namespace Kel {
namespace {

using Engine::Key;
using View = MenuScript::View;

std::vector<std::string> ShippedKinds() {
    TutorialContent content;
    EXPECT_TRUE(
        content.Load(Engine::Paths::DataFolder() / std::string(TutorialContent::FILE)).success);
    std::vector<std::string> kinds;
    for (const TutorialContent::Step& step : content.steps) {
        kinds.push_back(step.kind);
    }
    return kinds;
}

TEST_F(TutorialTest, TheFirstKeyOnTheTitleOpensTheTutorialWhichCountsAsDoneAtOnce) {
    ASSERT_TRUE(TitleShown());
    EXPECT_EQ(Menu().CurrentView(), View::Title) << "the title comes first";
    EXPECT_TRUE(MenuScript::IsTutorialPending());
    EXPECT_FALSE(SavedRecord().tutorialDone);
    ASSERT_TRUE(EngageIntoTheTutorial());
    EXPECT_TRUE(TutorialScript::IsPlaying());
    EXPECT_EQ(MenuScript::Instance(), nullptr);
    // Written before the first lesson: a player who quits now is not sent back to it.
    EXPECT_TRUE(SavedRecord().tutorialDone);
    const GameSettings* settings = GameSettings::Find();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->gameMode, GameMode::Tutorial);
    EXPECT_EQ(settings->seed, TutorialScript::SEED);
    ASSERT_EQ(settings->players.size(), 1u);
    EXPECT_EQ(settings->players[0].power, PowerType::Bomb);
    EXPECT_EQ(settings->players[0].gridSettings.width, TutorialScript::BOARD_WIDTH);
}

TEST_F(TutorialTest, EveryStepPlaysThroughWithTheKeyboardFromTheFirstToTheEnd) {
    ASSERT_TRUE(EngageIntoTheTutorial());
    std::vector<std::string> played;
    while (Director() != nullptr && !Director()->IsEnded()) {
        played.push_back(StepKind());
        ASSERT_TRUE(PlayStep()) << "stuck in " << played.back();
    }
    EXPECT_EQ(played, ShippedKinds());
    // No result panel: the campaign's first level starts at once, after its opening dialogue.
    const auto started = [] {
        const KelGameScript* game = KelGameScript::Instance();
        return game != nullptr && !LoadingScript::IsActive() && !TutorialScript::IsPlaying() &&
               !game->Players().empty();
    };
    for (int i = 0; i < LOAD_TICKS && !started(); ++i) {
        const DialogScript* dialog = DialogScript::Instance();
        if (dialog != nullptr && dialog->IsPlaying()) {
            Tap(Key::Tab);
        } else {
            app->RunTicks(1);
        }
    }
    ASSERT_TRUE(started());
    const GameSettings* settings = GameSettings::Find();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->gameMode, GameMode::Campaign);
    ASSERT_NE(settings->level, nullptr);
    EXPECT_EQ(settings->level->Name(), "1-1");
    EXPECT_TRUE(SavedRecord().tutorialDone);
}

TEST_F(TutorialTest, AFinishedStepWaitsForThePausePanelToCloseWhichHidesTheBubble) {
    ASSERT_TRUE(EngageIntoTheTutorial());
    ASSERT_TRUE(RunUntil([] { return StepKind() == "TutoWelcomeStep"; }));
    app->RunTicks(60);
    const int welcome = Director()->CurrentStepIndex();
    EXPECT_FLOAT_EQ(Director()->UI().Visibility(), 1.0f);
    // The pause button: the board's keys wait for the first lesson.
    MatchHud::Instance()->Pause();
    ASSERT_TRUE(RunUntil([] {
        const PausePanel* panel = ThemedPanels::FindPausePanel();
        return panel != nullptr && panel->Visibility() >= 1.0f;
    }));
    app->RunTicks(1);
    EXPECT_FLOAT_EQ(Director()->UI().Visibility(), 0.0f) << "the panel hides the bubble";
    Step()->SetOver(true);
    app->RunTicks(120);
    EXPECT_EQ(Director()->CurrentStepIndex(), welcome) << "nothing ends behind the panel";
    Tap(Key::Escape);
    ASSERT_TRUE(RunUntil([welcome] { return Director()->CurrentStepIndex() == welcome + 1; }));
    EXPECT_FLOAT_EQ(Director()->UI().Visibility(), 1.0f);
}

TEST_F(TutorialTest, TheBoardNeverTopsOut) {
    ASSERT_TRUE(EngageIntoTheTutorial());
    while (StepKind() != "TutoScroll") {
        ASSERT_TRUE(PlayStep()) << "stuck in " << StepKind();
    }
    // The board rises by itself in this step: raised at full speed far longer than it takes to
    // reach the top, it neither loses nor stays full.
    int toppedOut = 0;
    int madeRoom = 0;
    bool wasFull = false;
    Hold(Key::LeftControl, true);
    for (int i = 0; i < 60 * 20; ++i) {
        app->RunTicks(1);
        const bool full = Board().TheGrid()->IsTopFull();
        toppedOut += full && !wasFull ? 1 : 0;
        madeRoom += wasFull && !full ? 1 : 0;
        wasFull = full;
    }
    Hold(Key::LeftControl, false);
    EXPECT_GT(toppedOut, 1);
    EXPECT_GE(madeRoom, toppedOut - 1) << "a full board makes room, again and again";
    EXPECT_FALSE(Board().IsGameOver());
}

TEST_F(TutorialTest, ALessonThatDoesNotRiseWaitsForThePlayerWithTheBoardStill) {
    int errors = 0;
    const ScopedSubscription counted(Log::LogError(),
                                     [&errors](const std::string&, std::string_view) { ++errors; });
    ASSERT_TRUE(EngageIntoTheTutorial());
    while (StepKind() != "TutoFirstCombo") {
        ASSERT_TRUE(PlayStep()) << "stuck in " << StepKind();
    }
    // The pointer has shown the blue block; the player thinks it over for a minute.
    ASSERT_TRUE(RunUntil([] { return !Director()->UI().ObjectiveText().text.empty(); }));
    app->RunTicks(30);
    const GridSnapshot before = Board().TheGrid()->ToIntArray();
    app->RunTicks(60 * 60);
    EXPECT_EQ(Board().TheGrid()->ToIntArray().cells, before.cells);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(StepKind(), "TutoFirstCombo");
}

TEST_F(TutorialTest, TheBoardStaysOutOfTheBubblesWayThroughShakesAndNewWindowSizes) {
    ASSERT_TRUE(EngageIntoTheTutorial());
    ASSERT_NE(Player().cam, nullptr);
    const Engine::Node& camera = Player().cam->node();
    const float framed = camera.position.x;
    // The intro moves the board right, out of the bubble's way.
    while (StepKind() != "TutoMoveBlock") {
        ASSERT_TRUE(PlayStep()) << "stuck in " << StepKind();
    }
    const float shifted = camera.position.x;
    EXPECT_NEAR(
        framed - shifted,
        GameUIScript::IsTablet() ? TutorialScript::TABLET_SHIFT : TutorialScript::PHONE_SHIFT,
        1e-4f);
    // The first combo shakes the board; the shake ends where it began.
    while (StepKind() != "TutoComboGravity") {
        ASSERT_TRUE(PlayStep()) << "stuck in " << StepKind();
    }
    app->RunTicks(60);
    EXPECT_NEAR(camera.position.x, shifted, 1e-4f);
    // A window that changes size and back frames the board as it was, still moved aside.
    const Engine::PixelSize size = Engine::Screen::Size();
    Engine::Screen::SetSize({size.width * 3 / 4, size.height});
    app->RunTicks(2);
    Engine::Screen::SetSize(size);
    app->RunTicks(2);
    EXPECT_NEAR(camera.position.x, shifted, 1e-4f);
}

class SecondStartTest : public TutorialTest {
protected:
    SecondStartTest() : TutorialTest(Save::TutorialDone) {}
};

TEST_F(SecondStartTest, ASaveWhoseTutorialWasPlayedOpensThePageRow) {
    ASSERT_TRUE(MenuReady());
    EXPECT_FALSE(MenuScript::IsTutorialPending());
    Tap(Key::Space);
    EXPECT_EQ(Menu().CurrentView(), View::Pages);
    app->RunTicks(60);
    EXPECT_FALSE(TutorialScript::IsPlaying());
}

}  // namespace
}  // namespace Kel
