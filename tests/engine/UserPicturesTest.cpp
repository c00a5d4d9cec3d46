// Where pictures go: the folder the desktop's user-dirs.dirs names, in the forms the desktop's
// own tools write and accept, else ~/Pictures.
#include "engine/UserPictures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace Kel::Engine {
namespace {

TEST(UserPicturesTest, TheUserDirsLineNamesTheFolderInTheFormsTheDesktopWrites) {
    const std::filesystem::path home = "/home/pim";
    const std::vector<std::pair<std::string, std::optional<std::filesystem::path>>> cases = {
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/pim/Pictures"},
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Images\"\r\n",
         "/home/pim/Images"},
        {"  XDG_PICTURES_DIR = \"/data/photos\"  ", "/data/photos"},
        {"XDG_PICTURES_DIR=\"$HOME/My \\\"best\\\" shots\"", "/home/pim/My \"best\" shots"},
        // A folder set to the home itself: pictures go there.
        {"XDG_PICTURES_DIR=\"$HOME\"", "/home/pim"},
        // The last assignment wins, as when the shell reads the file.
        {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"", "/home/pim/b"},
        // Forms the tools ignore: relative, unquoted, other variables, a comment.
        {"XDG_PICTURES_DIR=\"Pictures\"", std::nullopt},
        {"XDG_PICTURES_DIR=$HOME/Pictures", std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOMEWORK/Pictures\"", std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOME/a\" \"b\"", std::nullopt},
        {"#XDG_PICTURES_DIR=\"$HOME/Pictures\"", std::nullopt},
        {"XDG_MUSIC_DIR=\"$HOME/Music\"", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, folder] : cases) {
        EXPECT_EQ(UserPictures::FromUserDirs(text, home), folder) << text;
    }
}

TEST(UserPicturesTest, TheFolderComesFromTheConfigFolderElseThePicturesOfTheHome) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("tavrik-pictures-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    const std::filesystem::path home = root / "home";
    const std::filesystem::path config = root / "config";
    std::filesystem::create_directories(home / ".config");
    std::filesystem::create_directories(config);
    std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    std::ofstream(config / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"/srv/shots\"\n";

    EXPECT_EQ(UserPictures::Folder(nullptr, home.c_str()), home / "Bilder");
    EXPECT_EQ(UserPictures::Folder(config.c_str(), home.c_str()), "/srv/shots");
    EXPECT_EQ(UserPictures::Folder("relative", home.c_str()), home / "Bilder")
        << "a relative config folder is ignored";
    EXPECT_EQ(UserPictures::Folder(root.c_str(), home.c_str()), home / "Pictures")
        << "no list there";
    // A list that is not a regular file is not waited on.
    std::filesystem::remove(config / "user-dirs.dirs");
    std::filesystem::create_directory(config / "user-dirs.dirs");
    EXPECT_EQ(UserPictures::Folder(config.c_str(), home.c_str()), home / "Pictures");
    EXPECT_EQ(UserPictures::Folder(config.c_str(), nullptr), std::nullopt);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace Kel::Engine
