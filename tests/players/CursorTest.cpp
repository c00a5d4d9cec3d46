// Cursors: where they sit, how they grow in and shrink away, and the faster slides of a long drag.
#include <gtest/gtest.h>

#include "players/PadCursorScript.h"
#include "players/PlayerScriptFixture.h"

namespace Kel {
namespace {

class CursorTest : public PlayerTest {
protected:
    // The last string of the picture is row 0, so its six blocks sit at y = 0 and the two rows
    // above are empty. The final `true` forces the cursor onto the cell even if it already holds
    // another.
    CursorScript& MakeCursor(int id, int x, int y) {
        Play(kinds.Picture({"......", "......", "BGYPVB"}));
        return controller->CreateCursor(id, driver->Get(x, y), true);
    }
};

TEST_F(CursorTest, ShowsGrowingAndHidesShrinking) {
    // On its own, so that no controller decides its visibility.
    Play(kinds.Picture({"......", "......", "BGYPVB"}));
    // No controller sets this cursor up, so the grid and the target are given by hand before it is
    // shown.
    CursorScript& c = driver->node().CreateChild("Cursor").AddBehaviour<CursorScript>();
    c.grid = driver;
    c.SetTarget(driver->Get(1, 0));
    // The second argument picks the animation: with true the scale takes several ticks to change,
    // with false the end state is there at once.
    c.SetActive(true, true);
    EXPECT_TRUE(c.showCursor);
    Tick();
    EXPECT_GT(c.Look().scale.x, 0.0f);
    EXPECT_LT(c.Look().scale.x, 1.0f);
    Ticks(6);
    EXPECT_FLOAT_EQ(c.Look().scale.x, 1.0f);

    c.SetActive(false, true);
    Tick();
    EXPECT_TRUE(c.node().IsActiveSelf()) << "still shrinking";
    Ticks(4);
    EXPECT_FALSE(c.node().IsActiveSelf());

    c.SetActive(true, false);
    EXPECT_FLOAT_EQ(c.Look().scale.x, 1.0f);
    c.SetActive(false, false);
    EXPECT_FALSE(c.node().IsActiveSelf());
}

TEST_F(CursorTest, CellCursorSitsOnTheCellCentre) {
    CursorScript& c = MakeCursor(PlayerScript::FAKE_ID, 3, 1);
    c.stickToTarget = false;
    Tick();
    // The centre is half a cell in from the corner: cell (3, 1) gives (3 + 0.5, 1 + 0.5).
    EXPECT_FLOAT_EQ(c.node().position.x, 3.5f);
    EXPECT_FLOAT_EQ(c.node().position.y, 1.5f);
}

TEST_F(CursorTest, LaterSwapsOfADragSlideFasterUntilCleaned) {
    CursorScript& c = MakeCursor(PlayerScript::MOUSE_ID, 1, 0);
    Block* block = driver->Get(1, 0)->GetBlock();
    c.RegisterMove();
    EXPECT_FLOAT_EQ(block->movingSpeed.x, BlockView::DefaultMovingSpeed.x);
    // The second move is the first to be sped up, and just sideways: y keeps its default.
    c.RegisterMove();
    EXPECT_FLOAT_EQ(block->movingSpeed.x,
                    BlockView::DefaultMovingSpeed.x * CursorScript::DRAG_SPEED_FACTOR);
    EXPECT_FLOAT_EQ(block->movingSpeed.y, BlockView::DefaultMovingSpeed.y);
    c.Clean();
    EXPECT_EQ(c.movesCount, 0);
    EXPECT_EQ(c.Target(), nullptr);
    EXPECT_FLOAT_EQ(block->movingSpeed.x, BlockView::DefaultMovingSpeed.x);
}

TEST_F(CursorTest, ATargetOtherThanTheHeldOneHidesTheCursorUnlessForced) {
    CursorScript& c = MakeCursor(PlayerScript::MOUSE_ID, 1, 0);
    // The same id gives back the same cursor object, so no second one appears. Unforced, a
    // different cell hides it and leaves the old target in place.
    EXPECT_EQ(&controller->CreateCursor(PlayerScript::MOUSE_ID, driver->Get(2, 0), false), &c);
    EXPECT_FALSE(c.showCursor);
    EXPECT_EQ(c.Target(), driver->Get(1, 0));
    controller->CreateCursor(PlayerScript::MOUSE_ID, driver->Get(2, 0), true);
    EXPECT_TRUE(c.showCursor);
    EXPECT_EQ(c.Target(), driver->Get(2, 0));
}

TEST_F(CursorTest, KeyboardModeUsesThePadCursorWithItsGlyph) {
    Play(kinds.Picture({"......", "......", "BGYPVB"}));
    EnterKeyboardMode();
    Tick();
    ASSERT_TRUE(controller->cursors.contains(PlayerScript::FAKE_ID));
    auto* pad = dynamic_cast<PadCursorScript*>(controller->cursors.at(PlayerScript::FAKE_ID));
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(pad->button.has_value());
    EXPECT_EQ(pad->Target(), driver->Get(2, 0));
    Ticks(30);
    EXPECT_FLOAT_EQ(pad->Glyph().scale.x, 1.0f);
    // At 60 ticks a second this is 300 ticks, and 331 with the ones before, so the shrink has time
    // to finish after the 5 s.
    Ticks(60 * 5);
    EXPECT_FLOAT_EQ(pad->Glyph().scale.x, 0.0f) << "the glyph shrinks after 5 s";
}

}  // namespace
}  // namespace Kel
