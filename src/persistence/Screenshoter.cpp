// Taking, naming and sharing pictures.
#include "persistence/Screenshoter.h"

#include <ctime>
#include <system_error>

#include "engine/App.h"
#include "engine/Desktop.h"
#include "engine/render/FrameCapture.h"
#include "players/UIControls.h"
#include "support/Log.h"

namespace Kel {

namespace {
// Names a picture by local time, asks the frame capture to write the next frame there, and logs
// the outcome in a callback. The button in Update and Share both go through TakeScreenshot; Share
// adds a step that opens the folder once the picture is written.
constexpr const char* LOG_CONTEXT = "Screenshot";

void ShowFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // A failure is only logged, and the folder is still passed to the file browser.
    if (error) {
        Log::Warning("Screenshot - cannot create " + folder.string() + ": " + error.message(),
                     LOG_CONTEXT);
    }
    if (Engine::Desktop* desktop = Engine::App::Service<Engine::Desktop>()) {
        desktop->ShowFolder(folder);
    } else {
        Log::Warning("Screenshot - no file browser in this run", LOG_CONTEXT);
    }
}
}  // namespace

std::string Screenshoter::BaseName(std::int64_t unixMillis) {
    // Milliseconds are dropped, so pictures within one second share a base name and NextPath has
    // to tell them apart.
    const std::time_t seconds = static_cast<std::time_t>(unixMillis / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    std::strftime(text, sizeof text, "Tavrik %Y-%m-%d %H-%M-%S", &local);
    return text;
}

std::filesystem::path Screenshoter::NextPath() {
    const std::string base = BaseName(services_.clock ? services_.clock() : 0);
    for (int n = 1;; ++n) {
        const std::filesystem::path path =
            services_.folder / (base + (n > 1 ? " (" + std::to_string(n) + ")" : "") + ".png");
        std::error_code error;
        // The set covers pictures requested but not yet on disk, which exists() cannot see. The
        // first name has no number and the next ends in " (2)". If the check itself fails,
        // exists() gives false and the name is taken, so the loop ends.
        if (!requested_.contains(path) && !std::filesystem::exists(path, error)) {
            requested_.insert(path);
            return path;
        }
    }
}

bool Screenshoter::TakeScreenshot(Saved saved) {
    Engine::FrameCapture* capture = Engine::App::Service<Engine::FrameCapture>();
    if (capture == nullptr) {
        Log::Warning("Screenshot - nothing is drawn in this run", LOG_CONTEXT);
        return false;
    }
    std::filesystem::path path = NextPath();
    // The write may end after this object: the callback holds copies only.
    capture->SaveNextFrame(path, [path, saved = std::move(saved)](const Engine::WriteResult& w) {
        if (!w.success) {
            Log::Error("Screenshot - not saved: " + w.error, LOG_CONTEXT);
            return;
        }
        Log::Info("Screenshot saved at " + path.string(), LOG_CONTEXT);
        if (saved) {
            saved(path);
        }
    });
    return true;
}

void Screenshoter::Share() {
    // Without a frame capture the folder opens at once. If the write fails later, `saved` is not
    // called and no folder opens.
    if (!TakeScreenshot(
            [folder = services_.folder](const std::filesystem::path&) { ShowFolder(folder); })) {
        ShowFolder(services_.folder);
    }
}

void Screenshoter::Update() {
    if (UIControls::MenuActions().Screenshot.WasReleased()) {
        TakeScreenshot();
    }
}

}  // namespace Kel
