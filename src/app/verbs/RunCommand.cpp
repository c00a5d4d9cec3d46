// Choosing the verb of a command line.
#include <algorithm>
#include <string_view>

#include "app/verbs/Verbs.h"

namespace Kel {

// Picks what to run from the first word of the command line. RunCommand compares that word with
// the known verbs in turn and passes the remaining arguments and both streams to the matching
// function, whose return value becomes the exit code. Help and version are answered here and
// return EXIT_OK. An empty optional means no verb was recognised, which leaves the next step to
// the caller.
std::string_view Version() {
    return TAVRIK_VERSION;
}

std::optional<int> RunCommand(std::span<const std::string> args, std::ostream& out,
                              std::ostream& err) {
    // This test has to come first, because args[0] on an empty span is undefined behaviour.
    if (args.empty()) {
        return std::nullopt;
    }
    const std::string_view verb = args[0];
    const std::span<const std::string> rest = args.subspan(1);
    if (verb == "sim") {
        return RunSim(rest, out, err);
    }
    if (verb == "scenario") {
        return RunScenario(rest, out, err);
    }
    // The flag counts at any position after the verb and stays in the arguments passed on, so
    // `replay FILE --headless` and `replay --headless FILE` take the same branch.
    if (verb == "replay") {
        // Without --headless the replay plays in the window.
        const bool headless = std::ranges::find(rest, "--headless") != rest.end();
        return headless ? RunReplay(rest, out, err) : RunReplayWindow(rest, out, err);
    }
    if (verb == "levels") {
        return RunLevels(rest, out, err);
    }
    if (verb == "solve") {
        return RunSolve(rest, out, err);
    }
    if (verb == "challenge") {
        return RunChallenge(rest, out, err);
    }
    if (verb == "campaign") {
        return RunCampaign(rest, out, err);
    }
    if (verb == "icon") {
        return RunIcon(rest, out, err);
    }
    if (verb == "save") {
        return RunSave(rest, out, err);
    }
    if (verb == "scores") {
        return RunScores(rest, out, err);
    }
    if (verb == "achievements") {
        return RunAchievements(rest, out, err);
    }
    // Matched only as the first word: in `sim --help` the flag travels in `rest` and is RunSim's
    // to answer.
    if (verb == "--help" || verb == "-h") {
        out << "usage: tavrik [--log] [--data DIR] [--save-dir DIR] [VERB ...] | --version\n"
               "Without a verb the game opens its window (below). Verbs, each with --help:\n"
               "  sim       one whole match without a window, its result as a JSON line\n"
               "  scenario  a scripted run from a scenario file, its events as JSON lines\n"
               "  replay    plays a recorded match back and checks its final figures\n"
               "  levels    checks, shows and exports level files\n"
               "  solve     finds a shortest solution of a puzzle level\n"
               "  challenge prints a generated random challenge as a level file\n"
               "  campaign  plays the whole story without a window, a line per level\n"
               "  icon      writes the game's icon as PNG files for a desktop icon theme\n"
               "  save      shows the save as JSON, or writes it from JSON\n"
               "  scores    prints the best scores kept on this machine\n"
               "  achievements  lists the achievements and when they were unlocked\n\n"
            << GameUsage();
        return EXIT_OK;
    }
    if (verb == "--version") {
        out << "tavrik " << Version() << "\n";
        return EXIT_OK;
    }
    // An unknown word prints nothing here and returns the same empty value as an empty command
    // line.
    return std::nullopt;
}

}  // namespace Kel
