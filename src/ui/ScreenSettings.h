// The window's settings the settings panel changes (resolution, full screen, vertical sync), as
// the app's window provides them in the running game's services. They are kept in the settings
// store, not in the save: they belong to this machine's screen. Without the service (headless
// runs) the panel hides them.
#pragma once

#include <optional>
#include <vector>

#include "engine/KeyValueStore.h"
#include "engine/render/Pixels.h"
#include "engine/render/VideoOutput.h"

namespace Kel {

class ScreenSettings {
public:
    static constexpr const char* WIDTH_KEY = "Screen.Width";
    static constexpr const char* HEIGHT_KEY = "Screen.Height";
    static constexpr const char* FULL_SCREEN_KEY = "Screen.FullScreen";
    static constexpr const char* VSYNC_KEY = "Screen.VSync";

    virtual ~ScreenSettings() = default;
    virtual Engine::WindowMode Mode() const = 0;
    virtual void SetMode(const Engine::WindowMode& mode) = 0;
    // The sizes the screen offers, distinct, smallest first.
    virtual std::vector<Engine::PixelSize> Resolutions() const = 0;

    // Keeps the mode in the store (saved with the store).
    static void Store(Engine::KeyValueStore& store, const Engine::WindowMode& mode);
    // The mode kept in the store over `defaults`; none when the store keeps none. A stored size
    // outside what a window may be is ignored.
    static std::optional<Engine::WindowMode> Stored(const Engine::KeyValueStore& store,
                                                    Engine::WindowMode defaults);
};

}  // namespace Kel
