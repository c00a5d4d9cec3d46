// The command-line verbs that run the real game, without a window or in it. Each takes the
// arguments after its own name and the streams to write to, and returns the process's exit code,
// so tests call them directly.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace Kel {

inline constexpr int EXIT_OK = 0;
// A run that failed, or a replay whose figures differ.
inline constexpr int EXIT_FAILED = 1;
// Bad arguments or a bad file: one line on the error stream, nothing ran.
inline constexpr int EXIT_BAD_INPUT = 2;

// tavrik sim --mode MODE [--time-limit S] [--players SPEC,...] [--seed N] [--garbage TYPE]
//            [--no-chains] [--max-seconds S] [--events] [--record FILE] | --list-presets
int RunSim(std::span<const std::string> args, std::ostream& out, std::ostream& err);
// tavrik scenario FILE
int RunScenario(std::span<const std::string> args, std::ostream& out, std::ostream& err);
// tavrik replay FILE --headless
int RunReplay(std::span<const std::string> args, std::ostream& out, std::ostream& err);

// tavrik levels check [FILE|DIR...] | show FILE | export W-L [--out FILE]
int RunLevels(std::span<const std::string> args, std::ostream& out, std::ostream& err);
// tavrik save show [FILE] | import FILE.json: the save as JSON, and a save written from JSON.
int RunSave(std::span<const std::string> args, std::ostream& out, std::ostream& err);
// tavrik scores [--mode ScoreAttack|TimeAttack]: the boards' best scores, best first.
int RunScores(std::span<const std::string> args, std::ostream& out, std::ostream& err);
// tavrik achievements: every achievement, whether it is unlocked and when.
int RunAchievements(std::span<const std::string> args, std::ostream& out, std::ostream& err);

// tavrik solve FILE [--max-moves N]: a shortest solution of a puzzle level, a swap a line.
int RunSolve(std::span<const std::string> args, std::ostream& out, std::ostream& err);

// tavrik challenge D [--seed N]: a generated random challenge, as a custom level file.
int RunChallenge(std::span<const std::string> args, std::ostream& out, std::ostream& err);

// tavrik campaign --players ai:PRESET: the whole story played headless, a line per level.
int RunCampaign(std::span<const std::string> args, std::ostream& out, std::ostream& err);

// tavrik icon FOLDER: the icon as FOLDER/NxN/apps/tavrik.png at every icon theme size.
int RunIcon(std::span<const std::string> args, std::ostream& out, std::ostream& err);

// tavrik replay FILE [--fullscreen | --windowed]: the same playback in the game's window.
int RunReplayWindow(std::span<const std::string> args, std::ostream& out, std::ostream& err);
// tavrik [match options] [--record FILE] [--ticks N [--screenshot FILE]] [--fullscreen |
//        --windowed]: the game's window. freshSeed: the match's seed when --seed is not given.
int RunGame(std::span<const std::string> args, std::int32_t freshSeed, std::ostream& out,
            std::ostream& err);
// The window's options, for --help.
std::string GameUsage();

// The game's version, as `tavrik --version` prints it.
std::string_view Version();

// Dispatches args[0] to its verb (or answers --help and --version); none when args name no verb
// (the game opens its window).
std::optional<int> RunCommand(std::span<const std::string> args, std::ostream& out,
                              std::ostream& err);

}  // namespace Kel
