// Where the game's files are: the read-only data folder shipped with the game and the per-user
// persistent folder for saves, settings, screenshots and replays. Both can be given on the command
// line; otherwise they are found from the executable's place and the user's environment.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kel::Engine {

struct PathsResult {
    bool success = true;
    std::string error;
};

class Paths {
public:
    static constexpr std::string_view DATA_OPTION = "--data";
    static constexpr std::string_view SAVE_DIR_OPTION = "--save-dir";
    // Name of the game's folder inside the user's data folder, and of the shipped data folder.
    static constexpr std::string_view GAME_FOLDER = "tavrik";
    static constexpr std::string_view DATA_FOLDER = "data";

    // Takes `--data DIR` and `--save-dir DIR` (also `--data=DIR`, `--save-dir=DIR`) out of argv,
    // shifting the other arguments down in order and shrinking argc. A save folder that does not
    // exist yet is created. On an error (a missing value, a data folder that does not exist, a
    // save folder that is a file or cannot be created) nothing else is changed.
    static PathsResult Configure(int& argc, char** argv);

    // The read-only data folder: the one configured, else the first of DataCandidates() that is
    // a folder, else `<executable folder>/data` with a warning.
    static const std::filesystem::path& DataFolder();
    // The persistent data folder: the one configured, else the user's data folder for the game.
    // Created on first use, when the temporaries of saves that never finished are removed.
    static const std::filesystem::path& PersistentFolder();

    // Whether the persistent folder was given (--save-dir, or set), not found from the user's
    // environment: runs that leave the user's files alone by default write there.
    static bool PersistentFolderGiven();

    static void SetDataFolder(std::filesystem::path folder);
    static void SetPersistentFolder(std::filesystem::path folder);
    // Forgets configured and found folders (tests).
    static void Reset();

    // Where the data folder is looked for, in order: `data` beside the executable (a game kept in
    // one folder), the install prefix's share/tavrik as seen from the executable's folder (its
    // bin/), and the data folder of the source tree the game was built from (any build folder).
    static std::vector<std::filesystem::path> DataCandidates(
        const std::filesystem::path& executableFolder);
    // The search rules, apart from the process's own state so they can be tested: the first
    // candidate that is a folder.
    static std::optional<std::filesystem::path> FindDataFolder(
        const std::vector<std::filesystem::path>& candidates);
    // `$XDG_DATA_HOME/tavrik` when that is an absolute path, else `$HOME/.local/share/tavrik`;
    // nullopt without either.
    static std::optional<std::filesystem::path> UserDataFolder(const char* xdgDataHome,
                                                               const char* home);
    static std::filesystem::path ExecutableFolder();
};

}  // namespace Kel::Engine
