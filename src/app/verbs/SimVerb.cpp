// tavrik sim: one whole match without a window, its result as one JSON line.
#include <string>

#include "app/verbs/HeadlessMatch.h"
#include "app/verbs/MatchArgs.h"
#include "app/verbs/Replay.h"
#include "app/verbs/VerbArgs.h"
#include "app/verbs/VerbSupport.h"
#include "app/verbs/Verbs.h"
#include "engine/Paths.h"
#include "engine/Time.h"

namespace Kel {

namespace {

// Plays one match described on the command line and reports it as a summary line. The arguments
// are parsed against the loaded game data into a SimArgs, which becomes the options of a headless
// run; the outcome then feeds the summary, the replay file if one was asked for, and the exit
// code. Failures to write a file come after the summary, so the match's result is printed even
// then.
constexpr std::string_view VERB = "sim";
// Versus needs two players: without --players, two computers of this preset.
constexpr std::string_view DEFAULT_VERSUS_PRESET = "Normal";

constexpr std::string_view USAGE =
    "usage: tavrik sim --mode ScoreAttack|TimeAttack|Versus [--time-limit S]\n"
    "                  [--players SPEC,SPEC,...] [--seed N] [--garbage "
    "Normal|Low|None]\n"
    "                  [--no-chains] [--max-seconds S] [--events] [--record "
    "FILE]\n"
    "                  [--lang LANGUAGE]\n"
    "       tavrik sim --level W-L | --level-file FILE [--players SPEC] [--seed N] ...\n"
    "       tavrik sim --list-presets\n"
    "Plays one match without a window, start pop-ups confirmed at once, and prints one JSON line\n"
    "at its end. SPEC is local or ai:PRESET, either followed by :POWER (Bomb, TimeFreeze,\n"
    "Simplificator, GarbageBreaker, LineHider, RareBlockSpawner or None). Defaults: seed 1, one\n"
    "local player (Versus: two ai:Normal), no power, 90 s time limit, Normal garbage, at most\n"
    "600 s of match time.\n"
    "A level (campaign level W-L, or a custom level file) brings its own mode and players;\n"
    "--players ai:PRESET lets the computer play the player's seat. The line then adds the\n"
    "level's result (won, lost, or undecided), why, and the objective's progress.\n"
    "With --save-dir the results go to that folder's save; exits 1 when it cannot be written.\n";

}  // namespace

// Splits the work with MatchArgs: the options that describe the match are offered to it first, and
// only those it does not take are looked up here. Throws InputError naming the option at fault.
// The setup is filled in only on the last step, so it must not be used when help or listPresets is
// set.
SimArgs SimArgs::Parse(std::span<const std::string> args, const GameData& data) {
    SimArgs sim;
    MatchArgs match(data);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (match.Read(args, i)) {
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            sim.help = true;
        } else if (arg == "--list-presets") {
            sim.listPresets = true;
        } else if (arg == "--max-seconds") {
            // The bounds run from the length of one tick up to MAX_SECONDS, so a run is never
            // asked to be shorter than a tick.
            sim.maxSeconds = VerbSupport::ParseNumber(MatchArgs::Value(args, i), arg,
                                                      Engine::TICK_SECONDS, MAX_SECONDS);
        } else if (arg == "--events") {
            sim.events = true;
        } else if (arg == "--lang") {
            sim.language = VerbSupport::ParseLanguage(MatchArgs::Value(args, i), arg);
        } else if (arg == "--record") {
            sim.record = MatchArgs::FileValue(args, i);
        } else {
            throw InputError{arg, "unknown argument"};
        }
    }
    // Returns before the checks for a complete match, so that --help and --list-presets work
    // without a --mode or a level.
    if (sim.help || sim.listPresets) {
        return sim;
    }
    if (!match.hasMode && match.levelOption.empty()) {
        throw InputError{"--mode", "missing"};
    }
    // The default handed over reads "ai:Normal,ai:Normal". This must come before the level check
    // below and the copy of the setup, which both rely on the completed match.
    match.Complete("ai:" + std::string(DEFAULT_VERSUS_PRESET) +
                   ",ai:" + std::string(DEFAULT_VERSUS_PRESET));
    if (!sim.record.empty() && match.setup.level) {
        throw InputError{"--record", "the match of a level cannot be recorded yet"};
    }
    sim.setup = match.setup;
    return sim;
}

int RunSim(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    // Loaded before the arguments are read because parsing needs it, so --help and --list-presets
    // load it too.
    const std::optional<GameData> data = VerbSupport::LoadData(VERB, err);
    if (!data) {
        return EXIT_BAD_INPUT;
    }
    SimArgs sim;
    try {
        sim = SimArgs::Parse(args, *data);
    } catch (const InputError& e) {
        VerbSupport::Refuse(err, VERB, "", e);
        return EXIT_BAD_INPUT;
    }
    if (sim.help) {
        out << USAGE;
        return EXIT_OK;
    }
    if (sim.listPresets) {
        for (const DifficultySettings& preset : data->Presets().Presets()) {
            out << preset.displayName << "\n";
        }
        return EXIT_OK;
    }

    HeadlessMatch::Options options;
    // Match time becomes a count of ticks, with a fraction of a tick cut off: at 60 ticks a
    // second, the default 600 s make 36000.
    options.frames = static_cast<int>(sim.maxSeconds * Engine::TICKS_PER_SECOND);
    options.globalSeed = HeadlessMatch::GlobalSeedFor(sim.setup.seed);
    options.record = !sim.record.empty();
    options.language = sim.language;
    if (sim.events) {
        // Left unset without --events, so the summary is then the only line of a successful run.
        options.events = [&out](const std::string& line) { out << line << "\n"; };
    }
    // The results go to a save only where one was named: a run leaves the user's own alone.
    if (Engine::Paths::PersistentFolderGiven()) {
        options.saveFolder = Engine::Paths::PersistentFolder();
    }
    const HeadlessMatch::Outcome outcome = HeadlessMatch::Run(sim.setup, *data, options);
    if (!outcome.error.empty()) {
        err << "tavrik sim: " << outcome.error << "\n";
        return EXIT_FAILED;
    }
    out << VerbSupport::SummaryLine(sim.setup, outcome.figures) << "\n";
    if (!sim.record.empty()) {
        // The replay keeps the seed and tick count that were really used, together with the
        // recorded tape and the figures the match ended with.
        const Replay replay{sim.setup, options.globalSeed, options.frames, outcome.tape,
                            outcome.figures};
        if (const std::string failure = replay.Save(sim.record); !failure.empty()) {
            err << "tavrik sim: --record: " << failure << "\n";
            return EXIT_FAILED;
        }
    }
    // The match itself was played to its end here and its summary is already out; a save that
    // could not be written only changes the exit code.
    if (!outcome.saveError.empty()) {
        err << "tavrik sim: " << outcome.saveError << "\n";
        return EXIT_FAILED;
    }
    return EXIT_OK;
}

}  // namespace Kel
