// Helpers of the command-line verbs.
#include "app/verbs/VerbSupport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "app/verbs/JsonLine.h"
#include "app/verbs/MatchSetupJson.h"
#include "app/verbs/VerbArgs.h"
#include "app/verbs/Verbs.h"
#include "app/verbs/WindowOptions.h"
#include "engine/OutsideFile.h"
#include "engine/Paths.h"
#include "support/Text.h"

namespace Kel {

// Failure is reported here, so a caller that gets none only has to choose its exit code;
// OpenReplay returns EXIT_BAD_INPUT without writing a second message.
std::optional<GameData> VerbSupport::LoadData(std::string_view verb, std::ostream& err) {
    GameData data;
    if (const std::optional<std::string> failure = data.Load(Engine::Paths::DataFolder())) {
        err << "tavrik " << verb << ": cannot read the game's data: " << OneLine(*failure) << "\n";
        return std::nullopt;
    }
    return data;
}

// The source passes through OneLine first with a length limit of its own, then the joined line
// passes through it again, because the error can quote text straight from an argument or a file.
// An empty source drops its part of the prefix.
void VerbSupport::Refuse(std::ostream& err, std::string_view verb, std::string_view source,
                         const InputError& error) {
    std::string line = "tavrik " + std::string(verb) + ": ";
    if (!source.empty()) {
        line += OneLine(source, Engine::OutsideFile::MAX_QUOTED_PATH) + ": ";
    }
    err << OneLine(line + error.Line()) << "\n";
}

std::int64_t VerbSupport::ParseInt(std::string_view text, const std::string& key, std::int64_t min,
                                   std::int64_t max) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12x" parses as 12 and only the
    // end check refuses it. The error check must stay as well: on overflow the value is left at 0,
    // which may lie within the range.
    if (error != std::errc{} || end != text.data() + text.size() || value < min || value > max) {
        throw InputError{key, "expected an integer from " + std::to_string(min) + " to " +
                                  std::to_string(max) + ", found \"" + std::string(text) + "\""};
    }
    return value;
}

double VerbSupport::ParseNumber(std::string_view text, const std::string& key, double min,
                                double max) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "nan" and "inf". NaN compares false with both bounds, so the range
    // test alone would let it through.
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value) ||
        value < min || value > max) {
        throw InputError{key, "expected a number from " + JsonLine::FormatNumber(min) + " to " +
                                  JsonLine::FormatNumber(max) + ", found \"" + std::string(text) +
                                  "\""};
    }
    return value;
}

Language VerbSupport::ParseLanguage(std::string_view text, const std::string& key) {
    // The Kel:: is needed: inside the class the bare name finds this two-argument method and hides
    // the free function.
    if (const std::optional<Language> language = Kel::ParseLanguage(text)) {
        return *language;
    }
    std::string names;
    for (const Language language : ALL_LANGUAGES) {
        names += (names.empty() ? "" : ", ") + std::string(Kel::ToString(language));
    }
    throw InputError{key, "expected one of " + names + ", found \"" + std::string(text) + "\""};
}

std::string VerbSupport::SummaryLine(const MatchSetup& setup, const MatchFigures& figures) {
    JsonLine line;
    line.Text("mode", MatchSetupJson::NameOf(setup.mode));
    if (setup.level) {
        line.Text("level", setup.levelSource);
    }
    line.Int("seed", setup.seed).Int("ticks", figures.ticks);
    figures.AddTo(line);
    return line.Str();
}

ReplayArgs ReplayArgs::Parse(std::span<const std::string> args) {
    ReplayArgs replay;
    // Looked up before the loop so that the order of arguments does not matter: "--fullscreen
    // --headless" refuses --fullscreen just as the reverse order does, since the window's options
    // are then never read.
    replay.headless = std::ranges::find(args, "--headless") != args.end();
    WindowOptions window;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Arguments are read left to right, so one refused before --help still throws, while those
        // after it are not looked at.
        if (arg == "--help" || arg == "-h") {
            replay.help = true;
            return replay;
        }
        if (arg == "--headless" || (!replay.headless && window.Read(args, i, replay.window))) {
            continue;
        }
        // A second file name ends here too: with "a b", a is kept and the error names b.
        if (!replay.file.empty() || arg.starts_with("--")) {
            throw InputError{arg, "unknown argument"};
        }
        replay.file = arg;
    }
    if (replay.file.empty()) {
        throw InputError{"", "expected one replay file"};
    }
    return replay;
}

// The steps run from cheap to dependent: arguments, help, data, then the file, whose loading needs
// the data. The output parameters are filled along the way, so use all three only when none is
// returned.
std::optional<int> VerbSupport::OpenReplay(std::span<const std::string> args,
                                           std::string_view usage, std::ostream& out,
                                           std::ostream& err, ReplayArgs& parsed,
                                           std::optional<GameData>& data, Replay& replay) {
    try {
        parsed = ReplayArgs::Parse(args);
    } catch (const InputError& e) {
        // No source is given because the fault lies in the arguments; a fault in the replay itself
        // is reported below with the file's name.
        Refuse(err, "replay", "", e);
        return EXIT_BAD_INPUT;
    }
    if (parsed.help) {
        out << usage;
        return EXIT_OK;
    }
    const std::string& file = parsed.file;
    data = LoadData("replay", err);
    if (!data) {
        return EXIT_BAD_INPUT;
    }
    try {
        replay = Replay::Load(file, *data);
    } catch (const InputError& e) {
        Refuse(err, "replay", file, e);
        return EXIT_BAD_INPUT;
    }
    return std::nullopt;
}

// The summary goes to out even when the figures differ, with one line per difference on err.
// EXIT_FAILED keeps a replay that played differently apart from one that could not be read, which
// is EXIT_BAD_INPUT.
int VerbSupport::CheckReplay(const std::string& file, const Replay& replay,
                             const MatchFigures& played, std::ostream& out, std::ostream& err) {
    out << SummaryLine(replay.setup, played) << "\n";
    const std::vector<std::string> differences = MatchFigures::Differences(replay.result, played);
    for (const std::string& difference : differences) {
        err << "tavrik replay: " << file << ": " << difference << "\n";
    }
    return differences.empty() ? EXIT_OK : EXIT_FAILED;
}

}  // namespace Kel
