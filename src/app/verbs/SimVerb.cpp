// tavrik sim: one whole match without a window, its result as one JSON line.
#include <limits>
#include <vector>

#include "app/verbs/HeadlessMatch.h"
#include "app/verbs/MatchSetupJson.h"
#include "app/verbs/Replay.h"
#include "app/verbs/VerbSupport.h"
#include "app/verbs/Verbs.h"
#include "engine/Time.h"

namespace Kel {

namespace {

constexpr std::string_view VERB = "sim";
// A match that runs this long without an end is cut off (reason "frames").
constexpr double DEFAULT_MAX_SECONDS = 600;
constexpr double MAX_SECONDS = 24 * 3600.0;
// Versus needs two players: without --players, two computers of this preset.
constexpr std::string_view DEFAULT_VERSUS_PRESET = "Normal";

constexpr std::string_view USAGE =
    "usage: tavrik sim --mode ScoreAttack|TimeAttack|Versus [--time-limit S]\n"
    "                  [--players SPEC,SPEC,...] [--seed N] [--garbage Normal|Low|None]\n"
    "                  [--no-chains] [--max-seconds S] [--events] [--record FILE]\n"
    "       tavrik sim --list-presets\n"
    "Plays one match without a window, start pop-ups confirmed at once, and prints one JSON line\n"
    "at its end. SPEC is local or ai:PRESET. Defaults: seed 1, one local player (Versus: two\n"
    "ai:Normal), 90 s time limit, Normal garbage, at most 600 s of match time.\n";

struct SimArgs {
    MatchSetup setup;
    double maxSeconds = DEFAULT_MAX_SECONDS;
    bool events = false;
    bool listPresets = false;
    bool help = false;
    std::string record;
};

PlayerSetup ParseSpec(std::string_view spec, const GameData& data) {
    PlayerSetup player = MatchSetup::DefaultPlayer();
    if (spec == "local") {
        return player;
    }
    constexpr std::string_view AI_PREFIX = "ai:";
    if (!spec.starts_with(AI_PREFIX)) {
        throw InputError{"--players",
                         "expected local or ai:PRESET, found \"" + std::string(spec) + "\""};
    }
    const std::string_view name = spec.substr(AI_PREFIX.size());
    const DifficultySettings* preset = data.FindPreset(name);
    if (preset == nullptr) {
        throw InputError{"--players", "unknown preset \"" + std::string(name) + "\" (expected " +
                                          data.PresetNames() + ")"};
    }
    player.isAI = true;
    player.difficulty = preset->displayName;
    return player;
}

std::vector<PlayerSetup> ParsePlayers(std::string_view list, const GameData& data) {
    std::vector<PlayerSetup> players;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = list.find(',', start);
        players.push_back(ParseSpec(list.substr(start, comma - start), data));
        if (comma == std::string_view::npos) {
            return players;
        }
        start = comma + 1;
    }
}

SimArgs ParseArgs(std::span<const std::string> args, const GameData& data) {
    SimArgs sim;
    bool hasMode = false;
    bool hasPlayers = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) {
                throw InputError{arg, "missing its value"};
            }
            return args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            sim.help = true;
        } else if (arg == "--list-presets") {
            sim.listPresets = true;
        } else if (arg == "--mode") {
            const std::string& name = value();
            const auto modes = MatchSetupJson::ModeNames();
            const auto found =
                std::ranges::find(modes, name, &std::pair<std::string_view, GameMode>::first);
            if (found == modes.end() ||
                (found->second != GameMode::ScoreAttack && found->second != GameMode::TimeAttack &&
                 found->second != GameMode::Versus)) {
                throw InputError{
                    arg, "expected ScoreAttack, TimeAttack or Versus, found \"" + name + "\""};
            }
            sim.setup.mode = found->second;
            hasMode = true;
        } else if (arg == "--time-limit") {
            sim.setup.timeAttackLimit = static_cast<float>(VerbSupport::ParseNumber(
                value(), arg, Engine::TICK_SECONDS, MatchSetupJson::MAX_TIME_LIMIT));
        } else if (arg == "--players") {
            sim.setup.players = ParsePlayers(value(), data);
            hasPlayers = true;
        } else if (arg == "--seed") {
            sim.setup.seed = static_cast<std::int32_t>(
                VerbSupport::ParseInt(value(), arg, std::numeric_limits<std::int32_t>::min(),
                                      std::numeric_limits<std::int32_t>::max()));
        } else if (arg == "--garbage") {
            const std::string& name = value();
            const auto types = MatchSetupJson::GarbageNames();
            const auto found =
                std::ranges::find(types, name, &std::pair<std::string_view, GarbagesType>::first);
            if (found == types.end()) {
                throw InputError{arg, "expected Normal, Low or None, found \"" + name + "\""};
            }
            sim.setup.garbagesType = found->second;
        } else if (arg == "--no-chains") {
            sim.setup.disableChains = true;
        } else if (arg == "--max-seconds") {
            sim.maxSeconds =
                VerbSupport::ParseNumber(value(), arg, Engine::TICK_SECONDS, MAX_SECONDS);
        } else if (arg == "--events") {
            sim.events = true;
        } else if (arg == "--record") {
            sim.record = value();
        } else {
            throw InputError{arg, "unknown argument"};
        }
    }
    if (sim.help || sim.listPresets) {
        return sim;
    }
    if (!hasMode) {
        throw InputError{"--mode", "missing"};
    }
    if (!hasPlayers) {
        sim.setup.players = sim.setup.mode == GameMode::Versus
                                ? ParsePlayers("ai:" + std::string(DEFAULT_VERSUS_PRESET) +
                                                   ",ai:" + std::string(DEFAULT_VERSUS_PRESET),
                                               data)
                                : std::vector<PlayerSetup>{MatchSetup::DefaultPlayer()};
    }
    MatchSetupJson::CheckPlayerCount(sim.setup, "--players");
    return sim;
}

}  // namespace

int RunSim(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    const std::optional<GameData> data = VerbSupport::LoadData(VERB, err);
    if (!data) {
        return EXIT_FAILED;
    }
    SimArgs sim;
    try {
        sim = ParseArgs(args, *data);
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
    options.frames = static_cast<int>(sim.maxSeconds * Engine::TICKS_PER_SECOND);
    options.globalSeed = HeadlessMatch::GlobalSeedFor(sim.setup.seed);
    options.record = !sim.record.empty();
    if (sim.events) {
        options.events = [&out](const std::string& line) { out << line << "\n"; };
    }
    const HeadlessMatch::Outcome outcome = HeadlessMatch::Run(sim.setup, *data, options);
    if (!outcome.error.empty()) {
        err << "tavrik sim: " << outcome.error << "\n";
        return EXIT_FAILED;
    }
    out << VerbSupport::SummaryLine(sim.setup, outcome.figures) << "\n";
    if (!sim.record.empty()) {
        const Replay replay{sim.setup, options.globalSeed, options.frames, outcome.tape,
                            outcome.figures};
        if (const std::string failure = replay.Save(sim.record); !failure.empty()) {
            err << "tavrik sim: --record: " << failure << "\n";
            return EXIT_FAILED;
        }
    }
    return EXIT_OK;
}

}  // namespace Kel
