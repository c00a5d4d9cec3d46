// Touch and mouse: the distances a grabbed block needs to swap once and again, in either
// direction, turning a drag back, what a pointer may grab, and the speed-up on the secondary
// mouse button.
#include <gtest/gtest.h>

#include <vector>

#include "players/PlayerScriptFixture.h"

namespace Kel {
namespace {

// The bottom row makes no combo for any of the drags below.
GridSettings DragBoard(const TestKinds& kinds) {
    return kinds.Picture({"......", "......", "..G...", "BGYPVB"});
}

class DragTest : public PlayerTest {
protected:
    // Holds the primary button at each x in turn (board cells, on row 0), long enough for every
    // slide to end.
    void Drag(float startX, const std::vector<float>& offsets) {
        devices.mouse.position = ToWindow({startX, 0.5f});
        devices.mouse.buttons.Set(Engine::MouseButton::Left, true);
        Tick();
        for (float d : offsets) {
            devices.mouse.position = ToWindow({startX + d, 0.5f});
            Ticks(20);
        }
    }
};

struct DragCase {
    const char* name;
    float startX;
    std::vector<float> offsets;
    int expectedSwaps;
};

class DragDistance : public DragTest, public ::testing::WithParamInterface<DragCase> {};

// The first swap needs 0.45 cells of travel; the second 1.45 to the right but 1.55 to the left.
TEST_P(DragDistance, SwapsOnceTheDragGoesFarEnough) {
    const DragCase& c = GetParam();
    Play(DragBoard(kinds));
    Drag(c.startX, c.offsets);
    EXPECT_EQ(driver->Moves(), c.expectedSwaps);
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, DragDistance,
    ::testing::Values(DragCase{"Right0_4499", 1.2f, {0.4499f}, 0},
                      DragCase{"Right0_4501", 1.2f, {0.4501f}, 1},
                      DragCase{"Left0_4501", 3.8f, {-0.4501f}, 1},
                      DragCase{"Right1_4499", 1.2f, {0.5f, 1.4499f}, 1},
                      DragCase{"Right1_4501", 1.2f, {0.5f, 1.4501f}, 2},
                      DragCase{"Left1_5499", 3.8f, {-0.5f, -1.5499f}, 1},
                      DragCase{"Left1_5501", 3.8f, {-0.5f, -1.5501f}, 2},
                      DragCase{"RightAcrossThreeCells", 0.2f, {0.5f, 1.5f, 2.5f}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DragTest, OnlyTheBoardCellsPlacedDecideWithoutAnyCamera) {
    // What a replay gives the controller: pointers in board cells, and no camera or window.
    Play(DragBoard(kinds));
    controller->cam = nullptr;
    Engine::Screen::SetSize({300, 200});
    const auto hold = [this](Vec2 at, int ticks) {
        devices.surfacePointers = {{0, Engine::MOUSE_POINTER, at, true}};
        for (int i = 0; i < ticks; ++i) {
            app.Tick();
            devices.NextTick();
        }
    };
    devices.mouse.position = {-5000, -5000};
    devices.mouse.buttons.Set(Engine::MouseButton::Left, true);
    hold({1.2f, 0.5f}, 1);
    hold({1.7f, 0.5f}, 20);
    EXPECT_EQ(driver->Moves(), 1);
    // A pointer placed outside the board's part of the screen does nothing.
    devices.surfacePointers = {{0, Engine::MOUSE_POINTER, {3.0f, 0.5f}, false}};
    app.Tick();
    EXPECT_EQ(driver->Moves(), 1);
}

TEST_F(DragTest, CarriedBlockStaysUnderTheCursor) {
    Play(DragBoard(kinds));
    const BlockDefinition* green = KindAt(1, 0);
    Drag(1.2f, {0.5f, 1.5f});
    EXPECT_EQ(KindAt(3, 0), green);
    ASSERT_TRUE(controller->cursors.contains(PlayerScript::MOUSE_ID));
    EXPECT_EQ(controller->cursors.at(PlayerScript::MOUSE_ID)->movesCount, 2);
}

TEST_F(DragTest, TurningBackRestartsTheCountFromTheTurningPoint) {
    Play(DragBoard(kinds));
    const BlockDefinition* green = KindAt(1, 0);
    // One swap right, back to 0.3, then 0.45 further left of that point: the count restarted,
    // so this is a first swap again and the block comes home.
    Drag(1.2f, {0.5f, 0.3f, 0.3f - 0.4501f});
    EXPECT_EQ(driver->Moves(), 2);
    EXPECT_EQ(KindAt(1, 0), green);
}

TEST_F(DragTest, ReleasingTheButtonLetsGo) {
    Play(DragBoard(kinds));
    Drag(1.2f, {0.5f});
    devices.mouse.buttons.Set(Engine::MouseButton::Left, false);
    Ticks(2);
    EXPECT_FALSE(controller->touchStarted.contains(PlayerScript::MOUSE_ID));
    EXPECT_EQ(controller->cursors.at(PlayerScript::MOUSE_ID)->Target(), nullptr);
    EXPECT_FALSE(controller->cursors.at(PlayerScript::MOUSE_ID)->showCursor);
}

struct GrabCase {
    const char* name;
    Vec2 at;
    bool grabs;
};

class Grab : public DragTest, public ::testing::WithParamInterface<GrabCase> {};

TEST_P(Grab, OnlyMovableBlocksGetACursor) {
    const GrabCase& c = GetParam();
    Play(DragBoard(kinds));
    // Refuses the block at (4, 0).
    const BlockView* refused = driver->Get(4, 0);
    const ScopedSubscription refuse(driver->OnCanMoveBlock,
                                    [refused](GridScript&, BlockView* view, bool& answer) {
                                        if (view == refused) {
                                            answer = false;
                                        }
                                    });
    Engine::Touch finger;
    finger.id = 3;
    finger.phase = Engine::TouchPhase::Began;
    finger.position = ToWindow(c.at);
    devices.touches = {finger};
    Tick();
    devices.touches[0].phase = Engine::TouchPhase::Stationary;
    Tick();
    EXPECT_EQ(controller->cursors.contains(3), c.grabs);
}

INSTANTIATE_TEST_SUITE_P(Cells, Grab,
                         ::testing::Values(GrabCase{"Block", {1.5f, 0.5f}, true},
                                           GrabCase{"EmptyCell", {1.5f, 1.5f}, false},
                                           GrabCase{"RefusedBlock", {4.5f, 0.5f}, false},
                                           GrabCase{"OffTheBoard", {-2.5f, 0.5f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DragTest, IndirectTouchesAreIgnored) {
    Play(DragBoard(kinds));
    Engine::Touch pad;
    pad.type = Engine::TouchType::Indirect;
    pad.position = ToWindow({1.5f, 0.5f});
    devices.touches = {pad};
    Tick();
    devices.touches[0].phase = Engine::TouchPhase::Moved;
    devices.touches[0].position = ToWindow({2.5f, 0.5f});
    Ticks(5);
    EXPECT_TRUE(controller->cursors.empty());
    EXPECT_EQ(driver->Moves(), 0);
}

TEST_F(DragTest, SecondaryButtonHoldsTheSpeedUp) {
    GridSettings s = DragBoard(kinds);
    s.noScrolling = false;
    Play(s);
    devices.mouse.position = ToWindow({1.5f, 3.5f});
    devices.mouse.buttons.Set(Engine::MouseButton::Right, true);
    Ticks(5);
    EXPECT_TRUE(driver->IsSpeeding());
    EXPECT_FLOAT_EQ(controller->scrolled, 1.0f);
    devices.mouse.buttons.Set(Engine::MouseButton::Right, false);
    Tick();
    EXPECT_FALSE(driver->IsSpeeding());
    EXPECT_FLOAT_EQ(controller->scrolled, 0.0f);
    ASSERT_FALSE(hud.speedLit.empty());
    EXPECT_FALSE(hud.speedLit.back());
}

TEST_F(DragTest, MiddleButtonClicksThePowerButtonWhileHeld) {
    Play(DragBoard(kinds));
    devices.mouse.buttons.Set(Engine::MouseButton::Middle, true);
    Ticks(3);
    EXPECT_EQ(hud.powerClicks, 3);
}

}  // namespace
}  // namespace Kel
