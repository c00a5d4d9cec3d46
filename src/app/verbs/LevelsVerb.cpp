// tavrik levels check|show|export: the level files as the game reads them.
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/verbs/LevelChoice.h"
#include "app/verbs/VerbSupport.h"
#include "app/verbs/Verbs.h"
#include "engine/OutsideFile.h"
#include "engine/Paths.h"
#include "levels/CommunityLevel.h"
#include "levels/LevelBank.h"
#include "support/Log.h"
#include "support/Text.h"

namespace Kel {

namespace {

namespace fs = std::filesystem;

// Serves the levels command: RunLevels settles help and unknown actions first, loads the game
// data, then hands the arguments after the action to Check, Show or Export. Show, and Check for
// single files and plain folders, go through Examine, which reads a record and then tries its
// conversion, while a campaign folder is checked by LevelBank::Load. Export goes the other way and
// turns a campaign level into a custom level file. Results are printed to out, refusals to err,
// and the returned number is the exit code.
constexpr std::string_view VERB = "levels";
constexpr std::string_view USAGE =
    "usage: tavrik levels check [FILE|DIR...]\n"
    "       tavrik levels show FILE\n"
    "       tavrik levels export W-L [--out FILE]\n"
    "check   reads every level file and prints one line per file: its path and OK or its\n"
    "        error. A folder holding campaign.json is a campaign (its worlds and their levels);\n"
    "        any other folder is read for its *.tavrik files. By default: the shipped campaign,\n"
    "        the shipped custom levels and the user's own. Exits 1 when a shipped file has an\n"
    "        error.\n"
    "show    prints a level file's record as the game holds it after its checks, as one JSON\n"
    "        object with its \"error\" (empty when it can be played).\n"
    "export  writes campaign level L of world W as a custom level file, into the user's Levels\n"
    "        folder unless --out names the file, and prints the file's path.\n";

// A level file inside a world's folder is a campaign level.
LevelOrigin OriginOf(const fs::path& file) {
    // Taking an error code keeps a failed lookup from throwing; the file then counts as Custom.
    std::error_code error;
    return fs::exists(file.parent_path() / LevelBank::WORLD_FILE, error) ? LevelOrigin::Campaign
                                                                         : LevelOrigin::Custom;
}

// The record of a file after its checks and its conversion: `error` says why it cannot be
// played, or is empty.
CommunityLevel Examine(const fs::path& file, const LevelContent& content) {
    const LevelOrigin origin = OriginOf(file);
    CommunityLevel level = CommunityLevel::FromFile(file, origin);
    // A record that already has an error is not converted, so the first reason found is the one
    // reported.
    if (!level.HasErrors()) {
        level.error = level.ToLevel(content, nullptr, origin).error;
    }
    return level;
}

// The error without the path it may begin with, which the line already shows.
std::string Plain(const fs::path& file, std::string error) {
    // Building the message with an empty text leaves just the part that comes before it, which is
    // what gets cut. At most one of the two prefixes is removed.
    for (const std::string& prefix :
         {"Couldn't parse level " + Engine::OutsideFile::Problem(file, ""),
          Engine::OutsideFile::Problem(file, "")}) {
        if (error.starts_with(prefix)) {
            return error.substr(prefix.size());
        }
    }
    return error;
}

bool IsUnder(const fs::path& file, const fs::path& folder) {
    std::error_code error;
    // The weak form also resolves paths whose last parts do not exist, so a missing file can still
    // be placed.
    fs::path inside = fs::weakly_canonical(folder, error);
    // "data/" ends in an empty name that no file's path has.
    if (!inside.has_filename()) {
        inside = inside.parent_path();
    }
    const fs::path canonicalFile = fs::weakly_canonical(file, error);
    // Whole path parts are compared, not characters: /g/data/a.tavrik runs through all of /g/data
    // and is inside, while /g/database/a.tavrik already differs at "data" and is not. The folder
    // itself counts as inside.
    return std::ranges::mismatch(inside, canonicalFile).in1 == inside.end();
}

// Prints the outcome of the targets given to it one after another and remembers across them
// whether a shipped one failed. It holds references, so the content and the stream have to outlive
// it.
class Checker {
public:
    Checker(const LevelContent& content, std::ostream& out) : content_(content), out_(out) {}

    void Check(const fs::path& target) {
        std::error_code error;
        // The campaign test comes first because a campaign is a folder too and would otherwise be
        // searched for loose level files. A path that is no folder, even one that does not exist,
        // is examined as a file.
        if (!fs::exists(target / LevelBank::CAMPAIGN_FILE, error)) {
            if (fs::is_directory(target, error)) {
                CheckFolder(target);
            } else {
                Line(target, Examine(target, content_).error);
            }
            return;
        }
        for (const LevelFileCheck& file : LevelBank::Load(target, content_).files) {
            Line(file.path, file.error);
        }
    }

    // Whether a shipped file had an error.
    bool ShippedFailed() const { return shippedFailed_; }

private:
    void CheckFolder(const fs::path& folder) {
        std::vector<fs::path> files;
        std::error_code error;
        // Subfolders are not entered. A read error ends the loop, but the files found before it
        // are still checked below.
        for (auto entry = fs::directory_iterator(folder, error);
             !error && entry != fs::directory_iterator(); entry.increment(error)) {
            if (entry->path().extension() == CommunityLevel::EXTENSION) {
                files.push_back(entry->path());
            }
        }
        if (error) {
            // Going through Line makes an unreadable shipped folder count as a failure.
            Line(folder, "cannot read the folder: " + error.message());
        }
        if (files.empty() && !error) {
            // Written directly instead of through Line, so an empty folder is mentioned without
            // failing the check.
            out_ << Engine::OutsideFile::Problem(folder, "no level files") << "\n";
        }
        // Directory iteration has no specified order; sorting keeps the output the same between
        // runs.
        std::ranges::sort(files);
        for (const fs::path& file : files) {
            Line(file, Examine(file, content_).error);
        }
    }

    void Line(const fs::path& file, const std::string& error) {
        out_ << Engine::OutsideFile::Problem(file, error.empty() ? "OK" : Plain(file, error))
             << "\n";
        // Errors in files outside the data folder, such as the user's own levels, are printed but
        // leave the exit code alone.
        if (!error.empty() && IsUnder(file, Engine::Paths::DataFolder())) {
            shippedFailed_ = true;
        }
    }

    const LevelContent& content_;
    std::ostream& out_;
    bool shippedFailed_ = false;
};

int Check(std::span<const std::string> args, const GameData& data, std::ostream& out) {
    std::vector<fs::path> targets(args.begin(), args.end());
    if (targets.empty()) {
        // The campaign is added without looking whether it exists, so its absence still reaches
        // the checker; the two custom level folders may be missing and are then skipped.
        targets.push_back(Engine::Paths::DataFolder() / LevelBank::CAMPAIGN_FOLDER);
        for (const fs::path& folder :
             {CommunityLevel::ShippedDirectory(), CommunityLevel::UserDirectory()}) {
            std::error_code error;
            if (fs::is_directory(folder, error)) {
                targets.push_back(folder);
            }
        }
    }
    // Declared before the checker, which keeps a reference to it.
    const LevelContent content = LevelChoice::ContentOf(data);
    Checker checker(content, out);
    for (const fs::path& target : targets) {
        checker.Check(target);
    }
    return checker.ShippedFailed() ? EXIT_FAILED : EXIT_OK;
}

int Show(std::span<const std::string> args, const GameData& data, std::ostream& out,
         std::ostream& err) {
    if (args.size() != 1 || args[0].starts_with("--")) {
        VerbSupport::Refuse(err, VERB, "", {"show", "expected one level file"});
        return EXIT_BAD_INPUT;
    }
    // A level with an error still gives EXIT_OK, since the error is part of the printed record.
    out << Examine(args[0], LevelChoice::ContentOf(data)).ToJsonLine() << "\n";
    return EXIT_OK;
}

int Export(std::span<const std::string> args, const GameData& data, std::ostream& out,
           std::ostream& err) {
    std::string which;
    fs::path file;
    try {
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (args[i] == "--out") {
                if (i + 1 == args.size() || args[i + 1].empty()) {
                    throw InputError{"--out", "expected a file to write"};
                }
                // Steps over the value so that the loop does not take it for the level number.
                // When --out is repeated, the last one counts.
                file = args[++i];
            } else if (which.empty() && !args[i].starts_with("--")) {
                // Just one level is accepted: in "1-3 1-4" the second finds the place taken and is
                // refused as an unknown argument.
                which = args[i];
            } else {
                throw InputError{args[i], "unknown argument"};
            }
        }
        if (which.empty()) {
            throw InputError{"export", std::string(LevelChoice::NUMBER_FORM)};
        }
    } catch (const InputError& error) {
        VerbSupport::Refuse(err, VERB, "", error);
        return EXIT_BAD_INPUT;
    }
    std::shared_ptr<const Level> level;
    try {
        // The typed text is passed as the key too, so a refusal names what the user wrote.
        level = LevelChoice::Campaign(which, data, which);
    } catch (const InputError& error) {
        VerbSupport::Refuse(err, VERB, "", error);
        return EXIT_BAD_INPUT;
    }
    // The folder is created for the default place alone; with --out, nothing here makes the parent
    // folder. An existing folder is no error to create_directories.
    if (file.empty()) {
        const fs::path folder = CommunityLevel::UserDirectory();
        std::error_code error;
        fs::create_directories(folder, error);
        if (error) {
            err << "tavrik levels: cannot make the folder " << OneLine(folder.string()) << ": "
                << error.message() << "\n";
            return EXIT_FAILED;
        }
        file = folder / (level->world->ToString() + "-" + level->name +
                         std::string(CommunityLevel::EXTENSION));
    }
    // The path is printed after the write has succeeded, so a path on out stands for a written
    // file.
    if (const std::string error = CommunityLevel::FromLevel(*level).ToFile(file); !error.empty()) {
        err << "tavrik levels: " << OneLine(error) << "\n";
        return EXIT_FAILED;
    }
    Log::Info("Level " + which + " exported to " + file.string());
    out << file.string() << "\n";
    return EXIT_OK;
}

}  // namespace

int RunLevels(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    // "-h" counts as the first argument only, "--help" anywhere. Without arguments the usage is
    // shown as well, but the exit code reports bad input.
    if (args.empty() || args[0] == "--help" || args[0] == "-h" ||
        std::ranges::find(args, "--help") != args.end()) {
        out << USAGE;
        return args.empty() ? EXIT_BAD_INPUT : EXIT_OK;
    }
    const std::string& action = args[0];
    // Tested before loading, so a mistyped action is refused without reading the game data.
    if (action != "check" && action != "show" && action != "export") {
        VerbSupport::Refuse(err, VERB, "", {action, "expected check, show or export"});
        return EXIT_BAD_INPUT;
    }
    const std::optional<GameData> data = VerbSupport::LoadData(VERB, err);
    if (!data) {
        return EXIT_BAD_INPUT;
    }
    // Views the caller's arguments without copying them, leaving out the action.
    const std::span<const std::string> rest = args.subspan(1);
    if (action == "check") {
        return Check(rest, *data, out);
    }
    if (action == "show") {
        return Show(rest, *data, out, err);
    }
    return Export(rest, *data, out, err);
}

}  // namespace Kel
