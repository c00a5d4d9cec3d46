// The command-line options that describe a match, shared by every verb that starts one:
// --mode, --players, --seed, --garbage, --time-limit, --no-chains, and --level W-L or
// --level-file FILE for a level (which brings its own mode and players). Each verb reads its
// own options beside them and decides its own defaults for what is not given.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/verbs/GameData.h"
#include "app/verbs/MatchSetup.h"

namespace Kel {

class MatchArgs {
public:
    // data outlives this object: presets are checked against it.
    explicit MatchArgs(const GameData& data) : data_(data) {}

    MatchSetup setup;
    bool hasMode = false;
    bool hasPlayers = false;
    bool hasSeed = false;
    bool hasTimeLimit = false;
    // --level or --level-file, and its value.
    std::string levelOption;
    std::string levelValue;

    // Reads the match option at args[i] and its value, leaving i on the last argument taken;
    // false, with nothing read, when args[i] is not one. Throws InputError.
    bool Read(std::span<const std::string> args, std::size_t& i);

    // Without --players: `versusPlayers` in a versus, one local player otherwise. Then checks the
    // player count against the mode, and refuses a time limit outside a time attack. With a
    // level: reads it and plays it with its own players, --players naming the first seat only.
    void Complete(std::string_view versusPlayers);

    // SPEC,SPEC,... where SPEC is local or ai:PRESET, either followed by :POWER.
    std::vector<PlayerSetup> ParsePlayers(std::string_view list) const;

    // The argument after args[i], moving i on to it; InputError naming args[i] when there is none.
    static const std::string& Value(std::span<const std::string> args, std::size_t& i);
    // The same for an option naming a file to write, which may not be empty.
    static const std::string& FileValue(std::span<const std::string> args, std::size_t& i);

private:
    PlayerSetup ParseSpec(std::string_view spec) const;
    static PowerType ParsePower(std::string_view name);
    void CompleteLevel();

    const GameData& data_;
};

}  // namespace Kel
