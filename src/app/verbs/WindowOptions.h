// The window's command-line options, shared by the verbs that open it: --fullscreen and
// --windowed (the default: 1280x720, resizable, vertical sync).
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "engine/render/VideoOutput.h"

namespace Kel {

class WindowOptions {
public:
    // Reads the window option at args[i] into `mode`; false when args[i] is not one.
    static bool Read(std::span<const std::string> args, std::size_t i, Engine::WindowMode& mode) {
        if (args[i] == "--fullscreen") {
            mode.fullScreen = true;
        } else if (args[i] == "--windowed") {
            mode.fullScreen = false;
        } else {
            return false;
        }
        return true;
    }
};

}  // namespace Kel
