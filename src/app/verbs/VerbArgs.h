// The command lines of the verbs, read apart from running them: each reader throws InputError on
// the first argument it refuses, before anything loads or runs, and the fuzz targets and tests
// read command lines through them without playing a match.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "app/verbs/GameData.h"
#include "app/verbs/HeadlessMatch.h"
#include "app/verbs/MatchSetup.h"
#include "app/verbs/WindowMatch.h"
#include "engine/Time.h"

namespace Kel {

// tavrik sim
struct SimArgs {
    // A match that runs this long without an end is cut off (reason "frames").
    static constexpr double DEFAULT_MAX_SECONDS = 600;
    static constexpr double MAX_SECONDS =
        HeadlessMatch::MAX_FRAMES / static_cast<double>(Engine::TICKS_PER_SECOND);

    MatchSetup setup;
    double maxSeconds = DEFAULT_MAX_SECONDS;
    bool events = false;
    bool listPresets = false;
    bool help = false;
    std::string record;
    std::optional<Language> language;

    // With --help or --list-presets the match options are read but not completed.
    static SimArgs Parse(std::span<const std::string> args, const GameData& data);
};

// tavrik without a verb: the window
struct GameArgs {
    static constexpr int MAX_TICKS = 24 * 3600 * Engine::TICKS_PER_SECOND;

    MatchSetup setup;
    bool hasSeed = false;
    WindowMatch::Options window;
    // The page --screenshot-ui saves; empty: none.
    std::string uiPage;
    bool help = false;

    static GameArgs Parse(std::span<const std::string> args, const GameData& data);
};

// tavrik replay
struct ReplayArgs {
    std::string file;
    bool headless = false;
    // The window's options, read only without --headless.
    WindowMatch::Options window;
    bool help = false;

    // --help anywhere stops the reading there, with nothing else checked.
    static ReplayArgs Parse(std::span<const std::string> args);
};

}  // namespace Kel
