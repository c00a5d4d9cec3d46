// The music's stress layer follows the danger on the human players' boards.
#include <gtest/gtest.h>

#include <memory>

#include "orchestration/MatchFixture.h"

namespace Kel {
namespace {

class MusicStressTest : public MatchTest {
protected:
    // A still 6 x 10 board, its two preview rows and every row below `top` full, and `count`
    // blocks in row `top`, in a checker of two kinds so that nothing matches.
    Player Tower(int top, int count) const;
};

Player MusicStressTest::Tower(int top, int count) const {
    Player p = Local();
    GridSettings& s = p.gridSettings;
    s.startLines = 0;
    s.blocks = std::make_shared<std::vector<BlockDefinitionArray>>();
    for (int x = 0; x < s.width; ++x) {
        // Entry j of a column is row height - 1 - j; the preview rows follow.
        BlockDefinitionArray column(s.height + s.previewLines);
        for (int y = -s.previewLines; y <= top; ++y) {
            if (y < top || x < count) {
                column.b[static_cast<std::size_t>(s.height - 1 - y)] =
                    &kinds.normal[(x + y + 2) % 2];
            }
        }
        s.blocks->push_back(column);
    }
    return p;
}

TEST_F(MusicStressTest, TheMusicIsStressedWhileAHumanStackNearsTheTop) {
    struct Case {
        GameMode mode;
        int top;
        int count;
        int stress;
    };
    const Case cases[] = {
        // Rows 8 and up, or row 7 with more than half the width.
        {GameMode::ScoreAttack, 8, 1, 1},
        {GameMode::ScoreAttack, 7, 4, 1},
        {GameMode::ScoreAttack, 7, 3, 0},
        {GameMode::ScoreAttack, 6, 6, 0},
        // One row lower in versus.
        {GameMode::Versus, 7, 1, 1},
        {GameMode::Versus, 6, 4, 1},
        {GameMode::Versus, 6, 3, 0},
        {GameMode::Versus, 5, 6, 0},
        // A random challenge keeps the music calm.
        {GameMode::RandomChallenge, 9, 6, 0},
    };
    for (const Case& c : cases) {
        music.stress.clear();
        std::vector<Player> players = {Tower(c.top, c.count)};
        if (c.mode == GameMode::Versus) {
            players.push_back(Local());
        }
        Open(c.mode, players);
        const int ticks =
            TicksUntil([&] { return !music.stress.empty(); },
                       (KelGameScript::START_COUNTDOWN + 6) * Engine::TICKS_PER_SECOND);
        ASSERT_GE(ticks, 0);
        EXPECT_EQ(music.stress.front(), c.stress)
            << GameModeName(c.mode) << " row " << c.top << " x" << c.count;
    }
}

TEST_F(MusicStressTest, OnlyHumansStillInTheMatchStressTheMusic) {
    // The second board is in danger, but over.
    KelGameScript& game = Open(GameMode::Versus, {Local(), Tower(8, 6), Local()});
    Lose(game.Board(1));
    ASSERT_GE(TicksUntil([&] { return !music.stress.empty(); }, 10 * Engine::TICKS_PER_SECOND), 0);
    EXPECT_EQ(music.stress.front(), 0);
}

}  // namespace
}  // namespace Kel
