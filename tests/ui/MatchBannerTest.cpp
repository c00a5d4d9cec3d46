// The banner over a presented match: the start counted down and announced, and the result with
// how to play again, in the stand-ins' words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "players/DifficultySettings.h"
#include "ui/MatchBanner.h"
#include "ui/MatchDisplayFixture.h"

namespace Kel {
namespace {

// Follows the banner through whole matches on the headless app. StartTexts opens a match and
// samples the big text until the start is over, while the end-of-match test makes a board lose and
// waits for the result to show. The last test opens no match: it calls the MatchPanels result
// functions directly and compares titles and lines, in English and then in French.
class MatchBannerTest : public MatchDisplayTest {
protected:
    static const MatchBanner& Banner() {
        const MatchBanner* banner = Display().Banner();
        EXPECT_NE(banner, nullptr);
        return *banner;
    }

    // Opens the match and ticks until the banner is done with the start, keeping every big text
    // it showed, in order, once each.
    std::vector<std::string> StartTexts(GameMode mode, std::vector<Player> players) {
        // The fixture's Open returns once the boards have started, too late to see the countdown,
        // so the scene is opened directly and polled from its beginning.
        GameScene::Open(app, [&](GameSettings& s) {
            s.gameMode = mode;
            s.players = std::move(players);
            s.seed = 5;
        });
        std::vector<std::string> shown;
        app.RunUntil(
            [&] {
                // The display and its banner may not exist yet in the first polls, so both are
                // looked up each time and a null means keep waiting.
                const GameUIScript* ui = GameUIScript::Instance();
                const MatchBanner* banner = ui != nullptr ? ui->Banner() : nullptr;
                if (banner == nullptr) {
                    return false;
                }
                const std::string& text = banner->Big().text;
                // Comparing with the last entry folds a text held over many ticks into one: 3, 3,
                // 2, 2 becomes 3, 2. A text that came back later would be listed again and fail
                // the comparison.
                if (banner->IsShown() && (shown.empty() || shown.back() != text)) {
                    shown.push_back(text);
                }
                // Tested after the recording, so a text still showing on the final poll is kept.
                return banner->GetStage() == MatchBanner::Stage::Done;
            },
            900);
        return shown;
    }

    // Raises the board's own game-over event, so its listeners react without the test having to
    // fill the board.
    static void Lose(GridScript& board) { board.OnGameOver.Raise(board); }
};

TEST_F(MatchBannerTest, AVersusCountsThreeTwoOneThenGoesAwayAfterGo) {
    const std::vector<std::string> shown = StartTexts(GameMode::Versus, {Local(true), Computer(1)});
    const std::vector<std::string> expected{"<b>3</b>", "<b>2</b>", "<b>1</b>", "<b>GO!</b>"};
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(Banner().IsShown());
    KelGameScript& game = *KelGameScript::Instance();
    EXPECT_TRUE(game.Board(0).IsStarted() && !game.Board(0).IsPaused());
}

TEST_F(MatchBannerTest, ASingleBoardShowsItsModeUntilItStarts) {
    Player p = Local(true);
    // Local switches the spawn animation off. It is switched on again here so that the board needs
    // time before it starts, which is when the mode is shown.
    p.gridSettings.animateBlockSpawn = true;
    const std::vector<std::string> shown = StartTexts(GameMode::TimeAttack, {p});
    // StartTexts sets no limit, so 01:30 comes from the default time attack limit.
    const std::vector<std::string> expected{"<b>TIME ATTACK 01:30</b>", "<b>GO!</b>"};
    EXPECT_EQ(shown, expected);
}

TEST_F(MatchBannerTest, TheEndOfAVersusNamesTheWinnerAndHowToPlayAgain) {
    presentation->SetResultHint("Result_Hint");
    DifficultySettings hard;
    // The player holds a pointer to these settings, so they are a local of the test body and not a
    // temporary.
    hard.displayName = "Hard";
    Player computer = Computer(1);
    computer.difficultySettings = &hard;
    KelGameScript& game = Open(GameMode::Versus, {Local(true), computer});
    EXPECT_FALSE(Banner().ShowsResult());
    Lose(game.Board(0));
    ASSERT_TRUE(app.RunUntil([] { return Banner().ShowsResult(); }, 600));
    EXPECT_TRUE(Banner().IsShown());
    // The winner is named from its difficulty's display name, not from the player's name, which
    // Computer sets to "Computer 1".
    EXPECT_EQ(Banner().Big().text, "<b>CPU Hard WINS</b>");
    // Finding the prefix at position 0 is a starts-with test. The time itself depends on how many
    // ticks the match ran, so it is left open.
    EXPECT_EQ(Banner().Line(0).text.rfind("Time ", 0), 0u) << Banner().Line(0).text;
    EXPECT_EQ(Banner().Hint().text, "Space or Return: play again   Escape: quit");
}

TEST_F(MatchBannerTest, ResultsSayWhoWonAndTheScore) {
    Player local = Player::GetLocal(GridSettings(1), PowerType::None);
    local.score = 1234567;
    // Copied before local loses, so in the first list the computer is still in play and wins. The
    // lists hold copies: setting the computer's gameOver later changes only the second list, where
    // nobody is left and the result is a draw.
    Player computer = local;
    computer.index = 1;
    computer.type = PlayerType::AI;
    computer.difficultySettings = nullptr;

    struct Case {
        const char* name;
        MatchPanels::Result result;
        MatchPanels::Result expected;
    };
    local.gameOver = true;
    const std::vector<Player> lost{local, computer};
    computer.gameOver = true;
    const std::vector<Player> none{local, computer};
    // Differs from local in gameOver alone, the flag that separates TIME UP from GAME OVER for the
    // same score.
    Player timeUp = local;
    timeUp.gameOver = false;
    // Times are cut to whole seconds, 83.5 giving 01:23. The level row passes -3 and expects
    // 00:00, where the bare clock text would be empty.
    const std::vector<Case> cases{
        {"versus", MatchPanels::VersusResult(lost, 83.5f), {"CPU WINS", {"Time 01:23"}}},
        {"everyone lost", MatchPanels::VersusResult(none, 10), {"DRAW", {"Time 00:10"}}},
        {"score attack",
         MatchPanels::ScoreAttackResult(local, 61),
         {"GAME OVER", {"Score 1,234,567", "Time 01:01"}}},
        {"time up", MatchPanels::TimeAttackResult(timeUp), {"TIME UP", {"Score 1,234,567"}}},
        {"topped out", MatchPanels::TimeAttackResult(local), {"GAME OVER", {"Score 1,234,567"}}},
        {"level",
         MatchPanels::LevelResult(GameMode::Campaign, false, -3),
         {"LEVEL LOST", {"CAMPAIGN", "Time 00:00"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result.title, c.expected.title) << c.name;
        EXPECT_EQ(c.result.lines, c.expected.lines) << c.name;
    }
    // In the player's language, French typography included.
    texts->SetLanguage(Language::French);
    // The same players as above, so only the language differs. The escape is a narrow no-break
    // space, used before the punctuation and between the digit groups.
    EXPECT_EQ(MatchPanels::VersusResult(lost, 83.5f).title, "ORDI GAGNE\u202f!");
    EXPECT_EQ(MatchPanels::ScoreAttackResult(local, 61).lines,
              (std::vector<std::string>{"Score\u202f: 1\u202f234\u202f567", "Temps\u202f: 01:01"}));
}

}  // namespace
}  // namespace Kel
