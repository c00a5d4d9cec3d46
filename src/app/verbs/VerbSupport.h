// What the verbs share: loading the shipped data, writing a refusal as one line, reading
// numbers from arguments, and the final line of a match.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "app/verbs/GameData.h"
#include "app/verbs/InputError.h"
#include "app/verbs/MatchFigures.h"
#include "app/verbs/MatchSetup.h"
#include "app/verbs/Replay.h"
#include "app/verbs/VerbArgs.h"
#include "players/Language.h"

namespace Kel {

class VerbSupport {
public:
    // The data folder's kinds and presets; none, with the message written, when they fail (the
    // verb then exits with EXIT_BAD_INPUT).
    static std::optional<GameData> LoadData(std::string_view verb, std::ostream& err);

    // "tavrik VERB: [SOURCE: ]key: what"
    static void Refuse(std::ostream& err, std::string_view verb, std::string_view source,
                       const InputError& error);

    // The whole text as a number, or an InputError naming `key`.
    static std::int64_t ParseInt(std::string_view text, const std::string& key, std::int64_t min,
                                 std::int64_t max);
    static double ParseNumber(std::string_view text, const std::string& key, double min,
                              double max);

    // --lang NAME: a Language member name ("Japanese"), or an InputError listing them.
    static Language ParseLanguage(std::string_view text, const std::string& key);

    // The line a sim prints and a replay checks against: mode, seed, ticks, then the figures.
    static std::string SummaryLine(const MatchSetup& setup, const MatchFigures& figures);

    // The arguments, the shipped data and the replay file for `tavrik replay`, in the window or
    // not. None when all three were read; else the exit code, with the refusal written to `err`
    // (or, for --help, `usage` to `out`).
    static std::optional<int> OpenReplay(std::span<const std::string> args, std::string_view usage,
                                         std::ostream& out, std::ostream& err, ReplayArgs& parsed,
                                         std::optional<GameData>& data, Replay& replay);
    // Prints the played match's line and every difference from the recorded figures; the exit
    // code says whether they match.
    static int CheckReplay(const std::string& file, const Replay& replay,
                           const MatchFigures& played, std::ostream& out, std::ostream& err);
};

}  // namespace Kel
