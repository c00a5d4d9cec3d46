// The window's command-line options, shared by the verbs that open it: --fullscreen and
// --windowed (the default: 1280x720, resizable, vertical sync), and --fps (the frame-time
// overlay from the start).
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "app/verbs/WindowMatch.h"

namespace Kel {

class WindowOptions {
public:
    // Reads the window option at args[i] into `options`; false when args[i] is not one.
    static bool Read(std::span<const std::string> args, std::size_t i,
                     WindowMatch::Options& options) {
        if (args[i] == "--fullscreen") {
            options.window.fullScreen = true;
        } else if (args[i] == "--windowed") {
            options.window.fullScreen = false;
        } else if (args[i] == "--fps") {
            options.showFrameTimes = true;
        } else {
            return false;
        }
        return true;
    }
};

}  // namespace Kel
