// The user's pictures folder, where the desktop keeps it: XDG_PICTURES_DIR of the user's
// user-dirs.dirs (in $XDG_CONFIG_HOME, else ~/.config), else ~/Pictures.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace Kel::Engine {

class UserPictures {
public:
    // user-dirs.dirs is a few lines; anything much larger is not one.
    static constexpr std::size_t MAX_USER_DIRS_BYTES = 64 * 1024;

    // From the process's environment; none without a HOME.
    static std::optional<std::filesystem::path> Folder();
    // The same from given values (either may be null). A user-dirs.dirs that cannot be read is
    // reported as a warning and the default is used.
    static std::optional<std::filesystem::path> Folder(const char* xdgConfigHome, const char* home);
    // The folder a user-dirs.dirs text names for pictures: "$HOME/..." or an absolute path in
    // double quotes, with backslash escapes. None when it names none or one of another form
    // (the desktop's own tools ignore those too).
    static std::optional<std::filesystem::path> FromUserDirs(std::string_view text,
                                                             const std::filesystem::path& home);
};

}  // namespace Kel::Engine
