// One tick's traffic with SDL: events, tapes, the mixer's tick, drawing and screenshots.
#include "engine/sdl/SdlBackend.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/sdl/PngWriter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "support/Log.h"

namespace Kel::Engine {
namespace {

constexpr const char* LOG_CONTEXT = "SdlBackend";
constexpr const char* DUMMY_DRIVER = "dummy";

// SDL's drivers that draw into memory; SDL falls back on them by itself when there is no display.
bool DriverIsOffScreen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr &&
           (std::strcmp(driver, DUMMY_DRIVER) == 0 || std::strcmp(driver, "offscreen") == 0);
}

// SDL_VIDEODRIVER (or the hint) named the driver.
bool DriverNamedByUser() {
    return SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
}

}  // namespace

SdlBackend::SdlBackend(const SdlBackendSettings& settings)
    : video_(OpenVideo(settings)),
      renderer_(*video_),
      quitAtTapeEnd_(settings.quitAtTapeEnd),
      recordPath_(settings.recordTape) {
    // The scenes' cameras know nothing of interfaces: the canvases are drawn over them.
    renderer_.SetOverlay([this](VideoOutput& video, GeometryBatch& batch, TextCache& text) {
        const std::vector<Canvas*> canvases = Canvas::ActiveCanvases();
        CanvasRenderer::Draw(canvases, video, batch, text);
        frameTimes_.Draw(video, batch, text);
    });
    frameTimes_.visible = settings.showFrameTimes;
    if (!settings.playTape.empty()) {
        LoadTape(settings.playTape);
    }
    if (!recordPath_.empty()) {
        recorder_.emplace();
    }
    Input::Reset();
}

SdlBackend::~SdlBackend() {
    if (recorder_ && recorder_->TickCount() != savedTicks_) {
        SaveRecording();
    }
}

std::unique_ptr<SdlVideo> SdlBackend::OpenVideo(const SdlBackendSettings& settings) {
    const SdlVideoSettings videoSettings{settings.title, settings.window, settings.regularFontPath,
                                         settings.boldFontPath};
    auto video = std::make_unique<SdlVideo>(videoSettings);
    // An off-screen window nobody asked for means there is no display.
    const bool offScreen = video->IsOpen() && DriverIsOffScreen() && !DriverNamedByUser();
    if (video->IsOpen() && !offScreen) {
        offScreen_ = DriverIsOffScreen();
        return video;
    }
    if (!settings.allowDummyDrivers) {
        error_ = offScreen ? "no display to open a window on" : "no window could be opened";
        return video;
    }
    video.reset();
    Log::Warning("VIDEO - no display: drawing off screen with SDL's dummy driver", LOG_CONTEXT);
    // Above the SDL_VIDEODRIVER variable, which may name the driver that just failed.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, DUMMY_DRIVER, SDL_HINT_OVERRIDE);
    video = std::make_unique<SdlVideo>(videoSettings);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // read only when video starts: the next one looks again
    offScreen_ = true;
    if (!video->IsOpen()) {
        error_ = "no window could be opened, not even off screen";
    }
    return video;
}

void SdlBackend::LoadTape(const std::filesystem::path& path) {
    InputTapeReader reader;
    const InputTapeResult loaded = reader.Load(path);
    if (!loaded.success) {
        const std::string message = "tape not played: " + loaded.error;
        Log::Error("INPUT - " + message + "; the devices are used instead", LOG_CONTEXT);
        if (error_.empty()) {
            error_ = message;
        }
        return;
    }
    Log::Info(
        "INPUT - playing " + std::to_string(reader.TickCount()) + " ticks from " + path.string(),
        LOG_CONTEXT);
    // An empty tape is over before it starts.
    quitRequested_ = quitAtTapeEnd_ && reader.AtEnd();
    tape_ = std::move(reader);
}

void SdlBackend::PollInput() {
    Input::TakeRumble(input_.State());
    FinishFrameSaves();
    input_.BeginTick();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        HandleEvent(event);
    }
    ++ticksSinceFrame_;
    if (input_.State().keyboard.WasPressed(FRAME_TIMES_KEY)) {
        frameTimes_.visible = !frameTimes_.visible;
    }
    const InputState& state = TickState();
    if (recorder_) {
        recorder_->Record(state);
    }
    Input::Publish(state);
    // On the main thread once per tick, rendered or not; the device's thread does the mixing.
    audio_.AdvanceTick();
    events_.Process(Input::Current(), Screen::Size());
}

void SdlBackend::HandleEvent(const SDL_Event& event) {
    // Devices keep hearing their events while a tape plays, so controllers plugged in meanwhile
    // are open and known when the devices take over.
    if (input_.HandleEvent(event)) {
        return;
    }
    if (event.type == SDL_QUIT) {
        quitRequested_ = true;
    } else if (event.type == SDL_WINDOWEVENT &&
               event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // The interface lays itself out for the new size in this very tick, not the next frame.
        Screen::SetSize(video_->OutputSize());
    }
}

const InputState& SdlBackend::TickState() {
    if (!tape_) {
        return input_.State();
    }
    if (tape_->Next(tapeState_)) {
        if (quitAtTapeEnd_ && tape_->AtEnd()) {
            quitRequested_ = true;  // after this, its last tick
        }
        return tapeState_;
    }
    tape_.reset();
    Log::Info("INPUT - the tape has ended; the devices take over", LOG_CONTEXT);
    return input_.State();
}

void SdlBackend::Render(const App& app) {
    const double now = NowSeconds();
    if (lastFrameAt_) {
        frameTimes_.AddFrame(now - *lastFrameAt_, ticksSinceFrame_);
    }
    lastFrameAt_ = now;
    ticksSinceFrame_ = 0;
    renderer_.Render(app);
    if (!screenshots_.empty() || !frameSaves_.empty()) {
        WriteScreenshots();
    }
}

void SdlBackend::WriteScreenshots() {
    const Image frame = video_->ReadPixels();
    for (FrameSave& save : std::exchange(frameSaves_, {})) {
        auto write = [frame, path = std::move(save.path)] {
            std::error_code error;
            std::filesystem::create_directories(path.parent_path(), error);
            if (error) {
                return WriteResult{
                    false, "cannot create " + path.parent_path().string() + ": " + error.message()};
            }
            const std::string bytes = EncodePng(frame);
            if (bytes.empty()) {
                return WriteResult{false, "the frame could not be encoded: " + path.string()};
            }
            return DurableFile::Write(path, bytes);
        };
        pendingWrites_.push_back(
            {std::async(std::launch::async, std::move(write)), std::move(save.done)});
    }
    for (Screenshot& shot : std::exchange(screenshots_, {})) {
        const bool saved = WritePng(frame, shot.path);
        if (saved) {
            Log::Info("Screenshot saved at " + shot.path.string(), LOG_CONTEXT);
        }
        if (shot.done) {
            shot.done(saved);
        }
    }
}

void SdlBackend::Present() {
    video_->Present();
}

double SdlBackend::NowSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlBackend::Sleep(double seconds) {
    if (seconds > 0.0) {
        SDL_Delay(static_cast<Uint32>(std::floor(seconds * 1000.0)));
    }
}

void SdlBackend::RequestScreenshot(std::filesystem::path path, ScreenshotDone done) {
    screenshots_.push_back({std::move(path), std::move(done)});
}

void SdlBackend::SaveNextFrame(std::filesystem::path png, Done done) {
    frameSaves_.push_back({std::move(png), std::move(done)});
}

void SdlBackend::FinishFrameSaves() {
    std::vector<PendingWrite> finished;
    for (auto it = pendingWrites_.begin(); it != pendingWrites_.end();) {
        if (it->written.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            finished.push_back(std::move(*it));
            it = pendingWrites_.erase(it);
        } else {
            ++it;
        }
    }
    // A callback may ask for another picture: the list is left alone while they run.
    for (PendingWrite& write : finished) {
        const WriteResult result = write.written.get();
        if (write.done) {
            write.done(result);
        }
    }
}

InputTapeResult SdlBackend::SaveRecording() {
    if (!recorder_) {
        return {false, "no tape is being recorded"};
    }
    const InputTapeResult saved = recorder_->Save(recordPath_);
    if (saved.success) {
        savedTicks_ = recorder_->TickCount();
        Log::Info(
            "INPUT - " + std::to_string(savedTicks_) + " ticks recorded to " + recordPath_.string(),
            LOG_CONTEXT);
    } else {
        Log::Error("INPUT - " + saved.error, LOG_CONTEXT);
    }
    return saved;
}

}  // namespace Kel::Engine
