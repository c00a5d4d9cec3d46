// A custom level played from its page of the menu, as a player plays it: chosen in the list,
// started, won or lost, its result on the game-over panel, and the way back to the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Desktop.h"
#include "engine/KeyValueStore.h"
#include "match/GridScript.h"
#include "orchestration/KelGameScript.h"
#include "orchestration/PlayedLevel.h"
#include "players/TextLookup.h"
#include "ui/GameOverPanel.h"
#include "ui/PausePanel.h"
#include "ui/StartPopUp.h"
#include "ui/TextCase.h"
#include "ui/ThemedPanels.h"
#include "ui/menus/CustomLevelsPage.h"
#include "ui/menus/MenuFixture.h"

namespace Kel {
namespace {

using Engine::Key;
using View = MenuScript::View;

// Plays custom levels through the real menu: a test writes a level file, walks to its line with
// keys, starts it and checks the match, the pop-up, the pause panel or the game-over panel that
// follows. Files have to be written before the page opens, since the page lists what it finds then
// and looks again only when told to. The helpers build on each other: ChooseOnPage selects the
// line, Return launches it, ConfirmStart gets past the start pop-up and PlayToTheEnd waits for the
// result. Expected texts come from the lookup tables or from the level file itself.
class CustomLevelPlayTest : public MenuTest {
protected:
    // A level file in the player's own folder, where the page finds it beside the shipped ones.
    static void WriteLevel(const std::string& name, const std::string& text) {
        const std::filesystem::path folder = CommunityLevel::UserDirectory();
        std::filesystem::create_directories(folder);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the page can read it.
        std::ofstream(folder / name) << text;
    }

    // From the title to the custom levels page, the named file's line selected.
    CustomLevelsPage* ChooseOnPage(const std::string& file) {
        EXPECT_TRUE(MenuReady());
        Tap(Key::Space);
        // PageFor gives the page's place in the menu, used here as the number of steps down from
        // the first entry.
        for (int i = 0; i < MenuScript::PageFor(GameMode::CustomLevels); ++i) {
            Tap(Key::DownArrow);
        }
        Tap(Key::Return);
        auto* page = dynamic_cast<CustomLevelsPage*>(Menu().OpenPage());
        // A failed step is recorded and null returned, so callers check the result before they use
        // the page.
        if (page == nullptr) {
            ADD_FAILURE() << "the custom levels page did not open";
            return nullptr;
        }
        // At most one tap for each listed level, so a file that is not there ends the loop instead
        // of hanging it. The check below then tells the two endings apart.
        for (std::size_t i = 0; i < page->Levels().size() && page->Selected() != nullptr &&
                                page->Selected()->Filename() != file;
             ++i) {
            Tap(Key::DownArrow);
        }
        if (page->Selected() == nullptr || page->Selected()->Filename() != file) {
            ADD_FAILURE() << file << " is not on the page";
            return nullptr;
        }
        return page;
    }

    // The start pop-up confirmed as soon as it offers to.
    void ConfirmStart() {
        EXPECT_TRUE(RunUntil([] {
            const StartPopUp* popUp = Engine::App::FindObjectOfType<StartPopUp>(true);
            return !LoadingScript::IsActive() && popUp != nullptr && popUp->IsReadyShown();
        }));
        app->RunTicks(60);
        Tap(Key::Return);
    }

    // The start pop-up confirmed, then the game-over panel waited for until it takes input.
    GameOverPanel* PlayToTheEnd() {
        ConfirmStart();
        GameOverPanel* over = nullptr;
        // The limit is 1200 ticks, twice the default, because the match itself has to run out
        // within it. On a timeout the failure is recorded, and the pointer is whatever the last
        // look found: null, or a panel that does not take input yet.
        EXPECT_TRUE(RunUntil(
            [&over] {
                over = Engine::App::FindObjectOfType<GameOverPanel>(true);
                return over != nullptr && over->IsShown() && !over->InputsLocked();
            },
            60 * 20));
        return over;
    }

    // A store without the key counts as 0 games. Tests compare the count before and after a match
    // rather than expect a fixed number.
    static int GamesCounted() {
        return Engine::App::Service<Engine::KeyValueStore>()->GetInt(GameOverPanel::GAME_COUNT_KEY,
                                                                     0);
    }
};

// One level file and the result it leads to. The name and author repeat what the JSON text holds,
// because the panel is checked against them; changing one means changing the other.
struct Case {
    const char* file;
    const char* text;
    const char* name;
    const char* author;
    bool won;
};

class CustomLevelResultTest : public CustomLevelPlayTest,
                              public ::testing::WithParamInterface<Case> {};

TEST_P(CustomLevelResultTest, AFileFromThePagePlaysInItsModeAndItsResultLeadsBackToThePage) {
    const Case& c = GetParam();
    WriteLevel(c.file, c.text);
    ASSERT_NE(ChooseOnPage(c.file), nullptr);
    Tap(Key::Return);
    // The settings are read only once the match has players, as the script may exist before it is
    // set up.
    ASSERT_TRUE(RunUntil([] {
        return KelGameScript::Instance() != nullptr &&
               !KelGameScript::Instance()->Players().empty();
    }));
    const GameSettings& settings = KelGameScript::Instance()->Settings();
    EXPECT_EQ(settings.gameMode, GameMode::CustomLevels);
    // The settings hold the level by a general type; the cast reaches the record that keeps the
    // community level it came from.
    const auto* played = dynamic_cast<const PlayedLevel*>(settings.level.get());
    ASSERT_NE(played, nullptr);
    ASSERT_NE(played->Record().communityLevel, nullptr);
    EXPECT_EQ(played->Record().communityLevel->Filename(), c.file);
    // The page to come back to is already set while the match runs; the end of this test relies on
    // it.
    EXPECT_EQ(MenuScript::PageToResume(), MenuScript::PageFor(GameMode::CustomLevels));

    // Taken before the match ends, so that a count made at game over would show as a difference.
    const int counted = GamesCounted();
    GameOverPanel* shown = PlayToTheEnd();
    ASSERT_NE(shown, nullptr);
    GameOverPanel& over = *shown;
    EXPECT_EQ(
        over.Title().Shown(),
        "<b>" + UpperCase(TextLookup::Get(c.won ? "GameOver_Win" : "GameOver_Lose")) + "</b>");
    // Every text found in the tables: a missing one would show as "#" and its key.
    for (const UILocalizedText* text : {&over.Title(), &over.Figure(), &over.Line(0), &over.Line(1),
                                        &over.Line(2), &over.Line(3)}) {
        EXPECT_EQ(text->Shown().find('#'), std::string::npos) << text->Shown();
    }
    EXPECT_EQ(over.Figure().Shown(), std::string("<b>") + c.name + "</b>");
    EXPECT_EQ(over.Line(0).Key(), "GameOver_CustomLevel_Author");
    EXPECT_NE(over.Line(0).Shown().find(c.author), std::string::npos);
    EXPECT_EQ(over.Line(1).Shown(), c.file);
    EXPECT_EQ(over.Line(2).Key(), c.won ? "GameOver_Level_Success" : "GameOver_Level_Failure");
    // A won level goes on (to the menu), a lost one is played again.
    EXPECT_EQ(over.Buttons().Selected(), c.won ? &over.NextButton() : &over.RestartButton());
    EXPECT_EQ(GamesCounted(), counted) << "custom levels are not counted as games";

    // Next, or Exit past Restart and Share: the menu again, on the custom levels page.
    if (!c.won) {
        Tap(Key::DownArrow);
        Tap(Key::DownArrow);
    }
    Tap(Key::Return);
    ASSERT_TRUE(MenuReady());
    // The menu may be ready before its page is open again, so the page gets up to 120 more ticks.
    ASSERT_TRUE(RunUntil([] { return Menu().CurrentView() == View::Page; }, 120));
    EXPECT_NE(dynamic_cast<CustomLevelsPage*>(Menu().OpenPage()), nullptr);
}

// No target: won at once. A score out of reach in two seconds: lost.
INSTANTIATE_TEST_SUITE_P(
    WonAndLost, CustomLevelResultTest,
    ::testing::Values(Case{"quick.tavrik", R"({"levelName": "Quick", "author": "Ana"})", "Quick",
                           "Ana", true},
                      Case{"slow.tavrik",
                           R"({"levelName": "Slow", "author": "Bo", "timeLimit": 2,
                               "score": 99999})",
                           "Slow", "Bo", false}));

TEST_F(CustomLevelPlayTest, EveryKindOfFileIsNamedOnItsLine) {
    // The names only label failures. The place in the array is the levelType written to the file,
    // so 3 is the versus bout expected to show an error.
    const char* kinds[] = {"Objective", "Challenge", "Puzzle", "Versus", "Survival"};
    for (int type = 0; type < 5; ++type) {
        WriteLevel("kind" + std::to_string(type) + ".tavrik",
                   "{\"author\": \"Ana\", \"levelType\": " + std::to_string(type) + "}");
    }
    CustomLevelsPage* page = ChooseOnPage("kind0.tavrik");
    ASSERT_NE(page, nullptr);
    for (int type = 0; type < 5; ++type) {
        SCOPED_TRACE(kinds[type]);
        const std::string file = "kind" + std::to_string(type) + ".tavrik";
        // A file that is not listed gives an index equal to the list's size, which the assertion
        // below catches before the index is used.
        const int index =
            static_cast<int>(std::ranges::find(page->Levels(), file, &CommunityLevel::Filename) -
                             page->Levels().begin());
        ASSERT_LT(index, static_cast<int>(page->Levels().size()));
        page->ShowPage(index / CustomLevelsPage::LINES_PER_PAGE);
        const std::string& line = page->LineText(index % CustomLevelsPage::LINES_PER_PAGE).Shown();
        EXPECT_NE(line.find(file), std::string::npos) << line;
        EXPECT_EQ(line.find('#'), std::string::npos) << line;
        // A versus bout cannot be played as a custom level.
        EXPECT_EQ(line.find("ERROR") != std::string::npos, type == 3) << line;
    }
}

// The shown lines of a list of targets.
std::vector<std::string> ShownLines(const ObjectiveList& list) {
    std::vector<std::string> shown;
    for (const UILocalizedText* line : list.Lines()) {
        // A list can hold more lines than the level has targets; the spare ones are inactive and
        // left out.
        if (line->node().IsActiveSelf()) {
            shown.push_back(line->Shown());
        }
    }
    return shown;
}

TEST_F(CustomLevelPlayTest, TheStartPopUpAndThePausePanelListTheLevelsTargets) {
    WriteLevel("targets.tavrik", R"({"score": 1000, "totalCombos": 1, "total4Combos": 2})");
    ASSERT_NE(ChooseOnPage("targets.tavrik"), nullptr);
    Tap(Key::Return);
    ASSERT_TRUE(RunUntil([] {
        const StartPopUp* popUp = Engine::App::FindObjectOfType<StartPopUp>(true);
        return !LoadingScript::IsActive() && popUp != nullptr && popUp->IsReadyShown();
    }));
    // Kept as copies of the strings, so they can still be compared after the pop-up has been
    // confirmed and the match is running.
    const std::vector<std::string> shown =
        ShownLines(Engine::App::FindObjectOfType<StartPopUp>(true)->Objectives());
    // One line for each target in the file, in the order score, total combos, combos of four; the
    // checks below go by that order.
    ASSERT_EQ(shown.size(), 3u);
    for (const std::string& line : shown) {
        EXPECT_EQ(line.find('#'), std::string::npos) << line;
    }
    EXPECT_NE(shown[0].find("1000"), std::string::npos) << shown[0];
    EXPECT_NE(shown[1].find("1 combo"), std::string::npos) << shown[1];
    EXPECT_NE(shown[2].find('2'), std::string::npos) << shown[2];

    // The same list beside the pause panel's buttons.
    app->RunTicks(60);
    Tap(Key::Return);
    // Escape is pressed only once the board has started and is not paused, so the pause seen
    // afterwards comes from that key.
    ASSERT_TRUE(RunUntil([] {
        const KelGameScript* game = KelGameScript::Instance();
        return game != nullptr && game->Board(0).IsStarted() && !game->Board(0).IsPaused();
    }));
    Tap(Key::Escape);
    const PausePanel* pause = ThemedPanels::FindPausePanel();
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(pause->IsDisplayed());
    EXPECT_TRUE(pause->ShowsObjectives());
    EXPECT_EQ(ShownLines(pause->Objectives()), shown);
}

TEST_F(CustomLevelPlayTest, AGoalIsHeardAdvancingThenMet) {
    WriteLevel("goal.tavrik", R"({"score": 1000})");
    ASSERT_NE(ChooseOnPage("goal.tavrik"), nullptr);
    Tap(Key::Return);
    ConfirmStart();
    ASSERT_TRUE(RunUntil([] {
        const KelGameScript* game = KelGameScript::Instance();
        return game != nullptr && !game->Players().empty() && game->Board(0).IsStarted() &&
               !game->Board(0).IsPaused();
    }));
    GridScript& board = KelGameScript::Instance()->Board(0);
    // Silence first, so that the sound heard next can be put down to the points added.
    ASSERT_FALSE(SoundPlaying("objective_progress"));
    // 400 of the 1000 points: the goal advances but is not met.
    board.AddPoints(400);
    app->RunTicks(2);
    EXPECT_TRUE(SoundPlaying("objective_progress"));
    EXPECT_FALSE(SoundPlaying("objective_completed"));
    // 400 + 700 = 1100, past the 1000 asked for, so the goal is now met.
    board.AddPoints(700);
    app->RunTicks(2);
    EXPECT_TRUE(SoundPlaying("objective_completed"));
}

TEST_F(CustomLevelPlayTest, TheSpecialControlShowsThePlayersFolderAndReadsItAgain) {
    // Takes the place of the real desktop: it notes each folder it is asked to show, opens nothing
    // and reports success.
    struct ListeningDesktop final : Engine::Desktop {
        bool OpenUrl(const std::string& /*url*/) override { return false; }
        bool ShowFolder(const std::filesystem::path& folder) override {
            shown.push_back(folder);
            return true;
        }
        std::vector<std::filesystem::path> shown;
    } desktop;
    // Provided before the Tab key is pressed, so that the page's request reaches this object.
    app->GetServices().Provide<Engine::Desktop>(desktop);
    WriteLevel("first.tavrik", "{}");
    CustomLevelsPage* page = ChooseOnPage("first.tavrik");
    ASSERT_NE(page, nullptr);
    // The shipped levels are listed too, so the test counts from here and expects exactly one
    // more.
    const std::size_t listed = page->Levels().size();
    // A file the player adds while the folder is open is there on coming back.
    WriteLevel("second.tavrik", "{}");
    Tap(Key::Tab);
    ASSERT_EQ(desktop.shown.size(), 1u);
    EXPECT_EQ(desktop.shown.front(), std::filesystem::absolute(CommunityLevel::UserDirectory()));
    EXPECT_EQ(page->Levels().size(), listed + 1);
    EXPECT_EQ(Menu().OpenPage(), page);
}

TEST_F(CustomLevelPlayTest, AFileWithErrorsStaysOnThePage) {
    WriteLevel("bout.tavrik", R"({"levelType": 3})");
    CustomLevelsPage* page = ChooseOnPage("bout.tavrik");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->Selected()->HasErrors());
    Tap(Key::Return);
    // Time enough for a load to begin, had the key started one; the checks below would otherwise
    // pass too early.
    app->RunTicks(30);
    EXPECT_FALSE(LoadingScript::IsActive());
    EXPECT_EQ(Menu().OpenPage(), page);
    EXPECT_EQ(KelGameScript::Instance(), nullptr);
}

}  // namespace
}  // namespace Kel
