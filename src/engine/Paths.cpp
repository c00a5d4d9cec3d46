// Finding, configuring and creating the data folders.
#include "engine/Paths.h"

#include <cstdlib>
#include <system_error>
#include <vector>

#include "engine/DurableFile.h"
#include "support/Log.h"

namespace Kel::Engine {
namespace {

// An empty path means not decided yet, and the getters fill it on first use. persistentCreated
// records that creation was tried, not that it worked; persistentGiven is set only by
// SetPersistentFolder, so a folder found from the environment leaves it false.
struct Folders {
    std::optional<std::filesystem::path> data;
    std::optional<std::filesystem::path> persistent;
    bool persistentGiven = false;
    bool persistentCreated = false;
};

// Built on the first call, so it is ready even when another file's static initialiser asks for a
// folder.
Folders& State() {
    static Folders folders;
    return folders;
}

// The error_code overload keeps a missing or unreadable path from throwing; it simply counts as no
// folder.
bool IsDirectory(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// Fixes a relative path to the current folder of this moment, so a later change of working folder
// does not move it. Normalising is done on the text alone: "saves/../tmp" under /home becomes
// /home/tmp, with no symlink followed. If the current folder cannot be read, the path comes back
// as given.
std::filesystem::path Absolute(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal();
}

// The value of `option` at argument i (`--option VALUE` or `--option=VALUE`), advancing i past it;
// nullopt if argument i is not that option.
std::optional<std::string_view> OptionValue(std::string_view option, int argc, char** argv, int& i,
                                            PathsResult& result) {
    const std::string_view argument = argv[i];
    if (argument == option) {
        // A missing value still returns a non-null, empty view: the argument was recognised, and
        // the failed result is what ends Configure's loop.
        if (i + 1 >= argc || std::string_view(argv[i + 1]).empty()) {
            result = {false, std::string(option) + " needs a folder"};
            return std::string_view();
        }
        // Leaves i on the value, and the caller's own ++i then steps past it. For {"game",
        // "--data", "d", "x"}, i goes from 1 to 2 here and the loop continues at 3.
        return std::string_view(argv[++i]);
    }
    // The '=' must follow the name directly, so "--database" is not taken for "--data" and stays
    // with the other arguments.
    if (argument.starts_with(option) && argument.size() > option.size() &&
        argument[option.size()] == '=') {
        const std::string_view value = argument.substr(option.size() + 1);
        if (value.empty()) {
            result = {false, std::string(option) + " needs a folder"};
        }
        return value;
    }
    return std::nullopt;
}

}  // namespace

// Works in three stages: parse into locals, check the folders, then write argv and the shared
// state. Keeping the writes last is what lets a failure leave argv, argc and the configured
// folders as they were. An option given twice takes its last value.
PathsResult Paths::Configure(int& argc, char** argv) {
    PathsResult result;
    std::optional<std::filesystem::path> data;
    std::optional<std::filesystem::path> persistent;
    std::vector<char*> rest;
    for (int i = 0; i < argc && result.success; ++i) {
        if (const auto value = OptionValue(DATA_OPTION, argc, argv, i, result)) {
            data = Absolute(*value);
        } else if (const auto folder = OptionValue(SAVE_DIR_OPTION, argc, argv, i, result)) {
            persistent = Absolute(*folder);
        } else {
            rest.push_back(argv[i]);
        }
    }
    if (!result.success) {
        return result;
    }
    std::error_code error;
    if (data && !IsDirectory(*data)) {
        return {false, std::string(DATA_OPTION) + ": no folder " + data->string()};
    }
    // Checked before creating so that an existing file gets its own message; a path that does not
    // exist goes on to create_directories.
    if (persistent && std::filesystem::exists(*persistent, error) && !IsDirectory(*persistent)) {
        return {false,
                std::string(SAVE_DIR_OPTION) + ": " + persistent->string() + " is not a folder"};
    }
    if (persistent && !IsDirectory(*persistent)) {
        std::filesystem::create_directories(*persistent, error);
        if (error) {
            return {false, std::string(SAVE_DIR_OPTION) + ": cannot create " +
                               persistent->string() + ": " + error.message()};
        }
    }

    for (std::size_t i = 0; i < rest.size(); ++i) {
        argv[i] = rest[i];
    }
    argc = static_cast<int>(rest.size());
    // Keeps the null that ends argv. rest never holds more than the original argc entries, so this
    // index is at most the old terminator's slot. In the example of "game --data d x", argc
    // becomes 2 and argv[2] is null.
    argv[argc] = nullptr;
    if (data) {
        SetDataFolder(*data);
    }
    if (persistent) {
        SetPersistentFolder(*persistent);
    }
    return result;
}

// The search runs once and its outcome is kept, the fallback included, so the warning is not
// repeated on each call. The reference points into the shared state: SetDataFolder changes what it
// refers to, and Reset empties it.
const std::filesystem::path& Paths::DataFolder() {
    Folders& state = State();
    if (!state.data) {
        const std::filesystem::path executable = ExecutableFolder();
        const std::vector<std::filesystem::path> candidates = DataCandidates(executable);
        state.data = FindDataFolder(candidates);
        if (state.data) {
            Log::Info("PATHS - data folder " + state.data->string());
        } else {
            std::string searched;
            for (const std::filesystem::path& candidate : candidates) {
                searched += (searched.empty() ? "" : ", ") + candidate.string();
            }
            state.data = executable / DATA_FOLDER;
            Log::Warning("PATHS - no data folder in " + searched + "; using " +
                         state.data->string());
        }
    }
    return *state.data;
}

const std::filesystem::path& Paths::PersistentFolder() {
    Folders& state = State();
    if (!state.persistent) {
        state.persistent = UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
        if (!state.persistent) {
            state.persistent = Absolute(GAME_FOLDER);
            Log::Warning("PATHS - no HOME or XDG_DATA_HOME; keeping saved data in " +
                         state.persistent->string());
        }
    }
    // Kept apart from choosing the path, so a folder given through SetPersistentFolder is also
    // created and cleared of stale files on its first use.
    if (!state.persistentCreated) {
        std::error_code error;
        std::filesystem::create_directories(*state.persistent, error);
        // A folder that is already there is no error, so the clean-up in the other branch runs for
        // it too.
        if (error) {
            Log::Warning("PATHS - cannot create " + state.persistent->string() + ": " +
                         error.message());
        } else {
            DurableFile::RemoveStale(*state.persistent);
        }
        // Tried once: a folder that cannot be made now will fail the writes with their own errors.
        state.persistentCreated = true;
    }
    return *state.persistent;
}

void Paths::SetDataFolder(std::filesystem::path folder) {
    State().data = std::move(folder);
}

void Paths::SetPersistentFolder(std::filesystem::path folder) {
    State().persistent = std::move(folder);
    State().persistentGiven = true;
    // The new folder has not been prepared yet; without this, a change after the first use would
    // skip its creation and clean-up.
    State().persistentCreated = false;
}

bool Paths::PersistentFolderGiven() {
    return State().persistentGiven;
}

void Paths::Reset() {
    State() = Folders{};
}

// TAVRIK_DATA_FROM_BIN (the install prefix's share/tavrik from its bin/, "../share/tavrik") and
// TAVRIK_SOURCE_DATA (the source tree's data/) come from the build.
std::vector<std::filesystem::path> Paths::DataCandidates(
    const std::filesystem::path& executableFolder) {
    // Made absolute first so that "../share/tavrik" has a parent to fold into: /usr/bin gives
    // /usr/share/tavrik.
    const std::filesystem::path folder = Absolute(executableFolder);
    return {folder / DATA_FOLDER, (folder / TAVRIK_DATA_FROM_BIN).lexically_normal(),
            TAVRIK_SOURCE_DATA};
}

std::optional<std::filesystem::path> Paths::FindDataFolder(
    const std::vector<std::filesystem::path>& candidates) {
    for (const std::filesystem::path& candidate : candidates) {
        if (IsDirectory(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> Paths::UserDataFolder(const char* xdgDataHome,
                                                           const char* home) {
    // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
    if (xdgDataHome != nullptr && std::filesystem::path(xdgDataHome).is_absolute()) {
        return std::filesystem::path(xdgDataHome) / GAME_FOLDER;
    }
    // An empty HOME counts as unset; otherwise the result would be a path relative to the current
    // folder.
    if (home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / GAME_FOLDER;
    }
    return std::nullopt;
}

std::filesystem::path Paths::ExecutableFolder() {
    std::error_code error;
    // On Linux this link names the running executable wherever it was started from; if it cannot
    // be read, the current folder stands in.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        return executable.parent_path();
    }
    return Absolute(".");
}

}  // namespace Kel::Engine
