// tavrik scenario FILE: a scripted run, every event as a JSON line.
#include "app/verbs/HeadlessMatch.h"
#include "app/verbs/Scenario.h"
#include "app/verbs/VerbSupport.h"
#include "app/verbs/Verbs.h"

namespace Kel {

namespace {

// Plays a scripted match from a file and turns its outcome into JSON lines and an exit code. The
// game data is loaded first, since the scenario is checked against it; the parsed scenario then
// fills the options of a headless run, whose events reach the output as they come. The closing
// "end" line follows only a run without an error, so a reader can take it as the sign of a
// complete one.
constexpr std::string_view VERB = "scenario";
constexpr std::string_view USAGE =
    "usage: tavrik scenario FILE\n"
    "Runs the scripted match of a scenario file without a window and prints its events as JSON\n"
    "lines, ending with one \"end\" line. A bad file exits with 2 and one line naming the key.\n";

}  // namespace

int RunScenario(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << USAGE;
        return EXIT_OK;
    }
    if (args.size() != 1) {
        VerbSupport::Refuse(err, VERB, "", {"", "expected one scenario file"});
        return EXIT_BAD_INPUT;
    }
    const std::optional<GameData> data = VerbSupport::LoadData(VERB, err);
    if (!data) {
        return EXIT_BAD_INPUT;
    }
    Scenario scenario;
    try {
        scenario = Scenario::Load(args[0], *data);
    } catch (const InputError& e) {
        VerbSupport::Refuse(err, VERB, args[0], e);
        return EXIT_BAD_INPUT;
    }

    HeadlessMatch::Options options;
    options.frames = scenario.frames;
    options.globalSeed = HeadlessMatch::GlobalSeedFor(scenario.setup.seed);
    options.actions = scenario.actions;
    options.snapshots = scenario.snapshots;
    options.events = [&out](const std::string& line) { out << line << "\n"; };
    const HeadlessMatch::Outcome outcome = HeadlessMatch::Run(scenario.setup, *data, options);
    // Event lines printed before the failure stay in the output, but no "end" line follows them.
    // The code is EXIT_FAILED, which keeps a run that broke apart from a file that was refused.
    if (!outcome.error.empty()) {
        err << "tavrik scenario: " << args[0] << ": " << outcome.error << "\n";
        return EXIT_FAILED;
    }
    JsonLine end;
    end.Int("frame", outcome.lastFrame).Text("event", "end").Int("ticks", outcome.figures.ticks);
    outcome.figures.AddTo(end);
    out << end.Str() << "\n";
    return EXIT_OK;
}

}  // namespace Kel
