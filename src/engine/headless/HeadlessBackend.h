// The back end of a run without a window (simulations, scenarios, replays, tests): input from a
// tape or from the program, video that draws nothing, and silent audio whose voices still move on
// by one tick of frames per tick. Its clock moves exactly one tick per reading, so the windowed
// loop runs it tick by tick, as fast as the machine allows.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "engine/Backend.h"
#include "engine/headless/HeadlessAudio.h"
#include "engine/headless/HeadlessVideo.h"
#include "engine/headless/TapeInput.h"
#include "engine/input/InputTapeReader.h"
#include "engine/input/InputTapeWriter.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"

namespace Kel::Engine {

struct HeadlessBackendSettings {
    // What Screen::Size() answers, for cameras and the interface's layout.
    PixelSize screen = Screen::DEFAULT_SIZE;
    int sampleRate = HeadlessAudio::DEFAULT_SAMPLE_RATE;
    // A tape already opened, played one tick per tick (none: the program drives the input).
    std::optional<InputTapeReader> tape;
    // Ask to quit once every tick of the tape has been played.
    bool quitAtTapeEnd = false;
    // Keep the state of every tick as a tape (Recording()).
    bool record = false;
};

class HeadlessBackend final : public Backend {
public:
    // Called at step 1 of every tick with the tick's state (the tape's tick, or the one before
    // carried over without its edges), for the program to change.
    using InputScript = std::function<void(InputState& state)>;

    explicit HeadlessBackend(HeadlessBackendSettings settings = {});

    void SetInputScript(InputScript script) { script_ = std::move(script); }

    // Step 1: the tick's state from the tape, then the script; recorded when asked, published
    // through Input::Current(); the mixer moves one tick on, and the interface answers the state.
    void PollInput() override;
    // Nothing is drawn.
    void Render(const App&) override {}
    void Present() override {}
    bool QuitRequested() const override { return quitAtTapeEnd_ && input_.TapeFinished(); }
    double NowSeconds() override { return now_ += TICK_SECONDS; }
    void Sleep(double) override {}

    HeadlessVideo& Video() { return video_; }
    HeadlessAudio& Audio() { return audio_; }
    EventSystem& Events() { return events_; }
    bool TapeFinished() const { return input_.TapeFinished(); }
    // Null unless recording was asked for.
    const InputTapeWriter* Recording() const { return recorder_ ? &*recorder_ : nullptr; }

private:
    HeadlessVideo video_;
    HeadlessAudio audio_;
    TapeInput input_;
    EventSystem events_;
    InputScript script_;
    bool quitAtTapeEnd_;
    std::optional<InputTapeWriter> recorder_;
    double now_ = 0.0;
};

}  // namespace Kel::Engine
