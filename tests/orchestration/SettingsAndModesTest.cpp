// The mode vocabulary, the match request and what versus keeps between matches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/App.h"
#include "orchestration/GameSettings.h"
#include "orchestration/ScoreAttackModes.h"
#include "orchestration/VersusData.h"

namespace Kel {
namespace {

// Used as the text lookup. The brackets mark what came from a key, so anything outside them, such
// as (90") in a title, was added by the code under test.
std::string Key(std::string_view key) {
    return "[" + std::string(key) + "]";
}

TEST(ScoreAttackModesTest, EachVariantMapsToItsModeLeaderboardDurationAndTexts) {
    struct Case {
        ScoreAttackModes variant;
        GameMode mode;
        Leaderboard leaderboard;
        int duration;
        std::string title;
        std::string desc;
    };
    // The two time attack variants share a mode and both keys; the leaderboard, the duration and
    // the seconds in the title tell them apart. The infinite variant has -1 for its duration and
    // no seconds in its title.
    const Case cases[] = {
        {ScoreAttackModes::Infinite, GameMode::ScoreAttack, Leaderboard::ScoreAttack, -1,
         "[Menu_ScoreAttack_Title]", "[Menu_ScoreAttack_Instructions_Short]"},
        {ScoreAttackModes::TimeAttackShort, GameMode::TimeAttack, Leaderboard::TimeAttackShort, 90,
         "[Menu_TimeAttack_Title] (90\")", "[Menu_TimeAttack_Instructions]"},
        {ScoreAttackModes::TimeAttackLong, GameMode::TimeAttack, Leaderboard::TimeAttackLong, 180,
         "[Menu_TimeAttack_Title] (180\")", "[Menu_TimeAttack_Instructions]"},
    };
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.variant);
        EXPECT_EQ(ScoreAttackModesEx::GetMode(c.variant), c.mode) << n;
        EXPECT_EQ(ScoreAttackModesEx::GetLeaderboard(c.variant), c.leaderboard) << n;
        EXPECT_EQ(ScoreAttackModesEx::GetDuration(c.variant), c.duration) << n;
        EXPECT_EQ(ScoreAttackModesEx::GetTitle(c.variant, Key), c.title) << n;
        EXPECT_EQ(ScoreAttackModesEx::GetDesc(c.variant, Key), c.desc) << n;
        // Looking a title up by leaderboard must give the same text as looking it up by variant,
        // seconds included.
        EXPECT_EQ(ScoreAttackModesEx::GetTitle(c.leaderboard, Key), c.title) << n;
    }
    EXPECT_EQ(ScoreAttackModesEx::GetTitle(Leaderboard::None, Key), "[Menu_ScoreAttack_Title]");
}

TEST(GameSettingsTest, RetryFlagIsReadOnceAndTheObjectSurvivesSceneLoads) {
    Engine::App app;
    app.Scenes().RegisterScene("A", [](Engine::Scene&) {});
    app.Scenes().RegisterScene("B", [](Engine::Scene&) {});
    app.Scenes().LoadScene("A");
    app.Tick();
    GameSettings* settings = GameSettings::Replace();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->timeAttackLimit, 90.0f);
    EXPECT_FALSE(settings->IsRetry());
    settings->SetIsRetry(true);
    EXPECT_TRUE(settings->IsRetry());
    // The read just before cleared the flag, so one SetIsRetry(true) answers true once. An extra
    // call to IsRetry anywhere would use up the retry.
    EXPECT_FALSE(settings->IsRetry());

    app.Scenes().LoadScene("B");
    app.Tick();
    // The same pointer is expected, so the object itself outlives scene A; an equal copy would not
    // pass.
    EXPECT_EQ(GameSettings::Find(), settings);

    settings->gameMode = GameMode::Versus;
    // The defaults are written into the existing object, replacing the versus mode set just above
    // and leaving one local player.
    settings->SetDefault();
    EXPECT_EQ(settings->gameMode, GameMode::ScoreAttack);
    ASSERT_EQ(settings->players.size(), 1u);
    EXPECT_EQ(settings->players[0].type, PlayerType::Local);
    EXPECT_EQ(settings->players[0].power, PowerType::None);
    EXPECT_EQ(settings->players[0].gridSettings.startLevel, 1);
}

TEST(GameSettingsTest, AReplacementIsTheOnlyRequestLeftAndNumbersItsPlayersInOrder) {
    // This has to run before the App below is constructed, since the null result depends on there
    // being none.
    EXPECT_EQ(GameSettings::Replace(), nullptr) << "no app, no settings";
    Engine::App app;
    app.Scenes().RegisterScene("A", [](Engine::Scene&) {});
    app.Scenes().LoadScene("A");
    app.Tick();
    GameSettings::Replace("Earlier", [](GameSettings& s) { s.gameMode = GameMode::Versus; });
    GameSettings* fresh = GameSettings::Replace("Game settings", [](GameSettings& s) {
        Player p = Player::GetLocal(GridSettings(1), PowerType::None);
        // All three copies carry the same wrong index, so the 0, 1, 2 expected below can only come
        // from Replace numbering them after the callback has filled the list.
        p.index = 7;
        s.players = {p, p, p};
    });
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->gameMode, GameMode::ScoreAttack) << "nothing carried over";
    ASSERT_EQ(fresh->players.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fresh->players[static_cast<std::size_t>(i)].index, i);
    }
    // The first pass looks right after the replacement and the second one tick later, so the
    // earlier request must be gone at once and must not reappear.
    for (int tick = 0; tick < 2; ++tick) {
        EXPECT_EQ(GameSettings::Find(), fresh);
        EXPECT_EQ(Engine::App::FindObjectsOfType<GameSettings>(true).size(), 1u);
        app.Tick();
    }
    GameSettings::DestroyAll();
    EXPECT_EQ(GameSettings::Find(), nullptr);
}

// Builds players that differ only in type and index; each has start level 2 and the Bomb power.
// The index is the list's size before the push, so it runs 0, 1, 2 and so on.
std::vector<Player> LineUp(std::initializer_list<PlayerType> types) {
    std::vector<Player> players;
    for (PlayerType type : types) {
        Player p = Player::GetLocal(GridSettings(2), PowerType::Bomb);
        p.index = static_cast<int>(players.size());
        p.type = type;
        players.push_back(p);
    }
    return players;
}

class VersusDataTest : public ::testing::Test {
protected:
    // VersusData is static and shared by every test in the process, so it is reset on both sides
    // of each test to keep wins from leaking in or out.
    VersusDataTest() { VersusData::Reset(); }
    ~VersusDataTest() override { VersusData::Reset(); }
};

TEST_F(VersusDataTest, WinsLastWhileTheLineUpKeepsItsSizeAndItsHumans) {
    const auto twoHumans = LineUp({PlayerType::Local, PlayerType::Local});
    VersusData::SetConfig(twoHumans, nullptr, GarbagesType::Low, false);
    EXPECT_TRUE(VersusData::HasData());
    EXPECT_EQ(VersusData::PlayersCount(), 2);
    EXPECT_EQ(VersusData::HumanPlayersCount(), 2);
    EXPECT_EQ(VersusData::GetGarbagesType(), GarbagesType::Low);
    EXPECT_FALSE(VersusData::ChainsAllowed());
    ASSERT_NE(VersusData::Get(1), nullptr);
    EXPECT_TRUE(VersusData::Get(1)->enabled);
    EXPECT_EQ(VersusData::Get(1)->speedLevel, 2);
    EXPECT_EQ(VersusData::Get(1)->power, PowerType::Bomb);

    VersusData::Win(1);
    VersusData::Win(1);
    VersusData::Win(0);
    // The same two humans with other options keep their wins.
    auto again = twoHumans;
    // The level changes from 2 to 5 to show that SetConfig takes the new options while it keeps
    // the scores of 1 and 2.
    again[1].gridSettings.startLevel = 5;
    VersusData::SetConfig(again, nullptr, GarbagesType::Normal, true);
    EXPECT_EQ(VersusData::Get(0)->score, 1);
    EXPECT_EQ(VersusData::Get(1)->score, 2);
    EXPECT_EQ(VersusData::Get(1)->speedLevel, 5);

    // One human and one computer: a new line-up.
    VersusData::SetConfig(LineUp({PlayerType::Local, PlayerType::AI}), nullptr,
                          GarbagesType::Normal, true);
    // The line-up still has two players, but its humans went from two to one, and that alone
    // clears both scores.
    EXPECT_EQ(VersusData::HumanPlayersCount(), 1);
    EXPECT_EQ(VersusData::Get(0)->score, 0);
    EXPECT_EQ(VersusData::Get(1)->score, 0);
    EXPECT_TRUE(VersusData::Get(1)->isAI);
}

TEST_F(VersusDataTest, SeatsOutsideZeroToSevenDoNothing) {
    EXPECT_EQ(VersusData::Get(8), nullptr);
    EXPECT_EQ(VersusData::Get(-1), nullptr);
    VersusData::Win(8);
    VersusData::Win(-1);
    // No seat may have received the two wins above, for instance by wrapping -1 to 7 or 8 to 0.
    // The seats can be read although SetConfig was not called.
    for (int i = 0; i < VersusData::MAX_SEATS; ++i) {
        EXPECT_EQ(VersusData::Get(i)->score, 0) << i;
    }
    // Seat 7 is the last valid one, so the limit checked above must not shut it out.
    VersusData::Win(7);
    EXPECT_EQ(VersusData::Get(7)->score, 1);
    VersusData::Reset();
    EXPECT_EQ(VersusData::Get(7)->score, 0);
    EXPECT_FALSE(VersusData::HasData());
    EXPECT_TRUE(VersusData::ChainsAllowed());
}

}  // namespace
}  // namespace Kel
