// Tavrik's entry point: the global options first (--log, --data, --save-dir), then a verb that
// runs without a window, or the game's window.
#include <chrono>
#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/verbs/Verbs.h"
#include "engine/Paths.h"
#include "support/EngineLog.h"

namespace {

// The one reading of the wall clock for the game: a match started without --seed needs a seed
// of its own, and the log prints it so the match can be played again.
std::int32_t FreshSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    // Positive: a seed of 0 or less would have the boards seed themselves.
    return static_cast<std::int32_t>(micros % 2147483646) + 1;
}

}  // namespace

int main(int argc, char** argv) {
    Kel::EngineLog::InitFromCommandLine(argc, argv);
    const Kel::Engine::PathsResult paths = Kel::Engine::Paths::Configure(argc, argv);
    if (!paths.success) {
        std::cerr << "tavrik: " << paths.error << "\n";
        return Kel::EXIT_BAD_INPUT;
    }
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        // Already taken by the log sink.
        if (std::string_view(argv[i]) != "--log") {
            args.emplace_back(argv[i]);
        }
    }
    if (const std::optional<int> code = Kel::RunCommand(args, std::cout, std::cerr)) {
        return *code;
    }
    return Kel::RunGame(args, FreshSeed(), std::cout, std::cerr);
}
