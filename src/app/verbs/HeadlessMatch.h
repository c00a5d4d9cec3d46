// One whole match of the real game without a window: the match scene built from a MatchSetup on
// the headless back end, start pop-ups confirmed at once, scripted actions and snapshots at given
// frames, every board event turned into an output line, until the match is over or its frames
// run out.
//
// Frame 0 is the first tick that begins with every board started and none paused (so after a
// versus countdown); events before it carry negative frames. Actions of frame N happen at the
// input step of tick N, before anything of that tick updates; snapshots at the end of their tick.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/verbs/GameData.h"
#include "app/verbs/MatchFigures.h"
#include "app/verbs/MatchSetup.h"
#include "app/verbs/Scenario.h"
#include "players/Language.h"

namespace Kel {

class HeadlessMatch {
public:
    // Ticks a match may run from frame 0 at most: a day of play.
    static constexpr int MAX_FRAMES = 24 * 60 * 60 * 60;
    // Ticks the match may take to reach frame 0 (pop-up, spawn animation, countdown).
    static constexpr int MAX_SETUP_TICKS = 60 * 60;
    // Ticks a run that keeps a save plays past the end it reports, for the end to be recorded.
    static constexpr int MAX_RECORDING_TICKS = 60 * 60;

    struct Options {
        // Ticks run from frame 0 at most.
        int frames = 0;
        std::uint64_t globalSeed = 0;
        std::span<const ScenarioAction> actions;
        std::span<const int> snapshots;
        // Input of every tick from the first (a replay); none: the actions drive the input.
        std::optional<std::vector<std::uint8_t>> tape;
        bool record = false;
        // The texts' language; none: the system's.
        std::optional<Language> language;
        // Receives every event line in order; none: events are not written.
        std::function<void(const std::string&)> events;
        // The folder of the save that records the match's results; empty: none.
        std::filesystem::path saveFolder;
    };

    struct Outcome {
        // Empty when the match ran.
        std::string error;
        MatchFigures figures;
        // The frame of the last tick played.
        int lastFrame = 0;
        // The input of every tick, when recording.
        std::vector<std::uint8_t> tape;
        // Empty, or why the results did not reach the save of the save folder.
        std::string saveError;
    };

    // The seed of the engine-global generator for a match of this seed.
    static std::uint64_t GlobalSeedFor(std::int32_t seed) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed));
    }

    static Outcome Run(const MatchSetup& setup, const GameData& data, const Options& options);
};

}  // namespace Kel
