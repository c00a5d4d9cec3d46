// The players' cursors in a presented match: made from the presentation's templates, with the
// cursor art's pulsing frame, and drawn above every block of their board.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "engine/input/Devices.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "match/BlockScript.h"
#include "match/GridScript.h"
#include "players/PadCursorScript.h"
#include "ui/MatchDisplayFixture.h"
#include "ui/WaitingCursor.h"

namespace Kel {
namespace {

// The tests reach a cursor in three ways: through the player's cursors map after ticks, through
// CreateCursor, or straight from a template. The helpers then read the frame's sprite, colour and
// sorting order from the node tree.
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
        // A missing frame is reported above, but a drawable of another type only yields null here,
        // so callers check the result before they use it.
        return frame != nullptr ? dynamic_cast<const Engine::SpriteRenderer*>(frame->GetDrawable())
                                : nullptr;
    }

    // The highest sorting order among the board's drawn nodes outside its cursors.
    static int HighestBlockOrder(const Engine::Node& board) {
        int highest = std::numeric_limits<int>::min();
        // The lambda is held in a std::function so that it can call itself for the children. A
        // board that draws nothing leaves the lowest int as the result.
        const std::function<void(const Engine::Node&)> visit = [&](const Engine::Node& n) {
            // Returning here skips the whole subtree. The frame hangs below the cursor's node, and
            // counting it would make the frame compete with its own order.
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
    // The input type is set by hand, with no key pressed. The ticks that follow make the cursor
    // and let its look reach full scale.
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
    // Two cells by one with an equal glow on every side differ by exactly one cell, whatever the
    // glow's width. A glow of 0.2 gives 2.4 by 1.4.
    EXPECT_NEAR(sprite.Size().x - sprite.Size().y, 1.0f, 0.01f);
    // The first cell's centre lies half a cell plus the glow from the left edge, which is also
    // half the height. With a glow of 0.2 that is 0.7, so the pivot is 0.7 / 2.4, or about 0.29 of
    // the width.
    EXPECT_NEAR(sprite.Size().x * sprite.pivot.x, sprite.Size().y * 0.5f, 0.01f);

    const Engine::Node& board = player.grid->node();
    EXPECT_GT(cursor.Look().FindChild("Frame")->sortingOrder, HighestBlockOrder(board));
    // The walk sees only the orders the nodes have at this moment, so the highlight's order is
    // checked separately.
    EXPECT_GT(cursor.Look().FindChild("Frame")->sortingOrder, BlockScript::HIGHLIGHT_ORDER);
}

TEST_F(CursorLookTest, AGrabbedBlockGetsAOneCellFrame) {
    PlayerScript& player = LocalPlayer();
    BlockView* block = player.grid->Get(0, 0);
    ASSERT_NE(block, nullptr);

    CursorScript& cursor = player.CreateCursor(PlayerScript::MOUSE_ID, block, true);
    // A mouse cursor must not be a pad cursor, whose frame spans two cells.
    EXPECT_EQ(dynamic_cast<PadCursorScript*>(&cursor), nullptr);
    const Engine::SpriteRenderer* frame = Frame(cursor);
    ASSERT_NE(frame, nullptr);
    const Engine::Sprite& sprite = frame->CurrentSprite();
    EXPECT_TRUE(sprite.IsValid());
    // One cell with an even glow is square, and its pivot is the middle, where the grabbed block
    // is.
    EXPECT_NEAR(sprite.Size().x, sprite.Size().y, 0.01f);
    EXPECT_FLOAT_EQ(sprite.pivot.x, 0.5f);
}

// A match whose keys the test presses.
class CursorKeysTest : public CursorLookTest {
protected:
    // The body runs once the devices member has been built, and the destructor's body runs before
    // that member is destroyed, so the service is registered only while the member exists.
    CursorKeysTest() { app.GetServices().Emplace<Engine::Devices>(devices); }
    ~CursorKeysTest() override { app.GetServices().Remove<Engine::Devices>(); }

    // NextTick comes after the app's tick, so the app sees the keys as the test set them before
    // the device state moves on.
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) {
            app.Tick();
            devices.NextTick();
        }
    }
    // A tap takes two ticks, one with the key down and one with it up, so a second tap of the same
    // key is a new press.
    void Tap(Engine::Key key) {
        devices.keyboard.Set(key, true);
        Ticks(1);
        devices.keyboard.Set(key, false);
        Ticks(1);
    }
    // The behaviour stays on the player even when it has no cursor to show; its Cursor() is then
    // null.
    static const WaitingCursor& Waiting(const PlayerScript& player) {
        const WaitingCursor* waiting = player.node().GetBehaviour<WaitingCursor>();
        EXPECT_NE(waiting, nullptr);
        return *waiting;
    }
    // The words of the swap key's hint beside the cursor.
    static std::string GlyphText(const CursorScript& cursor) {
        const Engine::Node* look = cursor.node().FindChild("Look");
        const Engine::Node* glyph = look != nullptr ? look->FindChild("Button") : nullptr;
        const Engine::Node* label = glyph != nullptr ? glyph->FindChild("Label") : nullptr;
        EXPECT_NE(label, nullptr);
        // Without a label the words are empty, so the caller's comparison fails as well instead of
        // reading through null.
        return label != nullptr
                   ? dynamic_cast<const Engine::TextRenderer&>(*label->GetDrawable()).text
                   : std::string();
    }

    Engine::InputState devices;
};

TEST_F(CursorKeysTest, TheKeyboardCursorWaitsOnTheStartCellUntilTheFirstKey) {
    Player local = Local(true);
    local.gridSettings.startLines = 3;
    PlayerScript& player = *Open(GameMode::ScoreAttack, {local}).Players().front();
    Ticks(2);
    ASSERT_EQ(player.input, InputType::TactileMouse);
    // The waiting cursor is not in the player's map. It belongs to the WaitingCursor behaviour
    // until a key makes the real one.
    EXPECT_TRUE(player.cursors.empty());
    const PadCursorScript* waiting = Waiting(player).Cursor();
    ASSERT_NE(waiting, nullptr);
    EXPECT_TRUE(waiting->showCursor);
    // Where the keys find it: the controller's start cell, column 2 of row 1.
    const Engine::Node& board = player.grid->node();
    // Cell centres lie half a unit in, so column 2 is at 2.5. Row 1 begins at y 1, and the
    // position is relative to the board because the board is the cursor's parent.
    EXPECT_NEAR(waiting->node().position.x, 2.5f, 0.01f);
    EXPECT_GT(waiting->node().position.y, 1.0f);
    EXPECT_EQ(GlyphText(*waiting), "Space");
    EXPECT_EQ(waiting->node().Parent(), &board);

    // The first key both switches the input type and replaces the waiting cursor with an ordinary
    // one, so the two are never shown together at the end.
    Tap(Engine::Key::RightArrow);
    Ticks(2);
    EXPECT_EQ(player.input, InputType::GamepadKeyboard);
    EXPECT_EQ(Waiting(player).Cursor(), nullptr);
    ASSERT_TRUE(player.cursors.contains(PlayerScript::FAKE_ID));
    // It never comes back, even when the player takes the mouse later.
    player.input = InputType::TactileMouse;
    // Clearing the cursors brings back the state from before the first key, mouse input and an
    // empty map, so only the memory of that key can keep the waiting cursor away.
    player.CleanCursors();
    Ticks(2);
    EXPECT_EQ(Waiting(player).Cursor(), nullptr);
}

TEST_F(CursorKeysTest, TheSwapKeysHintGoesOnceThePlayerSwaps) {
    PlayerScript& player = *Open(GameMode::ScoreAttack, {Local(true)}).Players().front();
    Tap(Engine::Key::LeftArrow);
    Ticks(30);
    ASSERT_TRUE(player.cursors.contains(PlayerScript::FAKE_ID));
    auto& cursor = dynamic_cast<PadCursorScript&>(*player.cursors.at(PlayerScript::FAKE_ID));
    EXPECT_EQ(GlyphText(cursor), "Space");
    // The hint must be shown at nearly full scale before the swap; otherwise its absence
    // afterwards would prove nothing.
    EXPECT_GT(cursor.Glyph().scale.x, 0.9f);
    Tap(Engine::Key::Space);
    Ticks(30);
    EXPECT_FALSE(cursor.Glyph().IsActiveSelf());
}

TEST_F(CursorLookTest, EverySeatHasItsCursorColourAndTheFirstKeepsTheArts) {
    KelGameScript& game = Open(GameMode::Versus, {Local(), Computer(1), Computer(2), Computer(3)});
    std::vector<Color> tints;
    for (PlayerScript* player : game.Players()) {
        for (const PlayerScript::CursorTemplate& t : player->cursorTemplates) {
            // The template is called directly on the board's node, so computer seats can be
            // checked without waiting for them to play.
            CursorScript& cursor = t.create(player->grid->node());
            const Engine::SpriteRenderer* frame = Frame(cursor);
            ASSERT_NE(frame, nullptr);
            // One tint is kept for each seat. A seat's other templates share its colour and would
            // fail the comparison of pairs below.
            if (t.inputType == InputType::GamepadKeyboard) {
                tints.push_back(frame->color);
            }
            EXPECT_EQ(frame->color, MatchPresentation::SeatColor(player->player.index));
        }
    }
    ASSERT_EQ(tints.size(), 4u);
    EXPECT_EQ(tints[0], Color::White());
    for (std::size_t i = 0; i < tints.size(); ++i) {
        // Starting at i + 1 compares each pair once: six pairs for four seats.
        for (std::size_t j = i + 1; j < tints.size(); ++j) {
            EXPECT_NE(tints[i], tints[j]) << i << " " << j;
        }
    }
}

TEST_F(CursorLookTest, TheArtIsOneTextureKeptAcrossMatches) {
    LocalPlayer();
    // Counted after the first match has loaded its art, so a second match that loaded it again
    // would raise the number.
    const std::size_t textures = video.TextureCount();
    Open(GameMode::ScoreAttack, {Local()});
    EXPECT_EQ(video.TextureCount(), textures);
}

}  // namespace
}  // namespace Kel
