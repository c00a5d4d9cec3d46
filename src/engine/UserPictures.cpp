// Finding the pictures folder.
#include "engine/UserPictures.h"

#include <cstdlib>
#include <string>

#include "engine/OutsideFile.h"
#include "support/Log.h"

namespace Kel::Engine {

namespace {

// Compared with the whole trimmed text before the '=', so a line such as `export
// XDG_PICTURES_DIR="..."` does not match and is skipped.
constexpr std::string_view PICTURES_KEY = "XDG_PICTURES_DIR";
// Recognised just at the start of a value and in this spelling: a value beginning with `${HOME}`
// matches neither accepted form and is ignored.
constexpr std::string_view HOME_VARIABLE = "$HOME";

// The result is a view into the caller's text. Dropping '\r' lets files with CRLF line ends work,
// since Unquote needs the closing quote to be the very last character.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        // Without this return, a blank string would pass npos to substr, which throws.
        return {};
    }
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// The text between the double quotes, unescaped; none when it is not one quoted string.
std::optional<std::string> Unquote(std::string_view value) {
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') {
        return std::nullopt;
    }
    std::string text;
    for (std::size_t i = 1; i + 1 < value.size(); ++i) {
        char c = value[i];
        if (c == '\\') {
            // The last index holds the closing quote, so a backslash right before it escapes that
            // quote and leaves the string unterminated: in `"a\"` the size is 4 and i is 2, so the
            // value is refused.
            if (i + 2 >= value.size()) {
                return std::nullopt;
            }
            // The escaped character stands for itself: `\"` gives a quote and `\n` gives the
            // letter n, not a line break.
            c = value[++i];
        } else if (c == '"') {
            return std::nullopt;
        }
        text += c;
    }
    return text;
}

}  // namespace

std::optional<std::filesystem::path> UserPictures::FromUserDirs(std::string_view text,
                                                                const std::filesystem::path& home) {
    std::optional<std::filesystem::path> found;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        // Taking the line off before any `continue` is what makes the loop end. A last line
        // without a newline gives npos, which leaves the text empty.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const std::size_t equals = line.find('=');
        if (line.empty() || line.front() == '#' || equals == std::string_view::npos ||
            Trim(line.substr(0, equals)) != PICTURES_KEY) {
            continue;
        }
        const std::optional<std::string> value = Unquote(Trim(line.substr(equals + 1)));
        if (!value) {
            continue;
        }
        const std::string_view path = *value;
        // The character after the variable must be a slash or nothing, so `$HOMEWORK/x` is not
        // taken for a path under the home folder.
        if (path.starts_with(HOME_VARIABLE) &&
            (path.size() == HOME_VARIABLE.size() || path[HOME_VARIABLE.size()] == '/')) {
            const std::string_view rest = path.substr(HOME_VARIABLE.size());
            // The leading slash has to go, because joining an absolute path would replace `home`
            // instead of extending it. `$HOME/Art` gives home/Art; `$HOME` and `$HOME/` give home
            // itself.
            found = rest.size() <= 1 ? home : home / std::filesystem::path(rest.substr(1));
        } else if (!path.empty() && path.front() == '/') {
            found = std::filesystem::path(path);
        }
        // The last line naming the folder wins, as when the file is read as shell assignments.
    }
    return found;
}

std::optional<std::filesystem::path> UserPictures::Folder(const char* xdgConfigHome,
                                                          const char* home) {
    // Needed even when the configuration folder is absolute, since both `$HOME` values and the
    // default build on it.
    if (home == nullptr || *home == '\0') {
        return std::nullopt;
    }
    const std::filesystem::path homeFolder(home);
    // The XDG rules say a relative XDG_CONFIG_HOME is to be ignored.
    const std::filesystem::path config =
        xdgConfigHome != nullptr && std::filesystem::path(xdgConfigHome).is_absolute()
            ? std::filesystem::path(xdgConfigHome)
            : homeFolder / ".config";
    const std::filesystem::path userDirs = config / "user-dirs.dirs";
    std::error_code error;
    // The error_code overload does not throw when the lookup fails; it returns false and the
    // default folder is used.
    if (std::filesystem::exists(userDirs, error)) {
        const FileRead read =
            OutsideFile::Read(userDirs, {"user folders list", MAX_USER_DIRS_BYTES, true});
        if (!read.success) {
            // After the warning, or when the text names no usable folder, control falls through to
            // the default below.
            Log::Warning("PATHS - " + read.error);
        } else if (std::optional<std::filesystem::path> named = FromUserDirs(read.bytes, home)) {
            return named;
        }
    }
    return homeFolder / "Pictures";
}

std::optional<std::filesystem::path> UserPictures::Folder() {
    return Folder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

}  // namespace Kel::Engine
