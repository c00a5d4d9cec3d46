// Starting campaign levels from the menu scene: the settings a level's match gets, its opening
// dialogue played in the menu before the load, and the refusals that keep a load's settings.
#include <gtest/gtest.h>

#include "campaign/CharactersData.h"
#include "campaign/DialogScript.h"
#include "levels/LevelBank.h"
#include "orchestration/KelGameScript.h"
#include "orchestration/PlayedLevel.h"
#include "ui/CampaignNext.h"
#include "ui/menus/CampaignPanel.h"
#include "ui/menus/MenuFixture.h"

namespace Kel {
namespace {

using Engine::Key;

// Starts campaign levels from the running menu and follows them into the game scene. A start
// through CampaignPanel or CampaignNext fills the settings that GameSettings::Find() returns, and
// the tests inspect those before the load is over. PlayedRecord digs the level record out of them,
// and GameLoaded runs the app until the match stands. The order matters: the menu must be ready
// before the first start, and a load must finish before another start is accepted.
class CampaignLaunchTest : public MenuTest {
protected:
    static std::shared_ptr<const Level> LevelAt(int world, int number) {
        const std::shared_ptr<const Level> level =
            Engine::App::Service<LevelBank>()->GetLevel(world, number, false);
        // A fatal ASSERT cannot be used in a function that returns a value, so a missing level is
        // reported here and null still goes back to the caller.
        EXPECT_NE(level, nullptr) << world << "-" << number;
        return level;
    }
    static const Level* PlayedRecord(const GameSettings& settings) {
        // The cast gives null both when the settings hold no level and when they hold another
        // kind, so callers can compare the result directly.
        const auto* played = dynamic_cast<const PlayedLevel*>(settings.level.get());
        return played != nullptr ? &played->Record() : nullptr;
    }
    bool GameLoaded() {
        // An instance alone is not enough: the loading script must be finished too, or a later
        // start would be refused.
        return RunUntil(
            [] { return KelGameScript::Instance() != nullptr && !LoadingScript::IsActive(); });
    }
};

TEST_F(CampaignLaunchTest, TheOpeningDialoguePlaysInTheMenuAndTheLevelLoadsWhenItEnds) {
    ASSERT_TRUE(MenuReady());
    const std::shared_ptr<const Level> level = LevelAt(1, 1);
    ASSERT_FALSE(level->dialog.empty());
    ASSERT_TRUE(CampaignPanel::PlayLevel(level, false, false));

    // The settings already exist while the dialogue is playing, before any scene load.
    const GameSettings* settings = GameSettings::Find();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->node().Name(), "Game settings");
    EXPECT_EQ(settings->gameMode, GameMode::Campaign);
    EXPECT_EQ(settings->leaderboard, Leaderboard::None);
    // Compares addresses: the match must carry the very record passed to PlayLevel, not an equal
    // one.
    EXPECT_EQ(PlayedRecord(*settings), level.get());
    ASSERT_EQ(settings->players.size(), 1u);
    EXPECT_EQ(settings->players[0].type, PlayerType::Local);
    // The level's own backdrop.
    ASSERT_NE(settings->players[0].GetBackground(), nullptr);
    EXPECT_EQ(settings->players[0].GetBackground()->id, level->background);
    EXPECT_EQ(MenuScript::PageToResume(), static_cast<int>(MenuScript::MenuScreen::Campaign));
    EXPECT_TRUE(Menu().IsLocked());

    app->RunTicks(90);
    ASSERT_NE(DialogScript::Instance(), nullptr);
    EXPECT_TRUE(DialogScript::Instance()->IsPlaying());
    EXPECT_FALSE(LoadingScript::IsActive()) << "nothing loads while the dialogue plays";
    // Sent to end the dialogue, which is what the load has been waiting for.
    Tap(Key::Tab);
    ASSERT_TRUE(GameLoaded());
    const KelGameScript& game = *KelGameScript::Instance();
    EXPECT_EQ(game.Settings().gameMode, GameMode::Campaign);
    EXPECT_EQ(game.Level()->Name(), "1-1");
}

TEST_F(CampaignLaunchTest,
       AVersusLevelSeatsItsOpponentWithItsPresetAndIgnoringTheDialogueLoadsAtOnce) {
    ASSERT_TRUE(MenuReady());
    const std::shared_ptr<const Level> level = LevelAt(1, 10);
    ASSERT_EQ(level->type, LevelType::Versus);
    ASSERT_TRUE(level->ai.has_value());
    ASSERT_TRUE(CampaignPanel::PlayLevel(level, true, true));
    // With the dialogue ignored, the load is active as soon as PlayLevel returns, without a tick
    // in between.
    EXPECT_TRUE(LoadingScript::IsActive());

    const GameSettings* settings = GameSettings::Find();
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(settings->players.size(), 2u);
    const Player& opponent = settings->players[1];
    EXPECT_EQ(opponent.index, 1);
    EXPECT_EQ(opponent.type, PlayerType::AI);
    ASSERT_NE(opponent.character, nullptr);
    EXPECT_EQ(opponent.character->id, level->ai->character);
    ASSERT_NE(opponent.difficultySettings, nullptr);
    // The level names its opponent's preset by display name, while the character above is matched
    // by id.
    EXPECT_EQ(opponent.difficultySettings->displayName, level->ai->difficulty);
    // A level with a random seed has no fixed value to compare, so the check applies to the
    // others.
    if (!level->randomSeed) {
        EXPECT_EQ(settings->seed, level->seed);
    }
    EXPECT_FALSE(DialogScript::Instance()->IsPlaying());
    ASSERT_TRUE(GameLoaded());
    EXPECT_EQ(KelGameScript::Instance()->Level()->Name(), "1-10");
}

TEST_F(CampaignLaunchTest, NoLevelGoesBackToTheMenuTitleAndARunningLoadIsLeftAlone) {
    ASSERT_TRUE(MenuReady());
    // Ignoring the dialogue puts the load under way at once, which the two refusals below depend
    // on.
    ASSERT_TRUE(CampaignPanel::PlayLevel(LevelAt(2, 3), false, true));
    const GameSettings* first = GameSettings::Find();
    // A second start while the first one loads changes nothing.
    EXPECT_FALSE(CampaignPanel::PlayLevel(LevelAt(1, 2), false, true));
    EXPECT_FALSE(CampaignPanel::PlayTutorial());
    // A refused start must neither replace the settings object nor, as the next line checks, swap
    // the level inside it.
    EXPECT_EQ(GameSettings::Find(), first);
    EXPECT_EQ(PlayedRecord(*first)->ToString(), "2-3");
    ASSERT_TRUE(GameLoaded());

    // A null level is not a refusal: the call succeeds and loads the menu, with -1 as the page to
    // resume so that it opens on its title.
    ASSERT_TRUE(CampaignPanel::PlayLevel(nullptr, false, false));
    EXPECT_EQ(MenuScript::PageToResume(), -1);
    ASSERT_TRUE(MenuReady());
    app->RunTicks(60);
    EXPECT_EQ(Menu().CurrentView(), MenuScript::View::Title);
}

// The way in after the tutorial, through the running game's campaign: its first level, or a
// refusal the panel answers with the menu.
TEST_F(CampaignLaunchTest, TheCampaignBeginsAtItsFirstLevelUnlessALoadRuns) {
    ASSERT_TRUE(MenuReady());
    CampaignNext* campaign = Engine::App::Service<CampaignNext>();
    ASSERT_NE(campaign, nullptr);
    ASSERT_TRUE(CampaignPanel::PlayLevel(LevelAt(2, 3), false, true));
    // Begin obeys the same rule as PlayLevel: while 2-3 loads it returns false and leaves those
    // settings in place.
    EXPECT_FALSE(campaign->Begin());
    EXPECT_EQ(PlayedRecord(*GameSettings::Find())->ToString(), "2-3");
    ASSERT_TRUE(GameLoaded());

    // The same call succeeds from inside the running match once its load is over, and the settings
    // now name 1-1.
    ASSERT_TRUE(campaign->Begin());
    EXPECT_EQ(PlayedRecord(*GameSettings::Find())->ToString(), "1-1");
}

}  // namespace
}  // namespace Kel
