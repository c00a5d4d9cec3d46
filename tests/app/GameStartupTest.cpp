// The game's one start-up: the first scene with its start-up object, the services of the run,
// and the match it opens with the bindings kept in the settings store.
#include "app/verbs/GameStartup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/VerbFixture.h"
#include "app/verbs/GameData.h"
#include "app/verbs/MatchOpening.h"
#include "campaign/CharactersData.h"
#include "campaign/Dialog.h"
#include "engine/KeyValueStore.h"
#include "engine/RoutineScheduler.h"
#include "engine/TweenManager.h"
#include "i18n/I18n.h"
#include "levels/LevelBank.h"
#include "orchestration/KelGameScript.h"
#include "orchestration/KelInitializerScript.h"
#include "orchestration/LoadingScript.h"
#include "orchestration/VersusData.h"
#include "persistence/GameSaveHandler.h"
#include "persistence/GameServices.h"
#include "persistence/StorageServiceLocal.h"
#include "players/UIControls.h"

namespace Kel {
namespace {

// Boots the game as a whole and checks what start-up leaves behind: scenes, services, key
// bindings, texts and the levels' completed flags. Boot gives every test the same one-player match
// and varies only the settings file, the language and the save folder, where an empty path means
// that nothing is kept on disk. Some services can be asked for right after Boot, while the save's
// contents and the match need ticks, so the number of ticks run before a check matters.
bool BindsKeyJ(const Engine::InputAction& action) {
    return std::ranges::any_of(action.Bindings(), [](const Engine::BindingSource& b) {
        return b.AsKey() == Engine::Key::J;
    });
}

class GameStartupTest : public VerbTest {
protected:
    GameStartupTest() {
        // These are shared by the whole process, so what an earlier test left in them would run on
        // in this one.
        Engine::RoutineScheduler::Instance().Reset();
        Engine::TweenManager::Instance().Reset();
        VersusData::Reset();
        // An EXPECT, because the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_FALSE(data.Load(Engine::Paths::DataFolder()).has_value());
    }
    // Runs after the test's own App, a local of the test body, has been destroyed.
    ~GameStartupTest() override {
        Engine::RoutineScheduler::Instance().Reset();
        Engine::TweenManager::Instance().Reset();
    }

    void Boot(Engine::App& app, const std::filesystem::path& settingsFile,
              std::optional<Language> language = std::nullopt,
              const std::filesystem::path& saveFolder = {}) {
        GameScene::Services services;
        // The services and options point at the fixture's own bank and data, which outlive the App
        // of each test.
        services.blockFactory = &bank;
        GameStartup::Options options;
        options.settingsFile = settingsFile;
        options.language = language;
        options.data = &data;
        options.save.folder = saveFolder;
        // The smallest match that will do: one local player without a power on Score Attack.
        options.match = [](GameSettings& s) {
            s.gameMode = GameMode::ScoreAttack;
            s.players = {Player::GetLocal(GridSettings(1), PowerType::None)};
        };
        GameStartup::Boot(app, std::move(services), std::move(options));
    }

    // Runs until the loading scene has gone, within ten seconds.
    static void RunUntilLoaded(Engine::App& app) {
        // Bounded, so that a loading scene that never ends fails the check below instead of
        // hanging the test.
        for (int tick = 0; tick < 10 * Engine::TICKS_PER_SECOND && LoadingScript::IsActive();
             ++tick) {
            app.Tick();
        }
        EXPECT_FALSE(LoadingScript::IsActive());
    }

    GameData data;
    BlockDefinitionBank bank = MatchOpening::MakeBank(data);
};

TEST_F(GameStartupTest, TheFirstSceneStartsUpAndOpensTheMatchWithTheStoredBindings) {
    const std::filesystem::path file = TempFile(std::string(GameStartup::SETTINGS_FILE));
    // A file left by an earlier run could hold bindings of its own.
    std::filesystem::remove(file);
    {
        // This App only writes the settings and is gone before the second one boots, so the key J
        // can reach the match through the file alone.
        Engine::App writer;
        auto& store = writer.GetServices().Emplace<Engine::KeyValueStore>(file);
        const auto actions = PlayerActions::CreateForKeyboardAndGamepad(false);
        actions->Action.SetBindings({Engine::BindingSource::FromKey(Engine::Key::J)});
        PlayerActions::SaveBindings(*actions);
        ASSERT_TRUE(store.HasKey(PlayerActions::PLAYER_PREFS_KEY));
    }

    Engine::App app;
    Boot(app, file);
    ASSERT_EQ(Engine::App::Service<Engine::KeyValueStore>()->File(), file);
    app.Tick();
    ASSERT_NE(app.Scenes().ActiveScene(), nullptr);
    EXPECT_EQ(app.Scenes().ActiveScene()->Name(), GameStartup::START_SCENE);
    ASSERT_NE(KelInitializerScript::Instance(), nullptr);
    // One tick has already run above, so this brings the total to exactly MATCH_SCENE_TICKS.
    app.RunTicks(GameStartup::MATCH_SCENE_TICKS - 1);
    EXPECT_TRUE(LoadingScript::IsActive()) << "the first match opens through the loading scene";
    RunUntilLoaded(app);
    EXPECT_EQ(app.Scenes().ActiveScene()->Name(), LoadingScript::GAME_SCENE);
    // The object has outlived the change from the start scene to the game scene.
    EXPECT_NE(KelInitializerScript::Instance(), nullptr) << "the start-up object stays";
    ASSERT_NE(KelGameScript::Instance(), nullptr);
    app.RunTicks(2);  // the match makes its players, which start a tick later

    const PlayerActions* pad = KelGameScript::Instance()->Players()[0]->Pad();
    ASSERT_NE(pad, nullptr);
    // The stored key must reach two places: the pad of the match's player and the actions that
    // drive the menus.
    EXPECT_TRUE(BindsKeyJ(pad->Action));
    EXPECT_TRUE(BindsKeyJ(UIControls::MenuActions().Action)) << "start-up reloads the menus";
}

TEST_F(GameStartupTest, WithoutASettingsFileTheStoreIsInMemoryAndTheDefaultsHold) {
    Engine::App app;
    // The empty path stands for no settings file.
    Boot(app, {});
    app.RunTicks(GameStartup::MATCH_SCENE_TICKS);
    RunUntilLoaded(app);
    app.RunTicks(2);
    ASSERT_NE(KelGameScript::Instance(), nullptr);
    EXPECT_TRUE(Engine::App::Service<Engine::KeyValueStore>()->File().empty());
    const PlayerActions* pad = KelGameScript::Instance()->Players()[0]->Pad();
    ASSERT_NE(pad, nullptr);
    // No stored bindings were found, so the pad works with the default ones.
    EXPECT_FALSE(pad->hasBindings);
}

TEST_F(GameStartupTest, TheTextsComeFromTheShippedTablesInTheAskedLanguage) {
    Engine::App app;
    Boot(app, {}, Language::Japanese);
    // Asked for without a single tick: the texts are ready as soon as Boot returns.
    const TextLookup* texts = Engine::App::Service<TextLookup>();
    ASSERT_NE(texts, nullptr);
    EXPECT_EQ(texts->GetString("Hud_Score"), "スコア");
    const I18n* i18n = Engine::App::Service<I18n>();
    ASSERT_NE(i18n, nullptr);
    // Asking for one language does not narrow the list, and the default stays English although
    // Japanese was asked for.
    EXPECT_EQ(i18n->GetLangs().size(), ALL_LANGUAGES.size());
    EXPECT_EQ(i18n->DefaultLanguage()->language, Language::English);
}

TEST_F(GameStartupTest, TheCampaignTheCastAndTheDialoguesAreServicesAndTheCastFillsPlayers) {
    Engine::App app;
    Boot(app, {});
    const LevelBank* levels = Engine::App::Service<LevelBank>();
    const CharactersData* cast = Engine::App::Service<CharactersData>();
    const DialogBank* dialogs = Engine::App::Service<DialogBank>();
    ASSERT_NE(levels, nullptr);
    ASSERT_NE(cast, nullptr);
    ASSERT_NE(dialogs, nullptr);
    ASSERT_GE(levels->GetWorldsCount(), 6);
    // The checks below take the front of this list, which must not be empty.
    ASSERT_FALSE(cast->Crew().empty());
    // A level's dialogue names characters that the served cast holds, at their served address.
    const std::shared_ptr<const Level> first = levels->GetLevel(1, 1, false);
    ASSERT_NE(first, nullptr);
    const Dialog* intro = dialogs->Get(first->dialog);
    ASSERT_NE(intro, nullptr);
    ASSERT_FALSE(intro->lines.empty());
    EXPECT_EQ(cast->Find(intro->lines.front().character->id), intro->lines.front().character);

    const Player local = Player::GetLocal(GridSettings(1), PowerType::None);
    // GetLocal was given no character, so it takes the first of the crew, and the very object the
    // service holds.
    EXPECT_EQ(local.character, &cast->Crew().front());
    // A boss from a planet stands on that world's backdrop.
    const BossCharacter& boss = cast->Bosses().front();
    // The planet is used as a world number below, so the boss has to have one.
    ASSERT_GT(boss.planet, 0);
    const Player opponent = Player::GetAI(GridSettings(1), 1, boss);
    EXPECT_EQ(opponent.name, boss.characterName);
    ASSERT_NE(opponent.GetBackground(), nullptr);
    EXPECT_EQ(opponent.GetBackground()->id, levels->GetWorld(boss.planet)->background);
}

// The levels' completed flags follow the save: from the load at start-up, and again after every
// save, so that a level won (or a save that forgets one) shows on the campaign's pages at once.
TEST_F(GameStartupTest, TheServicesStartAndTheLevelsFollowTheSaveFromStartUpOn) {
    const std::filesystem::path folder = TempFile("save");
    std::filesystem::create_directories(folder);
    GameSave written;
    // Two levels done and one listed but not done, to tell an entry from a completion.
    written.levels = {{1, 1, true}, {1, 2, true}, {1, 3, false}};
    // Written before Boot, so that the load at start-up finds it.
    StorageServiceLocal(folder).Write(GameSaveHandler::FILENAME, written, {});

    Engine::App app;
    Boot(app, {}, std::nullopt, folder);
    const LevelBank* levels = Engine::App::Service<LevelBank>();
    ASSERT_NE(levels, nullptr);
    // Asks the bank anew at each call, so it sees flags that change after start-up.
    const auto completed = [levels](std::int32_t level) {
        return levels->GetLevel(1, level, false)->completed;
    };
    EXPECT_FALSE(completed(1)) << "nothing is known before start-up";
    // The flags were still down after Boot alone; the save is read during these ticks.
    app.Tick();
    app.Tick();
    const GameServices* services = Engine::App::Service<GameServices>();
    ASSERT_NE(services, nullptr);
    ASSERT_NE(services->Storage(), nullptr);
    EXPECT_EQ(services->User().name, "Pim");
    EXPECT_TRUE(completed(1));
    EXPECT_TRUE(completed(2));
    EXPECT_FALSE(completed(3)) << "an entry not done is no completion";

    GameSaveHandler* handler = Engine::App::Service<GameSaveHandler>();
    ASSERT_NE(handler, nullptr);
    // Replaces the whole list: level 3 must gain its flag and level 1, no longer listed, must lose
    // it.
    handler->Data()->levels = {{1, 3, true}};
    handler->Save();
    EXPECT_FALSE(completed(1));
    EXPECT_TRUE(completed(3));
}

TEST_F(GameStartupTest, WithoutASaveFolderTheServicesKeepScoresInMemoryAndTouchNoFile) {
    Engine::App app;
    Boot(app, {});
    app.Tick();
    app.Tick();
    const GameServices* services = Engine::App::Service<GameServices>();
    ASSERT_NE(services, nullptr);
    // Nothing to store to and no save handler, yet the leaderboards below still take a score.
    EXPECT_EQ(services->Storage(), nullptr);
    EXPECT_EQ(Engine::App::Service<GameSaveHandler>(), nullptr);
    // Starts empty, so that a callback never run can be told from one that reports false.
    std::optional<bool> taken;
    LeaderboardEntry entry;
    entry.points = 300;
    services->Leaderboards().AddScore(Leaderboard::ScoreAttack, entry,
                                      [&taken](bool t) { taken = t; });
    // Checked without another tick, so the answer has to come before AddScore returns.
    EXPECT_EQ(taken, true);
    // The score can be read back through another service, not only through the callback.
    EXPECT_EQ(Engine::App::Service<MatchRecords>()->BestScore(Leaderboard::ScoreAttack), 300);
    // The place looked at is the persistent folder, where a store that ignored the empty path
    // might have written.
    EXPECT_FALSE(std::filesystem::exists(Engine::Paths::PersistentFolder() / "settings.txt"));
}

}  // namespace
}  // namespace Kel
