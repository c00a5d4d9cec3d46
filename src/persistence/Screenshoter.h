// Pictures of the match. The screenshot action (F12 or Print Screen, on its release) saves what
// the window shows as a PNG in the pictures folder, named by the date and time; sharing saves one
// and shows its folder in the desktop's file browser. Nothing is sent anywhere. The file is
// written away from the main thread (see Engine::FrameCapture); a run that draws nothing takes
// no pictures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "engine/Behaviour.h"
#include "engine/StaticInstance.h"

namespace Kel {

class Screenshoter : public Engine::Behaviour, public Engine::StaticInstance<Screenshoter> {
public:
    struct Services {
        // Where pictures go; made when the first one is written.
        std::filesystem::path folder;
        // Milliseconds since 1970, UTC: when a picture is taken, for its name.
        std::function<std::int64_t()> clock;
    };
    using Saved = std::function<void(const std::filesystem::path& png)>;

    explicit Screenshoter(Services services) : services_(std::move(services)) {}

    // Saves the next frame drawn; `saved` hears the file once it is written (and a failure is
    // logged). False when this run draws no frames.
    bool TakeScreenshot(Saved saved = {});
    // Saves a picture of the screen, then shows the folder that holds it in the file browser
    // (the Engine::Desktop service); without a picture to take, shows the folder at once.
    void Share();

    const std::filesystem::path& Folder() const { return services_.folder; }

    // "Tavrik 2026-12-25 19-30-05" in the machine's time zone, for a time given as milliseconds
    // since 1970.
    static std::string BaseName(std::int64_t unixMillis);

protected:
    void Update() override;

private:
    // A name no picture of this run or file of the folder has: the base name, then " (2)", ...
    std::filesystem::path NextPath();

    Services services_;
    std::set<std::filesystem::path> requested_;
};

}  // namespace Kel
