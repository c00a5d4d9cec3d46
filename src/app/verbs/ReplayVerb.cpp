// tavrik replay FILE --headless: plays a recorded match back and checks its final figures.
#include "app/verbs/HeadlessMatch.h"
#include "app/verbs/Replay.h"
#include "app/verbs/VerbArgs.h"
#include "app/verbs/VerbSupport.h"
#include "app/verbs/Verbs.h"

namespace Kel {

namespace {

constexpr std::string_view USAGE =
    "usage: tavrik replay FILE --headless\n"
    "Plays a recorded match back without a window, prints its final line, and exits with 0 when\n"
    "the final figures match the recorded ones, 1 (with the differences) when they do not.\n"
    "Without --headless the replay plays in the window and is checked the same way.\n";

}  // namespace

int RunReplay(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    // Reached with --headless only: without it the replay plays in the window.
    ReplayArgs parsed;
    std::optional<GameData> data;
    Replay replay;
    if (const std::optional<int> code =
            VerbSupport::OpenReplay(args, USAGE, out, err, parsed, data, replay)) {
        return *code;
    }
    const std::string& file = parsed.file;

    HeadlessMatch::Options options;
    options.frames = replay.frames;
    options.globalSeed = replay.globalSeed;
    options.tape = replay.tape;
    const HeadlessMatch::Outcome outcome = HeadlessMatch::Run(replay.setup, *data, options);
    if (!outcome.error.empty()) {
        err << "tavrik replay: " << file << ": " << outcome.error << "\n";
        return EXIT_FAILED;
    }
    return VerbSupport::CheckReplay(file, replay, outcome.figures, out, err);
}

}  // namespace Kel
