// The window's command-line options, shared by the verbs that open it: --fullscreen and
// --windowed (the default: 1280x720, resizable, vertical sync; asking for both is refused), and
// --fps (the frame-time overlay from the start).
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "app/verbs/InputError.h"
#include "app/verbs/WindowMatch.h"

namespace Kel {

class WindowOptions {
public:
    // Reads the window option at args[i] into `options`; false when args[i] is not one. Throws
    // InputError when it contradicts a window mode read before.
    bool Read(std::span<const std::string> args, std::size_t i, WindowMatch::Options& options) {
        if (args[i] == "--fps") {
            options.showFrameTimes = true;
            return true;
        }
        bool fullScreen = false;
        if (args[i] == "--fullscreen") {
            fullScreen = true;
        } else if (args[i] != "--windowed") {
            return false;
        }
        if (fullScreenAsked_ && *fullScreenAsked_ != fullScreen) {
            throw InputError{args[i], "cannot be combined with " +
                                          std::string(fullScreen ? "--windowed" : "--fullscreen")};
        }
        fullScreenAsked_ = fullScreen;
        options.window.fullScreen = fullScreen;
        return true;
    }

private:
    // Whether full screen was asked for, once a window mode was read.
    std::optional<bool> fullScreenAsked_;
};

}  // namespace Kel
