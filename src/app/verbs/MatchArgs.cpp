// Reading the match options of a command line.
#include "app/verbs/MatchArgs.h"

#include <algorithm>
#include <limits>

#include "app/verbs/InputError.h"
#include "app/verbs/LevelChoice.h"
#include "app/verbs/MatchSetupJson.h"
#include "app/verbs/VerbSupport.h"
#include "engine/Time.h"

namespace Kel {

// Turns command-line options into a MatchSetup in two stages. Read takes one option at a time,
// stores its value and notes in the flags and levelOption what was given. Complete runs after the
// last option, because defaults and conflicts depend on the whole set and options may come in any
// order; it either fills in and checks the players or hands over to CompleteLevel. Value moves the
// shared index onto the value it returns, so a caller's loop goes on with the next option. Bad
// input at either stage is thrown as an InputError.
const std::string& MatchArgs::Value(std::span<const std::string> args, std::size_t& i) {
    if (i + 1 >= args.size()) {
        throw InputError{args[i], "missing its value"};
    }
    return args[++i];
}

const std::string& MatchArgs::FileValue(std::span<const std::string> args, std::size_t& i) {
    const std::string& value = Value(args, i);
    if (value.empty()) {
        // Value has moved i on to the empty text, so the option to name is one back.
        throw InputError{args[i - 1], "needs a file name"};
    }
    return value;
}

bool MatchArgs::Read(std::span<const std::string> args, std::size_t& i) {
    // Bound to the option itself, so it still names it after Value has moved i.
    const std::string& arg = args[i];
    if (arg == "--mode") {
        const std::string& name = Value(args, i);
        const auto modes = MatchSetupJson::ModeNames();
        const auto found =
            std::ranges::find(modes, name, &std::pair<std::string_view, GameMode>::first);
        // Known modes outside these three are refused too; Campaign and CustomLevels are set
        // through a level option.
        if (found == modes.end() ||
            (found->second != GameMode::ScoreAttack && found->second != GameMode::TimeAttack &&
             found->second != GameMode::Versus)) {
            throw InputError{arg,
                             "expected ScoreAttack, TimeAttack or Versus, found \"" + name + "\""};
        }
        setup.mode = found->second;
        hasMode = true;
    } else if (arg == "--time-limit") {
        // The shortest limit accepted is one tick.
        setup.timeAttackLimit = static_cast<float>(VerbSupport::ParseNumber(
            Value(args, i), arg, Engine::TICK_SECONDS, MatchSetupJson::MAX_TIME_LIMIT));
        hasTimeLimit = true;
    } else if (arg == "--players") {
        // The number of players is left to Complete, since --mode may still follow.
        setup.players = ParsePlayers(Value(args, i));
        hasPlayers = true;
    } else if (arg == "--seed") {
        // The bounds are those of the 32-bit seed, so the cast cannot change the value.
        setup.seed = static_cast<std::int32_t>(
            VerbSupport::ParseInt(Value(args, i), arg, std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max()));
        hasSeed = true;
    } else if (arg == "--garbage") {
        const std::string& name = Value(args, i);
        const auto types = MatchSetupJson::GarbageNames();
        const auto found =
            std::ranges::find(types, name, &std::pair<std::string_view, GarbagesType>::first);
        if (found == types.end()) {
            throw InputError{arg, "expected Normal, Low or None, found \"" + name + "\""};
        }
        setup.garbagesType = found->second;
    } else if (arg == "--no-chains") {
        setup.disableChains = true;
    } else if (arg == "--level" || arg == "--level-file") {
        // Covers a repeated option as well as a mix: "--level 1-3 --level-file F" is refused at
        // the second, naming --level.
        if (!levelOption.empty()) {
            throw InputError{arg, "a match plays one level, already given by " + levelOption};
        }
        levelValue = arg == "--level" ? Value(args, i) : FileValue(args, i);
        levelOption = arg;
    } else {
        // The index is untouched, so the verb can try the argument as one of its own.
        return false;
    }
    return true;
}

void MatchArgs::Complete(std::string_view versusPlayers) {
    if (!levelOption.empty()) {
        CompleteLevel();
        return;
    }
    if (!hasPlayers) {
        setup.players = setup.mode == GameMode::Versus
                            ? ParsePlayers(versusPlayers)
                            : std::vector<PlayerSetup>{MatchSetup::DefaultPlayer()};
    }
    // Checked after the defaults are in, so they have to suit the mode as well.
    MatchSetupJson::CheckPlayerCount(setup, "--players");
    if (hasTimeLimit && setup.mode != GameMode::TimeAttack) {
        throw InputError{"--time-limit", "only a TimeAttack has a time limit, not a " +
                                             std::string(MatchSetupJson::NameOf(setup.mode))};
    }
}

void MatchArgs::CompleteLevel() {
    if (hasMode) {
        throw InputError{"--mode", "a level is played in its own mode; leave --mode out"};
    }
    if (hasTimeLimit) {
        throw InputError{"--time-limit", "a level sets its own time limit"};
    }
    if (hasPlayers && setup.players.size() != 1) {
        throw InputError{"--players", "a level has its own players; name only the first seat"};
    }
    std::optional<PlayerSetup> firstSeat;
    if (hasPlayers) {
        // Copied out before Apply gives the setup the level's own players.
        firstSeat = setup.players.front();
    }
    const bool campaign = levelOption == "--level";
    // The option used is passed as the key, so errors name --level or --level-file, whichever was
    // typed.
    LevelChoice::Apply(setup,
                       campaign ? LevelChoice::Campaign(levelValue, data_, levelOption)
                                : LevelChoice::File(levelValue, data_, levelOption),
                       levelValue, campaign ? GameMode::Campaign : GameMode::CustomLevels,
                       firstSeat, data_, levelOption);
}

PlayerSetup MatchArgs::ParseSpec(std::string_view spec) const {
    PlayerSetup player = MatchSetup::DefaultPlayer();
    // A power, when given, is the last part: local:POWER, ai:PRESET:POWER.
    constexpr std::string_view AI_PREFIX = "ai:";
    const bool isAI = spec.starts_with(AI_PREFIX);
    std::string_view rest = isAI ? spec.substr(AI_PREFIX.size()) : spec;
    // With "ai:P:Q" the prefix goes first, leaving "P:Q"; the first colon then splits it into
    // preset P and power Q. A preset name containing a colon could therefore not be given.
    if (const std::size_t colon = rest.find(':'); colon != std::string_view::npos) {
        player.power = ParsePower(rest.substr(colon + 1));
        rest = rest.substr(0, colon);
    }
    if (!isAI) {
        if (rest != "local") {
            throw InputError{"--players", "expected local[:POWER] or ai:PRESET[:POWER], found \"" +
                                              std::string(spec) + "\""};
        }
        return player;
    }
    const DifficultySettings* preset = data_.FindPreset(rest);
    if (preset == nullptr) {
        throw InputError{"--players", "unknown preset \"" + std::string(rest) + "\" (expected " +
                                          data_.PresetNames() + ")"};
    }
    player.isAI = true;
    // Takes the preset's display name rather than the typed text; MatchOpening::MakePlayer uses it
    // as the computer's name and to find the preset again.
    player.difficulty = preset->displayName;
    return player;
}

PowerType MatchArgs::ParsePower(std::string_view name) {
    // Gathers the names passed over, so the message can list them when none matches.
    std::string known;
    for (const auto& [powerName, power] : MatchSetupJson::PowerNames()) {
        if (powerName == name) {
            return power;
        }
        known += (known.empty() ? "" : ", ") + std::string(powerName);
    }
    throw InputError{"--players",
                     "unknown power \"" + std::string(name) + "\" (expected " + known + ")"};
}

std::vector<PlayerSetup> MatchArgs::ParsePlayers(std::string_view list) const {
    std::vector<PlayerSetup> players;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = list.find(',', start);
        // For "local,ai:P" the comma is at 5, giving "local", and the next part starts at 6.
        // Without a further comma the length is larger than what remains and substr stops at the
        // end. An empty part, as after a trailing comma, is refused by ParseSpec.
        players.push_back(ParseSpec(list.substr(start, comma - start)));
        if (comma == std::string_view::npos) {
            return players;
        }
        start = comma + 1;
    }
}

}  // namespace Kel
