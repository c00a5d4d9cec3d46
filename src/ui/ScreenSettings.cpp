// The window's settings in the settings store.
#include "ui/ScreenSettings.h"

namespace Kel {

namespace {
// What a window may be, as the command line's --size allows.
constexpr int MIN_SIDE = 320;
constexpr int MAX_SIDE = 7680;

bool Fits(int side) {
    return side >= MIN_SIDE && side <= MAX_SIDE;
}
}  // namespace

void ScreenSettings::Store(Engine::KeyValueStore& store, const Engine::WindowMode& mode) {
    store.SetInt(WIDTH_KEY, mode.width);
    store.SetInt(HEIGHT_KEY, mode.height);
    store.SetInt(FULL_SCREEN_KEY, mode.fullScreen ? 1 : 0);
    store.SetInt(VSYNC_KEY, mode.verticalSync ? 1 : 0);
}

std::optional<Engine::WindowMode> ScreenSettings::Stored(const Engine::KeyValueStore& store,
                                                         Engine::WindowMode defaults) {
    // Either of these two keys is enough to count as a stored mode; a height or a vertical sync on
    // its own is not.
    if (!store.HasKey(FULL_SCREEN_KEY) && !store.HasKey(WIDTH_KEY)) {
        return std::nullopt;
    }
    Engine::WindowMode mode = defaults;
    const int width = store.GetInt(WIDTH_KEY, defaults.width);
    const int height = store.GetInt(HEIGHT_KEY, defaults.height);
    // Width and height are taken together or not at all: a stored 1920 by 200 fails on the height,
    // so both keep their defaults rather than mixing a stored side with a default one. The flags
    // below are still read.
    if (Fits(width) && Fits(height)) {
        mode.width = width;
        mode.height = height;
    }
    // Any number but 0 counts as on.
    mode.fullScreen = store.GetInt(FULL_SCREEN_KEY, defaults.fullScreen ? 1 : 0) != 0;
    mode.verticalSync = store.GetInt(VSYNC_KEY, defaults.verticalSync ? 1 : 0) != 0;
    return mode;
}

}  // namespace Kel
