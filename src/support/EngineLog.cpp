/*
 * Connects the log's events to standard error. InitFromCommandLine may set isEnabled and then
 * calls Init, which subscribes one listener per level and keeps the handles for Shutdown. Both
 * hold the log's own lock, so the listeners do not change while another thread raises a message.
 */
#include "support/EngineLog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/Log.h"

namespace Kel {

bool EngineLog::isEnabled = false;

namespace {

struct Handles {
    EventHandle debug = 0, info = 0, warning = 0, error = 0, exception = 0;
};
Handles handles;

void Write(const char* level, const std::string& message, std::string_view context) {
    std::string line = EngineLog::Format(level, message);
    if (!context.empty()) {
        line += " (";
        line += context;
        line += ")";
    }
    line += '\n';
    // The line is built first and written in one call, which keeps its parts together.
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

std::string EngineLog::Format(const char* level, const std::string& message) {
    return std::string(level) + "|" + message;
}

void EngineLog::Init() {
    std::lock_guard lock(Log::Mutex());
    if (!isEnabled || IsAttached()) {
        return;
    }
    // The listener keeps the pointer, not the text, so level must be a string that lasts, as the
    // literals below do.
    auto sink = [](const char* level) {
        return [level](const std::string& m, std::string_view c) { Write(level, m, c); };
    };
    handles.debug = Log::LogDebug().Subscribe(sink("DEBUG"));
    handles.info = Log::LogInfo().Subscribe(sink("INFO"));
    handles.warning = Log::LogWarning().Subscribe(sink("WARN"));
    handles.error = Log::LogError().Subscribe(sink("ERROR"));
    handles.exception = Log::LogException().Subscribe(
        [](const std::exception& e) { std::fprintf(stderr, "EXCEPTION|%s\n", e.what()); });
}

void EngineLog::InitFromCommandLine(int argc, const char* const* argv) {
    // Neither source can switch logging off: an isEnabled that is already true stays so.
    if (const char* env = std::getenv("TAVRIK_LOG");
        env != nullptr && *env != '\0' && std::strcmp(env, "0") != 0) {
        isEnabled = true;
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--log") == 0) {
            isEnabled = true;
        }
    }
    Init();
}

bool EngineLog::IsAttached() {
    // Init sets all the handles together, so one stands for the rest.
    return handles.debug != 0;
}

void EngineLog::Shutdown() {
    std::lock_guard lock(Log::Mutex());
    Log::LogDebug().Unsubscribe(handles.debug);
    Log::LogInfo().Unsubscribe(handles.info);
    Log::LogWarning().Unsubscribe(handles.warning);
    Log::LogError().Unsubscribe(handles.error);
    Log::LogException().Unsubscribe(handles.exception);
    // With the handles back at 0, a later Init can attach again.
    handles = {};
}

}  // namespace Kel
