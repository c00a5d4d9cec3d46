// The window's command-line options, shared by the verbs that open it: --fullscreen and
// --windowed (the default: resizable, vertical sync; asking for both is refused), --size WxH (the
// window's size, 1280x720 by default) and --fps (the frame-time overlay from the start).
#pragma once

#include <charconv>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "app/verbs/InputError.h"
#include "app/verbs/MatchArgs.h"
#include "app/verbs/WindowMatch.h"

namespace Kel {

class WindowOptions {
public:
    // Reads the window option at args[i] into `options`; false when args[i] is not one. Throws
    // InputError when it contradicts a window mode read before.
    bool Read(std::span<const std::string> args, std::size_t& i, WindowMatch::Options& options) {
        if (args[i] == "--fps") {
            options.showFrameTimes = true;
            return true;
        }
        if (args[i] == "--size") {
            const std::string& value = MatchArgs::Value(args, i);
            ReadSize(value, options.window);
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

    static constexpr int MIN_SIDE = 320;
    static constexpr int MAX_SIDE = 7680;

private:
    // "WxH", each side within MIN_SIDE..MAX_SIDE.
    static void ReadSize(const std::string& value, Engine::WindowMode& window) {
        const std::size_t x = value.find('x');
        const auto side = [&value](std::string_view text) {
            int n = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
            if (error != std::errc{} || end != text.data() + text.size() || n < MIN_SIDE ||
                n > MAX_SIDE) {
                throw InputError{"--size", "expects WIDTHxHEIGHT, each from " +
                                               std::to_string(MIN_SIDE) + " to " +
                                               std::to_string(MAX_SIDE) + ", not " + value};
            }
            return n;
        };
        const std::string_view text = value;
        if (x == std::string::npos) {
            side("");
        }
        window.width = side(text.substr(0, x));
        window.height = side(text.substr(x + 1));
    }

    // Whether full screen was asked for, once a window mode was read.
    std::optional<bool> fullScreenAsked_;
};

}  // namespace Kel
