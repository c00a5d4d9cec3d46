// The windowed back end: an SDL window drawing the loaded scenes and the interface canvases, the
// keyboard, mouse, touches and game controllers (or an input tape standing in for them), and the
// sound card. It owns one tick's work with the OS: events in at step 1, the picture out at step 6.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Backend.h"
#include "engine/input/InputState.h"
#include "engine/input/InputTapeReader.h"
#include "engine/input/InputTapeWriter.h"
#include "engine/input/Key.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/FrameTimeOverlay.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/VideoOutput.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlVideo.h"
#include "engine/ui/EventSystem.h"

namespace Kel::Engine {

struct SdlBackendSettings {
    std::string title = "Tavrik";
    // Window size, full screen and vertical sync.
    WindowMode window;
    // Empty: the system's fonts.
    std::string regularFontPath;
    std::string boldFontPath;
    // A tape to play instead of the devices (empty: none). The devices take over once it ends.
    std::filesystem::path playTape;
    // Ask to quit once every tick of the tape has been played.
    bool quitAtTapeEnd = false;
    // Where to save the device state of every tick (empty: not recorded).
    std::filesystem::path recordTape;
    // When there is no display, draw into memory through SDL's dummy video driver (screenshots
    // and tests without a display). Off, the back end reports it as an error. A driver named by
    // SDL_VIDEODRIVER is used as named.
    bool allowDummyDrivers = false;
    // The frame-time overlay is shown from the start; FRAME_TIMES_KEY shows and hides it.
    bool showFrameTimes = false;
};

class SdlBackend final : public Backend, public FrameCapture {
public:
    using ScreenshotDone = std::function<void(bool saved)>;

    static constexpr Key FRAME_TIMES_KEY = Key::F3;

    explicit SdlBackend(const SdlBackendSettings& settings = {});
    // Saves the recorded tape if ticks were recorded since the last save.
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Empty when the back end started as asked; else why not (no window, a refused tape). A
    // refused tape leaves the devices in charge.
    const std::string& Error() const { return error_; }

    // Step 1: carries out the rumble the game asked for during the tick before, turns the pending
    // events into device state (or takes the tape's next tick), records it when asked, publishes
    // it through Input::Current(), moves the mixer on, and lets the interface answer it.
    void PollInput() override;
    // Step 6: the scenes, then the canvases and the frame-time overlay over them; then the
    // screenshots asked for.
    void Render(const App& app) override;
    void Present() override;
    bool QuitRequested() const override { return quitRequested_; }
    // SDL's performance counter: the one reading of the wall clock, for pacing the windowed loop.
    double NowSeconds() override;
    void Sleep(double seconds) override;

    // Saves the next rendered frame as a PNG, before it is presented; `done` hears whether it
    // was written.
    void RequestScreenshot(std::filesystem::path path, ScreenshotDone done = {});

    // Reads the next rendered frame and writes it on a worker thread; `done` runs at the input
    // step of the first tick after the file is written. Writes still running when the back end
    // goes are finished first, without their `done`.
    void SaveNextFrame(std::filesystem::path png, Done done) override;

    // Saves the tape recorded so far; fails when nothing is being recorded.
    InputTapeResult SaveRecording();

    SdlVideo& Video() { return *video_; }
    SdlAudio& Audio() { return audio_; }
    SceneRenderer& Renderer() { return renderer_; }
    EventSystem& Events() { return events_; }
    FrameTimeOverlay& FrameStats() { return frameTimes_; }
    // The devices' own state this tick, even while a tape plays.
    const InputState& DeviceState() const { return input_.State(); }
    // The picture goes to memory only (SDL's dummy or off-screen driver): nobody sees it.
    bool DrawsOffScreen() const { return offScreen_; }
    bool IsPlayingTape() const { return tape_.has_value() && !tape_->AtEnd(); }

private:
    struct Screenshot {
        std::filesystem::path path;
        ScreenshotDone done;
    };
    struct FrameSave {
        std::filesystem::path path;
        Done done;
    };
    struct PendingWrite {
        std::future<WriteResult> written;
        Done done;
    };

    std::unique_ptr<SdlVideo> OpenVideo(const SdlBackendSettings& settings);
    void LoadTape(const std::filesystem::path& path);
    void HandleEvent(const SDL_Event& event);
    // The state this tick publishes: the tape's while it lasts, else the devices'.
    const InputState& TickState();
    void WriteScreenshots();
    // The writes of SaveNextFrame that have finished hear their result.
    void FinishFrameSaves();

    std::string error_;
    bool offScreen_ = false;
    // Declared before everything that draws through it, so it goes last.
    std::unique_ptr<SdlVideo> video_;
    SceneRenderer renderer_;
    SdlInput input_;
    SdlAudio audio_;
    EventSystem events_;

    std::optional<InputTapeReader> tape_;
    InputState tapeState_;
    bool quitAtTapeEnd_;
    std::optional<InputTapeWriter> recorder_;
    std::filesystem::path recordPath_;
    std::uint32_t savedTicks_ = 0;

    FrameTimeOverlay frameTimes_;
    std::optional<double> lastFrameAt_;
    int ticksSinceFrame_ = 0;

    std::vector<Screenshot> screenshots_;
    std::vector<FrameSave> frameSaves_;
    std::vector<PendingWrite> pendingWrites_;
    bool quitRequested_ = false;
};

}  // namespace Kel::Engine
