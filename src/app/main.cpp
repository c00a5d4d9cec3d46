// Tavrik's entry point: the global options first (--log, --data, --save-dir), then a verb that
// runs without a window, or the game's window.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/verbs/Verbs.h"
#include "engine/Paths.h"
#include "support/EngineLog.h"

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
    // The game's window opens here once its scenes exist.
    std::cerr << "tavrik: the game window is not available in this build; try tavrik --help\n";
    return Kel::EXIT_FAILED;
}
