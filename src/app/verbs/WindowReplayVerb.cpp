// tavrik replay FILE (without --headless): plays a recorded match back in the game's window and
// checks its final figures as the headless playback does.
#include "app/verbs/Replay.h"
#include "app/verbs/VerbArgs.h"
#include "app/verbs/VerbSupport.h"
#include "app/verbs/Verbs.h"
#include "app/verbs/WindowMatch.h"

namespace Kel {

namespace {

// Opens the replay through the shared helper, plays its tape in the window with the recorded
// setup, seed and frame count, and turns the outcome into an exit code. A playback that reaches
// its end has its figures checked against the recorded ones, while one stopped early is only
// reported.
constexpr std::string_view USAGE =
    "usage: tavrik replay FILE [--fullscreen | --windowed] [--size WxH] [--fps]\n"
    "       tavrik replay FILE --headless\n"
    "Plays a recorded match back, in the window or without one, prints its final line, and\n"
    "exits with 0 when the final figures match the recorded ones, 1 (with the differences) when\n"
    "they do not. In the window, Escape stops the playback early; F3 (or --fps from the\n"
    "start) shows the frame time, its 99th percentile and the ticks the loop fell behind.\n";

}  // namespace

int RunReplayWindow(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    ReplayArgs parsed;
    std::optional<GameData> data;
    Replay replay;
    // A code here means the command is already answered, so nothing is played; the dereference of
    // data below relies on it being filled otherwise.
    if (const std::optional<int> code =
            VerbSupport::OpenReplay(args, USAGE, out, err, parsed, data, replay)) {
        return *code;
    }
    const std::string& file = parsed.file;
    WindowMatch::Options options = parsed.window;
    options.globalSeed = replay.globalSeed;
    options.tape = replay.tape;
    options.frames = replay.frames;
    const WindowMatch::Outcome outcome = WindowMatch::Run(replay.setup, *data, options);
    if (!outcome.error.empty()) {
        err << "tavrik replay: " << file << ": " << outcome.error << "\n";
        return EXIT_FAILED;
    }
    // An unfinished match has no final figures to compare, so stopping early counts as success.
    // Frames count from 0: a replay of 600 frames ends at frame 599.
    if (!outcome.ended) {
        err << "tavrik replay: " << file << ": stopped before its end, at frame "
            << outcome.lastFrame << " of " << replay.frames - 1 << "\n";
        return EXIT_OK;
    }
    return VerbSupport::CheckReplay(file, replay, outcome.figures, out, err);
}

}  // namespace Kel
