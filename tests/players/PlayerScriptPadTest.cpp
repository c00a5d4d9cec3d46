// The keyboard and gamepad side of the controller: the mode switch and the frame it spends, the
// cursor's bounds, Action on either half of the cursor, the repeat timings of keys and sticks,
// the board's angle, speed-up, pause and the vibration setting.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/input/PadButton.h"
#include "players/PlayerScriptFixture.h"

namespace Kel {
namespace {

// Drives a PlayerScript by keyboard and pad state and reads back its cursor cell, the driver's
// swap count and the recorded HUD calls. Apart from the missing-board test, a test calls Play
// first, and those about commands then enter keyboard or pad mode with a separate press, because
// the press that switches the mode is spent on it. Keys and sticks are set in the shared device
// state and act when the fixture ticks. For repeat timing, StepFrames turns cursor movement into
// frame numbers and ExpectRepeats compares these with the cooldown constants, taking 60 frames as
// one second.
constexpr std::string_view EMPTY = "................";

// 16 x 12 (the widest board), one row of blocks that makes no combo: room for long holds in
// every direction.
GridSettings WideBoard(const TestKinds& kinds) {
    // The bottom row repeats five different letters, so equal blocks sit five columns apart and
    // never touch. Rows are listed from the top, which puts the blocks in row 0.
    return kinds.Picture({EMPTY, EMPTY, EMPTY, EMPTY, EMPTY, EMPTY, EMPTY, EMPTY, EMPTY, EMPTY,
                          EMPTY, "BGYPVBGYPVBGYPVB"});
}

TEST_F(PlayerTest, StartsInTouchModeWithTheCursorCellFromTheBoardSize) {
    GridSettings s = kinds.Picture({"......", "......", "......", "......", "BGYPVB"});
    // Must be set before Play, which takes the settings by value and copies them to both the
    // controller and the driver.
    s.startLines = 3;
    Play(s);
    EXPECT_EQ(controller->input, InputType::TactileMouse);
    EXPECT_EQ(Column(), 2);
    EXPECT_EQ(Row(), 1);
    EXPECT_NE(controller->Pad(), nullptr);
    ASSERT_NE(controller->GetRumbler(), nullptr);
    EXPECT_EQ(controller->GetRumbler()->GetPlayer(), controller);
}

// Builds the player without Play, so the fixture's own controller pointer stays null and Tick
// skips placing pointers. The error list must hold exactly one entry after two ticks: the message
// is not repeated every frame, and Space does not switch the mode of a controller without a board.
TEST_F(PlayerTest, MissingGridIsLoggedAndTheControllerStaysIdle) {
    Engine::Node& playerNode = app.Scenes().ActiveScene()->Root().CreateChild("Player");
    PlayerScript& alone = playerNode.AddBehaviour<PlayerScript>();
    alone.player.name = "Ann";
    Tick();
    devices.keyboard.Set(Engine::Key::Space, true);
    Tick();
    EXPECT_EQ(errorLog, std::vector<std::string>{": MISSING GRID§§§"});
    EXPECT_EQ(alone.input, InputType::TactileMouse);
}

TEST_F(PlayerTest, SwitchingToKeyboardSpendsThatFrame) {
    // G and B lie in columns 2 and 3, under the cursor's starting pair, so a Space that leaked
    // through the mode switch would show up as a move.
    Play(kinds.Picture({"......", "......", "..GB.."}));
    devices.keyboard.Set(Engine::Key::Space, true);
    Tick();
    EXPECT_EQ(controller->input, InputType::GamepadKeyboard);
    EXPECT_EQ(hud.glyphsShown, std::vector<bool>{true});
    EXPECT_TRUE(controller->cursors.empty());
    devices.keyboard.Set(Engine::Key::Space, false);
    // The cursor object appears only after the switching frame, so these ticks both create it and
    // give a late swap time to show.
    Ticks(2);
    EXPECT_EQ(driver->Moves(), 0) << "the Space that switched the mode must not swap";
    ASSERT_TRUE(controller->cursors.contains(PlayerScript::FAKE_ID));

    Tap(Engine::Key::Space);
    EXPECT_EQ(driver->Moves(), 1);
}

TEST_F(PlayerTest, ClickOnTheBoardSwitchesBackToTouchAndDropsTheCursor) {
    Play(kinds.Picture({"......", "......", "..GB.."}));
    EnterKeyboardMode();
    Tick();
    ASSERT_FALSE(controller->cursors.empty());

    // Outside the camera's viewport nothing changes.
    camera->viewport = {0, 0, 0.5f, 1};
    // The viewport now covers the left half of the screen, so x = 1900 falls outside it and x =
    // 100 further down falls inside. The button is released for a tick in between, which makes the
    // second click a fresh press.
    devices.mouse.position = {1900, 500};
    devices.mouse.buttons.Set(Engine::MouseButton::Left, true);
    Tick();
    EXPECT_EQ(controller->input, InputType::GamepadKeyboard);
    devices.mouse.buttons.Set(Engine::MouseButton::Left, false);
    Tick();

    devices.mouse.position = {100, 500};
    devices.mouse.buttons.Set(Engine::MouseButton::Left, true);
    Tick();
    EXPECT_EQ(controller->input, InputType::TactileMouse);
    EXPECT_TRUE(controller->cursors.empty());
    // The recording HUD stores false when it is handed null actions, so this list reads as glyphs
    // shown on entering keyboard mode and taken away on the click, with no repeated calls.
    EXPECT_EQ(hud.glyphsShown, (std::vector<bool>{true, false}));
}

// The cursor is named by its left cell and also covers the cell to the right. On the six-column
// board its column therefore runs from 0 to 4, and with four rows its row runs from 0 to 3.
struct BoundCase {
    const char* name;
    int column;
    int row;
    Engine::Key key;
    int expectedColumn;
    int expectedRow;
};

class CursorBounds : public PlayerTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(CursorBounds, KeepsTheTwoCellCursorOnTheBoard) {
    const BoundCase& c = GetParam();
    Play(kinds.Picture({"......", "......", "......", "BGYPVB"}));
    EnterKeyboardMode();
    // Rows above 0 are empty in this picture, so several cases place the cursor on an empty cell.
    // PlacedOnLastColumn asks for column 5, is pulled back to 4, and the left arrow then takes it
    // to 3.
    controller->SetCursorPosition(driver->Get(c.column, c.row));
    Tap(c.key);
    EXPECT_EQ(Column(), c.expectedColumn);
    EXPECT_EQ(Row(), c.expectedRow);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, CursorBounds,
    ::testing::Values(BoundCase{"RightAtLastPair", 4, 0, Engine::Key::RightArrow, 4, 0},
                      BoundCase{"RightBeforeLastPair", 3, 0, Engine::Key::RightArrow, 4, 0},
                      BoundCase{"LeftAtFirstColumn", 0, 1, Engine::Key::LeftArrow, 0, 1},
                      BoundCase{"UpAtTopRow", 1, 3, Engine::Key::UpArrow, 1, 3},
                      BoundCase{"DownAtBottomRow", 1, 0, Engine::Key::DownArrow, 1, 0},
                      BoundCase{"DownInside", 1, 2, Engine::Key::DownArrow, 1, 1},
                      // Placing the cursor keeps the pair on the board.
                      BoundCase{"PlacedOnLastColumn", 5, 0, Engine::Key::LeftArrow, 3, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Both strings are the bottom row from left to right; only columns 2 and 3 may differ between
// them. With an empty cell in the pair the block simply changes sides: "BG.PVB" becomes "BGP.VB".
struct ActionCase {
    const char* name;
    std::string_view bottom;
    std::string_view after;
};

class ActionOnCursor : public PlayerTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(ActionOnCursor, SwapsTheCursorPair) {
    const ActionCase& c = GetParam();
    Play(kinds.Picture({"......", "......", c.bottom}));
    EnterKeyboardMode();
    ASSERT_EQ(Column(), 2);
    Tap(Engine::Key::Space);
    // Half a second, so the swap has finished before the cells are read.
    Ticks(30);
    for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(KindAt(x, 0), kinds.FromChar(c.after[static_cast<std::size_t>(x)])) << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, ActionOnCursor,
                         ::testing::Values(ActionCase{"TwoBlocks", "BGYPVB", "BGPYVB"},
                                           ActionCase{"EmptyRightCell", "BGY.VB", "BG.YVB"},
                                           ActionCase{"EmptyLeftCell", "BG.PVB", "BGP.VB"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Frames (from the first frame of holding) at which the cursor stepped, over `frames` frames.
std::vector<int> StepFrames(const std::function<int()>& position, int frames,
                            const std::function<void()>& tick) {
    // Positions are compared after each tick, so frame 0 means the cursor moved in the very first
    // tick. A jump of several cells within one tick still gives a single entry; a caller that
    // cares has to compare the total distance as well.
    std::vector<int> steps;
    int last = position();
    for (int f = 0; f < frames; ++f) {
        tick();
        if (position() != last) {
            steps.push_back(f);
            last = position();
        }
    }
    return steps;
}

// Each step lands within one frame of the rule: at once, after the first wait, then every
// interval.
void ExpectRepeats(const std::vector<int>& steps, float interval, std::size_t atLeast) {
    // Guards the access to steps[0] below. A fatal assertion in a helper leaves only the helper,
    // so code placed after a call to it would still run.
    ASSERT_GE(steps.size(), atLeast);
    EXPECT_EQ(steps[0], 0);
    for (std::size_t k = 1; k < steps.size(); ++k) {
        // Counted from the start of the hold and not from the previous step, so small delays
        // cannot add up unnoticed. With a 0.06 s interval, step 2 is due at 0.19 + 0.06 = 0.25 s,
        // which is frame 15, give or take one.
        const float expected =
            PlayerScript::KEYBOARD_REPEAT_COOLDOWN_FIRST + static_cast<float>(k - 1) * interval;
        EXPECT_NEAR(static_cast<float>(steps[k]) / 60.0f, expected, 1.0f / 60.0f + 1e-4f)
            << "step " << k;
    }
}

TEST_F(PlayerTest, HeldArrowRepeatsAfterTheFirstWaitEveryKeyboardInterval) {
    Play(WideBoard(kinds));
    EnterKeyboardMode();
    controller->SetCursorPosition(driver->Get(0, 0));
    Tick();
    devices.keyboard.Set(Engine::Key::RightArrow, true);
    const auto steps = StepFrames([this] { return Column(); }, 60, [this] { Tick(); });
    // 1 s: at once, at 0.19 s, then every 0.06 s.
    ExpectRepeats(steps, PlayerScript::KEYBOARD_REPEAT_COOLDOWN_NEXT, 14);
}

TEST_F(PlayerTest, KeysTappedWithinOneTickStepAndSwapOnce) {
    // Down and up between two ticks: only the tick's edges say the key was used.
    const auto tapWithinTick = [this](Engine::Key key) {
        // Leaves the key up when the tick runs, so code that looks only at the held state would
        // miss it. The ticks that follow would reveal a press that is handled twice or starts
        // repeating.
        devices.keyboard.Set(key, true);
        devices.keyboard.Set(key, false);
        Tick();
        Ticks(20);
    };
    Play(kinds.Picture({"......", "......", "BGYPVB"}));
    EnterKeyboardMode();
    ASSERT_EQ(Column(), 2);
    tapWithinTick(Engine::Key::RightArrow);
    EXPECT_EQ(Column(), 3);
    tapWithinTick(Engine::Key::LeftArrow);
    tapWithinTick(Engine::Key::LeftArrow);
    EXPECT_EQ(Column(), 1);
    // The cursor went from 2 to 3 and back to 1, so Space exchanges G in column 1 with Y in column
    // 2.
    tapWithinTick(Engine::Key::Space);
    EXPECT_EQ(KindAt(1, 0), kinds.FromChar('Y'));
    EXPECT_EQ(KindAt(2, 0), kinds.FromChar('G'));
}

TEST_F(PlayerTest, FullyPushedStickRepeatsEveryPadInterval) {
    Play(WideBoard(kinds));
    EnterPadMode();
    controller->SetCursorPosition(driver->Get(0, 0));
    Tick();
    devices.gamepads[0].SetAxis(Engine::PadAxis::LeftX, 1.0f);
    const auto steps = StepFrames([this] { return Column(); }, 60, [this] { Tick(); });
    // At 0.075 s per repeat a twelfth step is due at 0.94 s, so asking for 11 leaves one spare.
    // ExpectRepeats applies the keyboard's first wait here too, so the pad's first wait has to
    // stay about equal to it.
    ExpectRepeats(steps, PlayerScript::PAD_REPEAT_COOLDOWN_NEXT, 11);
}

struct StickCase {
    const char* name;
    Engine::PadAxis axis;
    float value;
    std::size_t expectedSteps;
};

class StickRepeat : public PlayerTest, public ::testing::WithParamInterface<StickCase> {};

// Sideways repeats need the stick pushed past 0.925; up and down repeat from 0.8 on.
TEST_P(StickRepeat, StepsOverOneSecond) {
    const StickCase& c = GetParam();
    Play(WideBoard(kinds));
    EnterPadMode();
    controller->SetCursorPosition(driver->Get(0, 0));
    Tick();
    devices.gamepads[0].SetAxis(c.axis, c.value);
    // Only the pushed axis is watched; movement along the other one would not be counted.
    const bool sideways = c.axis == Engine::PadAxis::LeftX;
    const auto steps = StepFrames([this, sideways] { return sideways ? Column() : Row(); }, 60,
                                  [this] { Tick(); });
    // An exact count works for the upward case because the top row ends it: 11 steps lead from row
    // 0 to row 11, although the timing alone would allow a twelfth.
    EXPECT_EQ(steps.size(), c.expectedSteps);
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, StickRepeat,
    ::testing::Values(StickCase{"SidewaysBelowRepeat", Engine::PadAxis::LeftX, 0.9f, 1},
                      StickCase{"SidewaysInDeadZone", Engine::PadAxis::LeftX, 0.5f, 0},
                      StickCase{"UpBelowThreshold", Engine::PadAxis::LeftY, 0.75f, 0},
                      // 11 rows above the bottom one: at once, 0.19 s, then every 0.075 s.
                      StickCase{"UpRepeatsWithoutFullPush", Engine::PadAxis::LeftY, 0.9f, 11}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, ReversingWithoutTheDeadZoneStepsAtOnceAndWaitsAgain) {
    Play(WideBoard(kinds));
    EnterPadMode();
    controller->SetCursorPosition(driver->Get(10, 0));
    Tick();
    devices.gamepads[0].SetAxis(Engine::PadAxis::LeftX, 1.0f);
    // Long enough to get well into the repeats, and to reach the right edge: four steps take the
    // cursor from column 10 to 14.
    Ticks(30);
    const int before = Column();
    devices.gamepads[0].SetAxis(Engine::PadAxis::LeftX, -1.0f);
    const auto steps = StepFrames([this] { return Column(); }, 20, [this] { Tick(); });
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps[0], 0) << "the reversal steps in its first frame";
    // The next step waits the first interval again: no burst of missed repeats.
    ASSERT_GE(steps.size(), 2u);
    EXPECT_NEAR(static_cast<float>(steps[1]) / 60.0f, PlayerScript::PAD_REPEAT_COOLDOWN_FIRST,
                1.0f / 60.0f + 1e-4f);
    // StepFrames records a frame once however far the cursor jumps, so this equality is what
    // proves that every recorded step moved exactly one cell.
    EXPECT_EQ(Column(), before - static_cast<int>(steps.size()));
}

// The offsets are in board cells. A quarter turn maps (x, y) to (-y, x): at 90 degrees Up (0, 1)
// becomes (-1, 0) and Right (1, 0) becomes (0, 1), while 360 behaves like 0.
struct AngleCase {
    float angle;
    Engine::Key key;
    int dx;
    int dy;
};

class GridAngle : public PlayerTest, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(GridAngle, TurnsTheDirectionIntoBoardTerms) {
    const AngleCase& c = GetParam();
    GridSettings s = kinds.Picture({"......", "......", "......", "......", "BGYPVB"});
    s.gridAngle = c.angle;
    Play(s);
    EnterKeyboardMode();
    // Cell (2, 2) has room for a step in all four directions, so the board's edges cannot hide a
    // wrong turn.
    controller->SetCursorPosition(driver->Get(2, 2));
    Tap(c.key);
    EXPECT_EQ(Column(), 2 + c.dx);
    EXPECT_EQ(Row(), 2 + c.dy);
}

INSTANTIATE_TEST_SUITE_P(Angles, GridAngle,
                         ::testing::Values(AngleCase{0, Engine::Key::UpArrow, 0, 1},
                                           AngleCase{90, Engine::Key::UpArrow, -1, 0},
                                           AngleCase{90, Engine::Key::RightArrow, 0, 1},
                                           AngleCase{180, Engine::Key::UpArrow, 0, -1},
                                           AngleCase{270, Engine::Key::UpArrow, 1, 0},
                                           AngleCase{360, Engine::Key::UpArrow, 0, 1}));

TEST_F(PlayerTest, SpeedUpLastsWhileTheKeyIsHeld) {
    GridSettings s = kinds.Picture({"......", "......", "......", "BGYPVB"});
    s.noScrolling = false;
    Play(s);
    EnterKeyboardMode();
    devices.keyboard.Set(Engine::Key::LeftControl, true);
    Ticks(10);
    EXPECT_TRUE(driver->IsSpeeding());
    ASSERT_FALSE(hud.speedLit.empty());
    EXPECT_TRUE(hud.speedLit.back());
    devices.keyboard.Set(Engine::Key::LeftControl, false);
    Tick();
    EXPECT_FALSE(driver->IsSpeeding());
    // Only the last recorded value is checked, so the HUD may be told the same state more than
    // once.
    EXPECT_FALSE(hud.speedLit.back());
}

TEST_F(PlayerTest, PauseOpensThePanelOnlyWhileTheMatchRuns) {
    Play(kinds.Picture({"......", "......", "BGYPVB"}));
    EnterKeyboardMode();
    Tap(Engine::Key::Escape);
    EXPECT_EQ(hud.pauses, 1);
    // The recording HUD only counts Pause calls and never marks the match as paused itself, so the
    // test has to set this by hand.
    hud.matchPaused = true;
    Tap(Engine::Key::Escape);
    EXPECT_EQ(hud.pauses, 1);

    // After the board is lost Pause still opens the panel, and nothing else happens.
    hud.matchPaused = false;
    controller->player.gameOver = true;
    Tap(Engine::Key::Escape);
    EXPECT_EQ(hud.pauses, 2);
    EXPECT_TRUE(controller->cursors.empty());
    Tap(Engine::Key::Space);
    EXPECT_EQ(driver->Moves(), 0);
}

TEST_F(PlayerTest, PausedBoardIgnoresCommands) {
    Play(kinds.Picture({"......", "......", "BGYPVB"}));
    EnterKeyboardMode();
    // This pauses the board's driver, not the HUD's match state. The single move expected at the
    // end also shows that the Space pressed during the pause was dropped and not kept for later.
    driver->SetPause(true);
    Tap(Engine::Key::RightArrow);
    Tap(Engine::Key::Space);
    EXPECT_EQ(Column(), 2);
    driver->SetPause(false);
    Tap(Engine::Key::Space);
    EXPECT_EQ(driver->Moves(), 1);
}

TEST_F(PlayerTest, LockedControllerDropsItsCursorAndComesBackOnUnlock) {
    Play(kinds.Picture({"......", "......", "BGYPVB"}));
    EnterKeyboardMode();
    Tick();
    ASSERT_FALSE(controller->cursors.empty());
    controller->SetLocked(true);
    Tap(Engine::Key::Space);
    EXPECT_TRUE(controller->cursors.empty());
    EXPECT_EQ(driver->Moves(), 0);
    controller->SetLocked(false);
    // One tick without any input is enough to bring the cursor back, so unlocking needs no new key
    // press.
    Tick();
    EXPECT_TRUE(controller->cursors.contains(PlayerScript::FAKE_ID));
}

class RumbleSetting : public PlayerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RumbleSetting, ActionVibratesThePadOnlyWhenAllowed) {
    const bool allowed = GetParam();
    settings.SetAllowRumble(allowed);
    Play(kinds.Picture({"......", "......", "BGYPVB"}));
    EnterPadMode();
    devices.gamepads[0].buttons.Set(Engine::PadButton::A, true);
    // Ticks the app directly, because the fixture's Tick would also call NextTick on the devices
    // before the rumble could be read. That call is made by hand further down.
    app.Tick();
    EXPECT_EQ(driver->Moves(), 1);
    EXPECT_EQ(devices.gamepads[0].rumble.has_value(), allowed);
    if (allowed) {
        // Already one frame into its linear fade.
        EXPECT_NEAR(devices.gamepads[0].rumble->low, 0.25f * (1.0f - (1.0f / 60) / 0.1f), 1e-4f);
    }
    // The fade is tracked either way.
    const Rumbler& rumbler = *controller->GetRumbler();
    EXPECT_FLOAT_EQ(rumbler.maxDuration, 0.1f);
    EXPECT_LT(rumbler.duration, 0.1f);
    devices.gamepads[0].rumble.reset();
    devices.NextTick();
    devices.gamepads[0].buttons.Set(Engine::PadButton::A, false);
    // Ten frames are about 0.167 s, longer than the 0.1 s fade, so the duration must have run out
    // and the force returned to zero.
    Ticks(10);
    EXPECT_LE(rumbler.duration, 0.0f);
    EXPECT_FLOAT_EQ(rumbler.force.x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(OnOff, RumbleSetting, ::testing::Bool());

}  // namespace
}  // namespace Kel
