// tavrik icon FOLDER: the game's icon as PNG files laid out as an icon theme wants them.
#include <filesystem>
#include <string>

#include "app/verbs/VerbSupport.h"
#include "app/verbs/Verbs.h"
#include "art/GameIcon.h"
#include "engine/sdl/PngWriter.h"

namespace Kel {

namespace {

constexpr std::string_view VERB = "icon";
constexpr std::string_view USAGE =
    "usage: tavrik icon FOLDER\n"
    "Draws the game's icon at the sizes desktop icon themes use (16 to 512 pixels) and writes\n"
    "FOLDER/NxN/apps/tavrik.png for each, printing every file written. Installing the game\n"
    "writes them into PREFIX/share/icons/hicolor.\n";

}  // namespace

int RunIcon(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << USAGE;
        return EXIT_OK;
    }
    // An empty folder name is refused too, since the files would otherwise land relative to the
    // current directory. Anything starting with "--" is taken for a mistyped option.
    if (args.size() != 1 || args[0].empty() || args[0].starts_with("--")) {
        VerbSupport::Refuse(err, VERB, "", {"", "expected one folder to write the icons into"});
        return EXIT_BAD_INPUT;
    }
    // The first failure ends the command; sizes already written stay on disk and have been
    // printed.
    for (const int size : GameIcon::THEME_SIZES) {
        const std::string dimensions = std::to_string(size) + "x" + std::to_string(size);
        // Size 64 gives FOLDER/64x64/apps/tavrik.png.
        const std::filesystem::path folder = std::filesystem::path(args[0]) / dimensions / "apps";
        std::error_code error;
        // The error_code form reports failure without throwing, and a folder that already exists
        // is not an error.
        std::filesystem::create_directories(folder, error);
        const std::filesystem::path file = folder / "tavrik.png";
        // No icon is drawn when its folder failed. The system's message is added only in that
        // case, as WritePng gives just true or false here.
        if (error || !Engine::WritePng(GameIcon::Draw(size), file)) {
            err << "tavrik icon: cannot write " << file.string()
                << (error ? ": " + error.message() : std::string()) << "\n";
            return EXIT_FAILED;
        }
        out << file.string() << "\n";
    }
    return EXIT_OK;
}

}  // namespace Kel
