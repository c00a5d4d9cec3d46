// The menus and the match panels played as a player plays them: keys in, and what the interface
// shows read back from its tree (which page is open, which button is selected, what a text says).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio/SoundBank.h"
#include "engine/render/Screen.h"
#include "match/GridScript.h"
#include "orchestration/KelGameScript.h"
#include "persistence/GameSaveHandler.h"
#include "persistence/StorageServiceLocal.h"
#include "players/UserSettings.h"
#include "ui/GameOverPanel.h"
#include "ui/HudText.h"
#include "ui/PausePanel.h"
#include "ui/StartPopUp.h"
#include "ui/menus/CreditsPage.h"
#include "ui/menus/CustomLevelsPage.h"
#include "ui/menus/MenuFixture.h"
#include "ui/menus/ScoreAttackPage.h"

namespace Kel {
namespace {

using Engine::Key;
using View = MenuScript::View;
using Type = SettingsWidget::SettingType;

class MenuFlowTest : public MenuTest {
protected:
    MenuFlowTest() = default;
    explicit MenuFlowTest(const std::filesystem::path& saveFolder) : MenuTest(saveFolder) {}

    // The title, engaged with a key: the page row, its first button selected.
    void Engage() {
        ASSERT_TRUE(MenuReady());
        Tap(Key::Space);
        ASSERT_EQ(Menu().CurrentView(), View::Pages);
        app->RunTicks(30);
    }

    // From the page row: the score attack page, its play button pressed, the start pop-up
    // confirmed, the board running.
    KelGameScript& PlayScoreAttack() {
        Tap(Key::DownArrow);
        Tap(Key::Return);
        EXPECT_EQ(Menu().OpenPage(), Menu().Page(1));
        Tap(Key::Return);
        return ConfirmStart();
    }

    KelGameScript& ConfirmStart() {
        EXPECT_TRUE(RunUntil([] {
            const StartPopUp* popUp = Engine::App::FindObjectOfType<StartPopUp>(true);
            return !LoadingScript::IsActive() && popUp != nullptr && popUp->IsReadyShown();
        }));
        app->RunTicks(60);
        Tap(Key::Return);
        return Running();
    }

    KelGameScript& Running() {
        EXPECT_TRUE(RunUntil([] {
            const KelGameScript* game = KelGameScript::Instance();
            return game != nullptr && !game->Players().empty() && game->Board(0).IsStarted() &&
                   !game->Board(0).IsPaused();
        }));
        return *KelGameScript::Instance();
    }

    static PausePanel& Pause() { return *ThemedPanels::FindPausePanel(); }

    // Checks that every label shown says its key's text in the language now; how many it
    // checked (those whose text has no arguments).
    static int CheckShownLabels() {
        int checked = 0;
        for (const UILocalizedText* label : Engine::App::FindObjectsOfType<UILocalizedText>()) {
            const std::string text = UILocalizedText::Lookup(label->Key());
            if (label->Key().empty() || text.find('{') != std::string::npos) {
                continue;
            }
            EXPECT_TRUE(label->Shown() == text || label->Shown() == "<b>" + text + "</b>")
                << label->Key() << ": " << label->Shown();
            ++checked;
        }
        return checked;
    }

    // The save as the game wrote it last.
    static GameSave Written() {
        const SaveFile file = StorageServiceLocal::ReadFile(Engine::Paths::PersistentFolder() /
                                                            GameSaveHandler::FILENAME);
        EXPECT_TRUE(file.save.has_value()) << file.error;
        return file.save.value_or(GameSave(Language::English));
    }
};

// The game keeps its save, and with it the best scores, in the test's folder.
class SavedMenuFlowTest : public MenuFlowTest {
protected:
    SavedMenuFlowTest() : MenuFlowTest(TestFolder()) {}
};

TEST_F(MenuFlowTest, TheFirstStartShowsTheTitleAndAKeyOpensThePageRow) {
    ASSERT_TRUE(MenuReady());
    EXPECT_EQ(Menu().CurrentView(), View::Title);
    EXPECT_EQ(MenuScript::PageToResume(), -1);
    app->RunTicks(60);
    EXPECT_EQ(Menu().CurrentView(), View::Title) << "the title waits for the player";
    Tap(Key::Space);
    EXPECT_EQ(Menu().CurrentView(), View::Pages);
    EXPECT_EQ(Menu().PageButtons().SelectedIndex(), 0);
    EXPECT_EQ(Menu().PageButtons().Selected()->Label().Key(), "Menu_Campaign");
    Tap(Key::DownArrow);
    Tap(Key::DownArrow);
    EXPECT_EQ(Menu().PageButtons().SelectedIndex(), 2);
    Tap(Key::UpArrow);
    EXPECT_EQ(Menu().PageButtons().Selected()->Label().Key(), "Menu_ScoreAttack");
}

TEST_F(SavedMenuFlowTest, ASettingChangesAtOnceIsSavedOnClosingAndOpeningChangesNothing) {
    Engage();
    UserSettings& user = *UserSettings::Find();
    user.SetSoundVolume(0.75f);
    Tap(Key::Backspace);
    ASSERT_EQ(Menu().CurrentView(), View::Settings);
    SettingsPanel& settings = Menu().Settings();
    EXPECT_EQ(settings.Widget(Type::Sound)->ValueName(), "70%");
    EXPECT_FLOAT_EQ(user.SoundVolume(), 0.75f) << "shown as stored, not changed";

    // Up three steps from 70%: 100%, then round to 0%.
    for (int i = 0; i < 4; ++i) {
        Tap(Key::RightArrow);
    }
    EXPECT_EQ(settings.Widget(Type::Sound)->ValueName(), "0%");
    EXPECT_FLOAT_EQ(user.SoundVolume(), 0.0f);
    Engine::Mixer& mixer = backend.Audio().GetMixer();
    float level = 0;
    ASSERT_TRUE(mixer.GetFloat("VolumeSFX", level));
    EXPECT_FLOAT_EQ(level, SoundBank::SILENT_DB);

    // The music one step down, to 90%.
    Tap(Key::DownArrow);
    ASSERT_EQ(settings.GeneralList().Selected(), &settings.Widget(Type::Music)->Row());
    Tap(Key::LeftArrow);
    EXPECT_FLOAT_EQ(user.MusicVolume(), 0.9f);
    ASSERT_TRUE(mixer.GetFloat("VolumeMusic", level));
    EXPECT_NEAR(level, 20 * std::log(0.9f) - 3, 1e-3);

    // Down to the colours: the blocks take the new palette at once.
    while (settings.GeneralList().Selected() != &settings.Widget(Type::Colors)->Row()) {
        Tap(Key::DownArrow);
    }
    Tap(Key::RightArrow);
    EXPECT_EQ(user.GetColorSet(), ColorSet::Protanopia);
    EXPECT_EQ(bank.GetColorSet(), ColorSet::Protanopia);

    // The language: every label shown speaks it at once, and a hidden one once it shows.
    Tap(Key::UpArrow);
    Tap(Key::RightArrow);
    EXPECT_EQ(user.GetLanguage(), Language::French);
    EXPECT_GT(CheckShownLabels(), 5);

    // Closing the panel writes the save.
    Tap(Key::Escape);
    EXPECT_EQ(Menu().CurrentView(), View::Pages);
    EXPECT_GT(CheckShownLabels(), 5);
    EXPECT_EQ(Menu().PageButtons().Selected()->Label().Shown(), "<b>Campagne</b>");
    app->RunTicks(10);
    const GameSave written = Written();
    EXPECT_FLOAT_EQ(written.soundVolume, 0.0f);
    EXPECT_FLOAT_EQ(written.musicVolume, 0.9f);
    EXPECT_EQ(written.colorSet, ColorSet::Protanopia);
    EXPECT_EQ(written.language, Language::French);
}

TEST_F(SavedMenuFlowTest, AScoreAttackFromTheMenuPausesRestartsEndsAndLeadsBackToItsPage) {
    Engage();
    KelGameScript& first = PlayScoreAttack();
    EXPECT_EQ(MenuScript::PageToResume(), 1);

    Tap(Key::Escape);
    EXPECT_TRUE(first.IsPaused());
    ASSERT_TRUE(RunUntil([] { return !Pause().InputsLocked(); }, 60));
    EXPECT_TRUE(Pause().IsDisplayed());
    EXPECT_EQ(Pause().Buttons().Selected()->Label().Key(), "Pause_Resume");
    EXPECT_FALSE(Pause().ShowsObjectives()) << "a score attack has no targets to list";
    Tap(Key::Escape);
    EXPECT_FALSE(first.IsPaused());

    // Paused again, restarted from the panel: the same settings, a new match, no pop-up.
    Tap(Key::Escape);
    ASSERT_TRUE(RunUntil([] { return !Pause().InputsLocked(); }, 60));
    Tap(Key::DownArrow);
    EXPECT_EQ(Pause().Buttons().Selected()->Label().Key(), "Pause_Restart");
    const Engine::LifetimeWatch firstMatch = first.node().Watch();
    Tap(Key::Return);
    ASSERT_TRUE(RunUntil(
        [&firstMatch] { return firstMatch.Expired() && KelGameScript::Instance() != nullptr; }));
    KelGameScript& again = Running();
    EXPECT_EQ(again.Settings().gameMode, GameMode::ScoreAttack);

    // The level display rising is heard.
    ASSERT_FALSE(SoundPlaying("level_up"));
    again.Board(0).AddLevel(1);
    app->RunTicks(2);
    EXPECT_TRUE(SoundPlaying("level_up"));

    // Swaps all over the board while it rises at full speed, until it tops out: some make
    // combos, so the match ends with a score.
    const Key moves[] = {Key::LeftArrow, Key::UpArrow, Key::RightArrow, Key::DownArrow};
    Hold(Key::LeftControl, true);
    for (int i = 0; !KelGameScript::Instance()->IsOver() && i < 60 * 60; ++i) {
        Tap(i % 3 == 0 ? moves[(i / 3) % 4] : Key::Space);
    }
    ASSERT_TRUE(RunUntil([] { return KelGameScript::Instance()->IsOver(); }, 60 * 120));
    Hold(Key::LeftControl, false);
    GameOverPanel* over = ThemedPanels::FindGameOverPanel();
    ASSERT_TRUE(RunUntil([over] { return over->IsShown() && !over->InputsLocked(); }, 300));
    const std::int64_t score = KelGameScript::Instance()->Players().front()->player.score;
    ASSERT_GT(score, 0) << "the swaps made no combo";
    EXPECT_EQ(over->Figure().Shown(), "<b>" + HudText::Grouped(score) + "</b>");
    EXPECT_EQ(over->Title().Key(), "");
    // The first score of the board is its best: the panel says so, with its fireworks.
    EXPECT_EQ(over->Line(1).Key(), "GameOver_BestScore");
    EXPECT_GT(over->Fireworks().Launched(), 0);
    EXPECT_EQ(over->Buttons().Selected(), &over->RestartButton());

    // Exit, past Share: the menu comes back on the score attack page by itself, the score its
    // best.
    Tap(Key::DownArrow);
    Tap(Key::DownArrow);
    Tap(Key::Return);
    ASSERT_TRUE(MenuReady());
    ASSERT_TRUE(RunUntil([] { return Menu().CurrentView() == View::Page; }, 120));
    auto* page = dynamic_cast<ScoreAttackPage*>(Menu().OpenPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Best().Key(), "Menu_Best_Score");
    EXPECT_NE(page->Best().Shown().find(HudText::Grouped(score)), std::string::npos)
        << page->Best().Shown();
}

// A mouse left where the window opened, over the middle of the screen, where the page row's and
// the pause panel's middle buttons appear.
class StillMouseMenuTest : public MenuFlowTest {
protected:
    Vec2 mouse{static_cast<float>(Engine::Screen::Size().width) / 2,
               static_cast<float>(Engine::Screen::Size().height) / 2};

    void Feed(Engine::InputState& state) override {
        MenuFlowTest::Feed(state);
        state.mouse.position = mouse;
    }
    // The button the mouse is over, of those in the list.
    static const ThemeButton* UnderMouse(const MenuList& list) {
        const auto found = std::ranges::find_if(
            list.Buttons(), [](const ThemeButton* button) { return button->IsHovered(); });
        return found != list.Buttons().end() ? *found : nullptr;
    }
};

TEST_F(StillMouseMenuTest, AMouseAtRestChoosesNoButtonThatOpensUnderIt) {
    Engage();
    ASSERT_NE(UnderMouse(Menu().PageButtons()), nullptr) << "the mouse is over a page button";
    EXPECT_EQ(Menu().PageButtons().SelectedIndex(), 0) << "the page row opens on its first page";
    PlayScoreAttack();
    Tap(Key::Escape);
    ASSERT_TRUE(RunUntil([] { return !Pause().InputsLocked(); }, 60));
    app->RunTicks(2);
    const ThemeButton* under = UnderMouse(Pause().Buttons());
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->Label().Key(), "Pause_Restart");
    EXPECT_EQ(Pause().Buttons().Selected()->Label().Key(), "Pause_Resume")
        << "Return resumes; it does not start the match again";
    // A mouse that moves still selects what it comes over.
    const Vec2 rest = mouse;
    mouse = {1, 1};
    app->RunTicks(1);
    mouse = rest;
    app->RunTicks(1);
    EXPECT_EQ(Pause().Buttons().Selected()->Label().Key(), "Pause_Restart");
}

TEST_F(MenuFlowTest, LeavingATimeAttackReopensTheScoreAttackPage) {
    Engage();
    ASSERT_TRUE(ScoreAttackPage::Launch(ScoreAttackModes::TimeAttackShort));
    KelGameScript& game = ConfirmStart();
    EXPECT_EQ(game.Settings().gameMode, GameMode::TimeAttack);
    EXPECT_FLOAT_EQ(game.Settings().timeAttackLimit, 90.0f);
    Tap(Key::Escape);
    ASSERT_TRUE(RunUntil([] { return !Pause().InputsLocked(); }, 60));
    for (int i = 0; i < 3; ++i) {
        Tap(Key::DownArrow);
    }
    EXPECT_EQ(Pause().Buttons().Selected()->Label().Key(), "Pause_Exit");
    Tap(Key::Return);
    ASSERT_TRUE(MenuReady());
    ASSERT_TRUE(RunUntil([] { return Menu().CurrentView() == View::Page; }, 120));
    EXPECT_EQ(Menu().OpenPage(), Menu().Page(1));
    EXPECT_EQ(ScoreAttackPage::Mode(), ScoreAttackModes::Infinite) << "launched directly";
}

TEST_F(MenuFlowTest, TheCustomLevelsPageListsTheShippedFilesAndTheCreditsCountPresses) {
    Engage();
    Menu().OpenPageAt(MenuScript::PageFor(GameMode::CustomLevels));
    auto* custom = dynamic_cast<CustomLevelsPage*>(Menu().OpenPage());
    ASSERT_NE(custom, nullptr);
    ASSERT_FALSE(custom->Levels().empty());
    EXPECT_EQ(custom->Pager().Shown(), "1/" + std::to_string(custom->PageCount()));
    ASSERT_NE(custom->Selected(), nullptr);
    EXPECT_EQ(custom->Selected(), &custom->Levels().front());
    Tap(Key::Escape);
    EXPECT_EQ(Menu().CurrentView(), View::Pages);

    Menu().OpenPageAt(5);
    auto* credits = dynamic_cast<CreditsPage*>(Menu().OpenPage());
    ASSERT_NE(credits, nullptr);
    for (int i = 0; i <= CreditsPage::CHEAT_PRESSES; ++i) {
        Tap(Key::Space);
    }
    EXPECT_EQ(credits->Presses(), CreditsPage::CHEAT_PRESSES + 1);
    EXPECT_TRUE(credits->CheatRan());
    // Left alone, the roll reaches its end and the page closes by itself.
    ASSERT_TRUE(RunUntil([] { return Menu().CurrentView() == View::Pages; },
                         static_cast<int>((CreditsPage::START_DELAY + CreditsPage::SCROLL_SECONDS) *
                                          Engine::TICKS_PER_SECOND) +
                             10));
}

}  // namespace
}  // namespace Kel
