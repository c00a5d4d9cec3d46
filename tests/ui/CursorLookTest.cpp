// The players' cursors in a presented match: made from the presentation's templates, with the
// cursor art's pulsing frame, and drawn above every block of their board.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "engine/render/SpriteRenderer.h"
#include "match/BlockScript.h"
#include "match/GridScript.h"
#include "players/PadCursorScript.h"
#include "ui/MatchDisplayFixture.h"

namespace Kel {
namespace {

class CursorLookTest : public MatchDisplayTest {
protected:
    PlayerScript& LocalPlayer() {
        KelGameScript& game = Open(GameMode::ScoreAttack, {Local()});
        return *game.Players().front();
    }

    // The frame's renderer of a cursor; fails the test when it has none.
    static const Engine::SpriteRenderer* Frame(CursorScript& cursor) {
        const Engine::Node* frame = cursor.Look().FindChild("Frame");
        EXPECT_NE(frame, nullptr);
        return frame != nullptr ? dynamic_cast<const Engine::SpriteRenderer*>(frame->GetDrawable())
                                : nullptr;
    }

    // The highest sorting order among the board's drawn nodes outside its cursors.
    static int HighestBlockOrder(const Engine::Node& board) {
        int highest = std::numeric_limits<int>::min();
        const std::function<void(const Engine::Node&)> visit = [&](const Engine::Node& n) {
            if (n.Name() == "Cursor") {
                return;
            }
            if (n.GetDrawable() != nullptr) {
                highest = std::max(highest, n.sortingOrder);
            }
            for (const auto& child : n.Children()) {
                visit(*child);
            }
        };
        visit(board);
        return highest;
    }
};

TEST_F(CursorLookTest, TheKeyboardCursorHasAPulsingTwoCellFrameAboveTheBlocks) {
    PlayerScript& player = LocalPlayer();
    player.input = InputType::GamepadKeyboard;
    app.RunTicks(30);

    ASSERT_TRUE(player.cursors.contains(PlayerScript::FAKE_ID));
    CursorScript& cursor = *player.cursors.at(PlayerScript::FAKE_ID);
    EXPECT_NE(dynamic_cast<PadCursorScript*>(&cursor), nullptr);
    EXPECT_TRUE(cursor.node().IsActiveInHierarchy());
    EXPECT_FLOAT_EQ(cursor.Look().scale.x, 1.0f);

    const Engine::SpriteRenderer* frame = Frame(cursor);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->CurrentSprite().IsValid());
    EXPECT_TRUE(frame->animator.IsPlaying());
    // Two cells and the glow around them; the pivot sits on the first cell's centre.
    const Engine::Sprite& sprite = frame->CurrentSprite();
    EXPECT_NEAR(sprite.Size().x - sprite.Size().y, 1.0f, 0.01f);
    EXPECT_NEAR(sprite.Size().x * sprite.pivot.x, sprite.Size().y * 0.5f, 0.01f);

    const Engine::Node& board = player.grid->node();
    EXPECT_GT(cursor.Look().FindChild("Frame")->sortingOrder, HighestBlockOrder(board));
    EXPECT_GT(cursor.Look().FindChild("Frame")->sortingOrder, BlockScript::HIGHLIGHT_ORDER);
}

TEST_F(CursorLookTest, AGrabbedBlockGetsAOneCellFrame) {
    PlayerScript& player = LocalPlayer();
    BlockView* block = player.grid->Get(0, 0);
    ASSERT_NE(block, nullptr);

    CursorScript& cursor = player.CreateCursor(PlayerScript::MOUSE_ID, block, true);
    EXPECT_EQ(dynamic_cast<PadCursorScript*>(&cursor), nullptr);
    const Engine::SpriteRenderer* frame = Frame(cursor);
    ASSERT_NE(frame, nullptr);
    const Engine::Sprite& sprite = frame->CurrentSprite();
    EXPECT_TRUE(sprite.IsValid());
    EXPECT_NEAR(sprite.Size().x, sprite.Size().y, 0.01f);
    EXPECT_FLOAT_EQ(sprite.pivot.x, 0.5f);
}

TEST_F(CursorLookTest, TheArtIsOneTextureKeptAcrossMatches) {
    LocalPlayer();
    const std::size_t textures = video.TextureCount();
    Open(GameMode::ScoreAttack, {Local()});
    EXPECT_EQ(video.TextureCount(), textures);
}

}  // namespace
}  // namespace Kel
