// A run without a window through a real App: a recorded session replays tick for tick, and
// voices keep sound's timing without a sound card.
#include "engine/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/App.h"
#include "engine/EveryTick.h"
#include "engine/audio/AudioTestUtil.h"
#include "engine/input/Input.h"
#include "engine/input/TouchTracker.h"

namespace Kel::Engine {
namespace {

// Has to stay above 33, the last tick at which ScriptedSession changes anything, or the unplugged
// controller would go untested.
constexpr int SESSION_TICKS = 40;

// The state every behaviour saw, one entry per tick.
std::vector<InputState> SeenStates(App& app) {
    std::vector<InputState> seen;
    // The behaviour writes to a local vector by reference, so the ticks it logs have to run inside
    // this function.
    app.Scenes().PersistentScene().Root().CreateChild("Log").AddBehaviour<EveryTick>(
        [&seen](std::int64_t) { seen.push_back(Input::Current()); });
    app.RunTicks(SESSION_TICKS);
    return seen;
}

// A session as a test scenario drives it: a key held, a click inside one tick, a drag, a
// controller plugged in, used and pulled out.
class ScriptedSession {
public:
    void operator()(InputState& s) {
        // Ticks count from 1, so the state of tick 5 ends up at index 4 of the log.
        const std::int64_t tick = Time::Current().frameCount;
        if (tick == 2) {
            s.keyboard.Set(Key::LeftArrow, true);
        } else if (tick == 12) {
            s.keyboard.Set(Key::LeftArrow, false);
        }
        if (tick == 5) {
            s.mouse.position = {640, 360};
            // Pressed and released within the tick, the button ends up as it began. Only its edges
            // show the click, so the tape has to carry edges and not just what is held.
            s.mouse.buttons.Set(MouseButton::Left, true);
            s.mouse.buttons.Set(MouseButton::Left, false);
            s.mouse.wheel = {0, -1};
        }
        if (tick == 8) {
            // The id returned here is needed by Move and End in later ticks, which is why the
            // script is an object with state and not a plain function.
            finger_ = *touches_.Begin(s, {100, 900}, TouchType::Direct, tick);
        } else if (tick > 8 && tick < 16) {
            // Moves from x = 110 at tick 9 to 170 at tick 15. The touch then ends at 180.
            touches_.Move(s, finger_, {100.0f + 10.0f * static_cast<float>(tick - 8), 900});
        } else if (tick == 16) {
            touches_.End(s, finger_, {180, 900}, tick);
        }
        Gamepad& pad = s.gamepads[2];
        if (tick == 20) {
            pad.connected = true;
            pad.id = 7;
            pad.name = "Wireless Controller";
            pad.style = PadStyle::PlayStation;
        } else if (tick > 20 && tick < 30) {
            // The axis goes from -0.1 at tick 21 to -0.9 at tick 29 and then rests there until the
            // controller is pulled out. The button is down at ticks 21, 24 and 27.
            pad.SetAxis(PadAxis::LeftY, -0.1f * static_cast<float>(tick - 20));
            pad.buttons.Set(PadButton::A, tick % 3 == 0);
        } else if (tick == 33) {
            // A fresh Gamepad clears the id, name, style and resting axis along with the
            // connection.
            pad = Gamepad{};
        }
    }

private:
    TouchTracker touches_;
    std::int32_t finger_ = 0;
};

TEST(HeadlessBackend, ARecordedSessionReplaysTheSameStatesTickForTick) {
    std::vector<InputState> live;
    std::vector<std::uint8_t> tape;
    {
        // The recording run gets its own block, so its App and backend are gone before the
        // replaying pair is built. Only the logged states and the tape's bytes outlive it.
        HeadlessBackendSettings recording;
        recording.record = true;
        HeadlessBackend backend(std::move(recording));
        backend.SetInputScript(ScriptedSession());
        App app(backend);
        live = SeenStates(app);
        tape = backend.Recording()->Bytes();
    }
    ASSERT_EQ(live.size(), static_cast<std::size_t>(SESSION_TICKS));
    // Two empty sessions would also compare equal. These checks make sure that the click of tick 5
    // and the controller were really seen live.
    ASSERT_TRUE(live[4].mouse.buttons.WasPressed(MouseButton::Left));
    ASSERT_TRUE(live[25].gamepads[2].connected);

    InputTapeReader reader;
    ASSERT_TRUE(reader.Open(tape).success);
    HeadlessBackendSettings replay;
    replay.tape = std::move(reader);
    // RunWindowed is given no number of ticks, so the end of the tape is what makes it return.
    replay.quitAtTapeEnd = true;
    HeadlessBackend backend(std::move(replay));
    App app(backend);
    std::vector<InputState> replayed;
    app.Scenes().PersistentScene().Root().CreateChild("Log").AddBehaviour<EveryTick>(
        [&replayed](std::int64_t) { replayed.push_back(Input::Current()); });
    // The windowed loop over this clock runs one tick per pass, and stops with the tape.
    app.RunWindowed();
    // The sizes must match before the loop, which indexes both logs with the same i.
    ASSERT_EQ(replayed.size(), live.size());
    for (std::size_t i = 0; i < live.size(); ++i) {
        ASSERT_EQ(replayed[i], live[i]) << "tick " << i + 1;
    }
    EXPECT_TRUE(backend.TapeFinished());
}

TEST(HeadlessBackend, AVoiceStartedByABehaviourEndsAfterExactlyItsLengthInTicks) {
    constexpr std::int64_t START_TICK = 5;
    for (const int lengthTicks : {1, 30, 90}) {
        HeadlessBackend backend;
        App app(backend);
        Mixer& mixer = backend.Audio().GetMixer();
        const int framesPerTick = mixer.SampleRate() / TICKS_PER_SECOND;
        Voice voice = mixer.CreateVoice(AudioGroup::Effects);
        std::int64_t lastPlayingTick = 0;
        app.Scenes().PersistentScene().Root().CreateChild("Player").AddBehaviour<EveryTick>(
            [&](std::int64_t tick) {
                if (tick == START_TICK) {
                    // The length is a whole number of ticks' frames, so the voice should end on a
                    // tick boundary and not partway through a tick.
                    voice.SetClip(
                        AudioTest::Constant(lengthTicks * framesPerTick, 0.5f, mixer.SampleRate()));
                    voice.Play();
                }
                // Read after Play in the same tick, so the starting tick counts as playing. A clip
                // of 30 ticks is then heard from tick 5 to tick 34, and 34 - 5 + 1 = 30.
                if (voice.isPlaying()) {
                    lastPlayingTick = tick;
                }
            });
        // The ten extra ticks give a voice that plays too long room to show it.
        app.RunTicks(START_TICK + lengthTicks + 10);
        EXPECT_EQ(lastPlayingTick - START_TICK + 1, lengthTicks) << lengthTicks << " ticks";
    }
}

}  // namespace
}  // namespace Kel::Engine
