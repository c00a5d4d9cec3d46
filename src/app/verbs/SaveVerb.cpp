// tavrik save show [FILE] | import FILE.json: the save record as JSON, and back.
#include <filesystem>
#include <string>

#include "app/verbs/SaveJson.h"
#include "app/verbs/VerbSupport.h"
#include "app/verbs/Verbs.h"
#include "engine/OutsideFile.h"
#include "engine/Paths.h"
#include "engine/Platform.h"
#include "i18n/I18n.h"
#include "persistence/GameSaveHandler.h"
#include "persistence/StorageServiceLocal.h"

namespace Kel {

namespace {

// Handles `tavrik save`, which carries the save record between its file and JSON. RunSave picks
// the direction from the first argument: Show reads a save file and prints it, Import reads JSON
// and writes the save folder's file. JSON goes to `out` and problems go to `err`, so the output
// can be piped. Wrong arguments or unusable JSON return EXIT_BAD_INPUT, while a damaged save or a
// failed write returns EXIT_FAILED.
constexpr std::string_view VERB = "save";
constexpr std::string_view USAGE =
    "usage: tavrik save show [FILE]\n"
    "       tavrik save import FILE.json\n"
    "show prints the save (FILE, or tavrik.sav in the save folder: --save-dir or the user's)\n"
    "as one JSON object; a missing file prints a new save's values, a damaged one exits 1\n"
    "saying what is wrong and where. Nothing is changed.\n"
    "import writes the save folder's tavrik.sav from such an object: any of its keys, the\n"
    "others as in a new save. The file it replaces is kept as tavrik.sav.bak, or, when\n"
    "damaged, as tavrik.sav.damaged-N. A bad value exits 2 naming its key.\n";

// Importing reads a few kilobytes; anything near this is not a save.
constexpr Engine::FileKind IMPORT_KIND{"save JSON", 16u * 1024u * 1024u, true};

// Inside this unnamed namespace the function hides the type of the same name, which is why Show
// has to write Kel::SaveFile for the type.
std::filesystem::path SaveFile() {
    return Engine::Paths::PersistentFolder() / GameSaveHandler::FILENAME;
}

Language SystemLanguage() {
    return I18n::Convert(Engine::Platform::SystemLanguage());
}

int Show(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    // `show` itself is already cut off, so one argument is the file and a second one is refused by
    // name.
    if (args.size() > 1) {
        VerbSupport::Refuse(err, VERB, "", {args[1], "unknown argument"});
        return EXIT_BAD_INPUT;
    }
    const std::filesystem::path path = args.empty() ? SaveFile() : std::filesystem::path(args[0]);
    const Kel::SaveFile file = StorageServiceLocal::ReadFile(path);
    switch (file.state) {
        // A missing file is no failure, even when it was named on the command line: a new record
        // in the system's language is printed.
        case Kel::SaveFile::State::Missing:
            out << SaveJson::Write(GameSave(SystemLanguage())) << "\n";
            return EXIT_OK;
        case Kel::SaveFile::State::Damaged:
            err << "tavrik save: " << Engine::OutsideFile::Problem(path, file.error) << "\n";
            return EXIT_FAILED;
        case Kel::SaveFile::State::Read:
            break;
    }
    // Warnings do not change the exit code, and they go to `err` so that `out` still holds just
    // the JSON line.
    for (const std::string& warning : file.warnings) {
        err << "tavrik save: " << Engine::OutsideFile::Problem(path, warning) << "\n";
    }
    out << SaveJson::Write(*file.save) << "\n";
    return EXIT_OK;
}

int Import(std::span<const std::string> args, std::ostream& err) {
    if (args.size() != 1) {
        VerbSupport::Refuse(err, VERB, "", {"import", "expected one JSON file"});
        return EXIT_BAD_INPUT;
    }
    const Engine::FileRead read = Engine::OutsideFile::Read(args[0], IMPORT_KIND);
    if (!read.success) {
        err << "tavrik save: " << read.error << "\n";
        return EXIT_BAD_INPUT;
    }
    // The whole record is built before anything is written, so a bad value returns from here with
    // the save file untouched.
    GameSave save;
    try {
        save = SaveJson::Read(read.bytes, SystemLanguage());
    } catch (const InputError& e) {
        VerbSupport::Refuse(err, VERB, args[0], e);
        return EXIT_BAD_INPUT;
    }
    const Engine::WriteResult written = StorageServiceLocal::WriteFile(SaveFile(), save);
    if (!written.success) {
        err << "tavrik save: " << OneLine(written.error) << "\n";
        return EXIT_FAILED;
    }
    return EXIT_OK;
}

}  // namespace

int RunSave(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    // The empty test must stand first, as it keeps args[0] from being read. Without arguments the
    // usage is an error on `err`; when asked for, it is a normal answer on `out`.
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        (args.empty() ? err : out) << USAGE;
        return args.empty() ? EXIT_BAD_INPUT : EXIT_OK;
    }
    if (args[0] == "show") {
        return Show(args.subspan(1), out, err);
    }
    if (args[0] == "import") {
        return Import(args.subspan(1), err);
    }
    VerbSupport::Refuse(err, VERB, "", {args[0], "unknown command (expected show or import)"});
    return EXIT_BAD_INPUT;
}

}  // namespace Kel
