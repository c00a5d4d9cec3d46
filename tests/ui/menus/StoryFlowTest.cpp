// The story's way on from the game-over panel, as a player goes through it on the headless back
// end: a won level's ending dialogue, the loading screen and the next level's opening dialogue,
// then the next level; after the story's last level, its ending dialogue, the end cutscene and
// the menu's title. A lost level offers only restart and exit.
#include "campaign/CutsceneScript.h"
#include "campaign/DialogScript.h"
#include "levels/LevelBank.h"
#include "match/GridScript.h"
#include "orchestration/KelGameScript.h"
#include "orchestration/PlayedLevel.h"
#include "ui/GameOverPanel.h"
#include "ui/StartPopUp.h"
#include "ui/menus/CampaignPanel.h"
#include "ui/menus/MenuFixture.h"

namespace Kel {
namespace {

using Engine::Key;

class StoryFlowTest : public MenuTest {
protected:
    // The campaign level W-L started from the menu, its pop-up confirmed, its board running.
    KelGameScript& Play(int world, int level) {
        EXPECT_TRUE(MenuReady());
        const LevelBank* bank = Engine::App::Service<LevelBank>();
        EXPECT_TRUE(CampaignPanel::PlayLevel(bank->GetLevel(world, level, true), true, true));
        return Running();
    }
    // The match scene's level, once its board runs.
    static KelGameScript& Running() {
        const bool running = Engine::App::Current()->RunUntil(
            [] {
                KelGameScript* game = KelGameScript::Instance();
                if (game == nullptr || LoadingScript::IsActive() || game->Players().empty()) {
                    return false;
                }
                if (StartPopUp* popUp = ThemedPanels::FindStartPopUp()) {
                    popUp->HideAndStart();
                }
                return game->Board(0).IsStarted() && !game->Board(0).IsPaused();
            },
            LOAD_TICKS);
        EXPECT_TRUE(running);
        return *KelGameScript::Instance();
    }
    static std::string LevelOf(const KelGameScript& game) {
        const auto* level = dynamic_cast<const PlayedLevel*>(game.Settings().level.get());
        return level != nullptr ? level->Record().ToString() : "";
    }
    GameOverPanel& Over() {
        GameOverPanel* over = ThemedPanels::FindGameOverPanel();
        EXPECT_TRUE(RunUntil([over] { return over->IsShown() && !over->InputsLocked(); }, 600));
        return *over;
    }
    // The dialogue playing, once its first line stands still; its speaker's name.
    std::string DialogueSpeaker() {
        DialogScript* player = nullptr;
        EXPECT_TRUE(RunUntil([&player] {
            player = DialogScript::Instance();
            return player != nullptr && player->IsPlaying() && player->LineIndex() == 0 &&
                   player->CanGoNext();
        }));
        return player != nullptr ? player->Layout().characterName->text : "";
    }
};

TEST_F(StoryFlowTest, AWonLevelsEndingDialogueLeadsThroughALoadingScreenToTheNextLevelsOpening) {
    KelGameScript& game = Play(1, 10);
    game.WinLevel(LevelEndReason::Objective);
    GameOverPanel& over = Over();
    EXPECT_TRUE(over.NextButton().node().IsActiveSelf());
    EXPECT_FALSE(over.RestartButton().node().IsActiveSelf()) << "a won level only goes on";
    Tap(Key::Return);

    EXPECT_EQ(DialogueSpeaker(), "<b>Ilo</b>") << "the world's boss says goodbye";
    Tap(Key::Tab);
    ASSERT_TRUE(RunUntil([] { return LoadingScript::IsActive(); }, 120))
        << "the next level opens with a dialogue: a loading screen first";
    ASSERT_TRUE(RunUntil([] { return !LoadingScript::IsActive(); }));
    EXPECT_EQ(DialogueSpeaker(), "<b>Zara</b>") << "the next level's opening";
    Tap(Key::Tab);
    EXPECT_EQ(LevelOf(Running()), "2-1");
}

TEST_F(StoryFlowTest, TheStorysLastLevelEndsWithItsDialogueTheEndCutsceneAndTheMenu) {
    KelGameScript& lost = Play(5, 10);
    lost.LoseLevel(LevelEndReason::GameOver);
    GameOverPanel& failed = Over();
    EXPECT_TRUE(failed.RestartButton().node().IsActiveSelf());
    EXPECT_FALSE(failed.NextButton().node().IsActiveSelf()) << "a lost level only restarts";
    Tap(Key::Return);

    KelGameScript& again = Running();
    EXPECT_EQ(LevelOf(again), "5-10");
    again.WinLevel(LevelEndReason::OpponentGameOver);
    Over();
    Tap(Key::Return);
    EXPECT_EQ(DialogueSpeaker(), "<b>Brann</b>");
    Tap(Key::Tab);
    CutsceneScript* cutscene = nullptr;
    ASSERT_TRUE(RunUntil([&cutscene] {
        cutscene = CutsceneScript::Instance();
        return cutscene != nullptr && cutscene->IsPlaying() && cutscene->StepIndex() == 0;
    })) << "no next level after the story's last world: the end cutscene";
    Tap(Key::Tab);
    ASSERT_TRUE(MenuReady());
    EXPECT_EQ(Menu().CurrentView(), MenuScript::View::Title);
}

}  // namespace
}  // namespace Kel
