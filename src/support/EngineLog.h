// The console sink: writes every log message to standard error as "LEVEL|message". Off unless
// switched on (the --log flag or the TAVRIK_LOG environment variable), so a shipped game is silent.
#pragma once

#include <string>

namespace Kel {

class EngineLog {
public:
    static bool isEnabled;

    // Attaches the sink when isEnabled is true and it is not attached yet.
    static void Init();
    // Switches the sink on from the environment (TAVRIK_LOG set to anything but "" or "0") or
    // from a "--log" argument, then calls Init().
    static void InitFromCommandLine(int argc, const char* const* argv);
    static bool IsAttached();
    // Detaches the sink (tests).
    static void Shutdown();

    // "{0}|{1}" with the level word.
    static std::string Format(const char* level, const std::string& message);
};

}  // namespace Kel
