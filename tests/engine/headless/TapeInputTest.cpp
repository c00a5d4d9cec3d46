/*
 * Records input states to a tape and checks that playing it back gives the same states on the same
 * ticks. A scripted session is run once through a TapeInput without a tape, and a copy of each
 * tick's state is kept. Those copies go through the writer and the reader into a second TapeInput,
 * which is stepped alongside them. The other test steps past the tape's end, where input that was
 * held must stay held without being pressed anew.
 */
#include "engine/headless/TapeInput.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/InputTapeWriter.h"
#include "engine/input/TouchTracker.h"

namespace Kel::Engine {
namespace {

// Plays a short scripted session through program-driven input and keeps every tick's state:
// keys tapped and held, a click inside one tick, a drag, a controller plugged in and used.
std::vector<InputState> ScriptedSession() {
    TapeInput input;
    TouchTracker touches;
    std::vector<InputState> ticks;
    std::int32_t finger = 0;
    for (std::int64_t tick = 1; tick <= 40; ++tick) {
        // The tick has to begin before the script changes anything, so that the copy pushed at the
        // end holds this tick's edges and not those of the last one.
        input.BeginTick();
        InputState& s = input.State();
        if (tick == 2) {
            s.keyboard.Set(Key::RightArrow, true);
        }
        if (tick == 14) {
            s.keyboard.Set(Key::RightArrow, false);
            // Space goes down and up within tick 14, the same tick that releases the arrow, so one
            // tick carries a tap and a release together.
            s.keyboard.Set(Key::Space, true);
            s.keyboard.Set(Key::Space, false);
        }
        if (tick == 5) {
            s.mouse.position = {100, 120};
            s.mouse.buttons.Set(MouseButton::Left, true);
            s.mouse.buttons.Set(MouseButton::Left, false);
        }
        if (tick == 8) {
            finger = *touches.Begin(s, {200, 300}, TouchType::Direct, tick);
        }
        if (tick > 8 && tick < 20) {
            // The finger moves 5 units a tick, from x = 205 at tick 9 to 255 at tick 19, and is
            // lifted at 260.
            touches.Move(s, finger, {200.0f + 5.0f * float(tick - 8), 300});
        }
        if (tick == 20) {
            touches.End(s, finger, {260, 300}, tick);
        }
        if (tick == 22) {
            s.gamepads[1].connected = true;
            s.gamepads[1].id = 3;
            s.gamepads[1].name = "Pro Controller";
            s.gamepads[1].style = PadStyle::Nintendo;
        }
        if (tick >= 24 && tick < 30) {
            // The stick goes from 0 at tick 24 to 1 at tick 29, while the shoulder button is down
            // on the even ticks and up on the odd ones.
            s.gamepads[1].SetAxis(PadAxis::LeftX, 0.2f * float(tick - 24));
            s.gamepads[1].buttons.Set(PadButton::RightShoulder, tick % 2 == 0);
            s.gamepads[1].Rumble(0.05f, 0.05f, 0.05f);
        }
        if (tick == 35) {
            s.gamepads[1] = Gamepad{};
        }
        ticks.push_back(s);
    }
    return ticks;
}

TEST(TapeInput, AReplayedTapeGivesTheRecordedStatesTickForTick) {
    const std::vector<InputState> live = ScriptedSession();
    InputTapeWriter writer;
    for (const InputState& s : live) {
        writer.Record(s);
    }
    InputTapeReader reader;
    ASSERT_TRUE(reader.Open(writer.Bytes()).success);

    TapeInput replay(std::move(reader));
    for (std::size_t i = 0; i < live.size(); ++i) {
        replay.BeginTick();
        // A copy, because the expected state differs from the live one in its rumble request,
        // which a replay does not bring back.
        InputState expected = live[i];
        for (Gamepad& pad : expected.gamepads) {
            pad.rumble.reset();  // output of the live run, not input
        }
        ASSERT_EQ(replay.State(), expected) << "tick " << i + 1;
    }
    EXPECT_TRUE(replay.TapeFinished());
}

TEST(TapeInput, AfterTheTapeEndsTheLastStateCarriesOnWithoutItsEdges) {
    InputState held;
    held.keyboard.Set(Key::LeftControl, true);
    InputTapeWriter writer;
    // The tape is a single tick long, so the first BeginTick below plays all of it and the second
    // already runs past its end.
    writer.Record(held);
    InputTapeReader reader;
    ASSERT_TRUE(reader.Open(writer.Bytes()).success);

    TapeInput input(std::move(reader));
    input.BeginTick();
    EXPECT_TRUE(input.State().keyboard.WasPressed(Key::LeftControl));
    input.BeginTick();
    EXPECT_TRUE(input.TapeFinished());
    EXPECT_TRUE(input.State().keyboard.IsDown(Key::LeftControl));
    EXPECT_FALSE(input.State().keyboard.WasPressed(Key::LeftControl));
}

}  // namespace
}  // namespace Kel::Engine
