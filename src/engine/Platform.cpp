/*
 * Picks a language code from the locale variables and starts desktop programs without waiting for
 * them. SystemLanguage gathers the variables that are set, in order of priority, and
 * LanguageFromLocale chooses among them. OpenUrl and ShowInFileBrowser check their argument, then
 * pass it to xdg-open through StartProgram, where the process is spawned. A true result means the
 * program was started, not that the page or folder appeared.
 */
#include "engine/Platform.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <thread>

#include "support/Log.h"

extern char** environ;

namespace Kel::Engine {

namespace {

// "pt_BR.UTF-8" -> "pt"; "C" and "POSIX" name no language.
std::string LanguageOf(const std::string& value) {
    std::string code;
    for (char c : value) {
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            break;
        }
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Length alone turns away "C" (one letter) and "POSIX" (five).
    if (code.size() < 2 || code.size() > 3 || code == "c" || code == "posix") {
        return {};
    }
    return code;
}

}  // namespace

std::string Platform::LanguageFromLocale(const std::vector<std::string>& localeValues) {
    for (const auto& value : localeValues) {
        // LANGUAGE may list several, "fr:en".
        std::string first = value.substr(0, value.find(':'));
        // A value without a language passes the choice on: {"C", "de_DE.UTF-8"} gives "de".
        if (auto code = LanguageOf(first); !code.empty()) {
            return code;
        }
    }
    return "en";
}

std::string Platform::SystemLanguage() {
    std::vector<std::string> values;
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* v = std::getenv(name); v != nullptr && *v != '\0') {
            values.emplace_back(v);
        }
    }
    return LanguageFromLocale(values);
}

bool Platform::StartProgram(const std::vector<std::string>& argv) {
    if (argv.empty() || argv.front().empty()) {
        Log::Error("PLATFORM - no program to start");
        return false;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) {
        // These pointers borrow argv's strings, which outlive the spawn call; the cast only meets
        // its signature.
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        Log::Error("PLATFORM - cannot start " + argv.front());
        return false;
    }
    // Reap it when it ends so it does not linger as a zombie; nobody waits for its result.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

bool Platform::IsWebAddress(const std::string& url) {
    // Searching backwards from position 0 can match only at the start.
    const auto startsWith = [&](const char* prefix) { return url.rfind(prefix, 0) == 0; };
    if (!startsWith("https://") && !startsWith("http://")) {
        return false;
    }
    // Unsigned, so UTF-8 bytes above 0x7F pass; as negative chars they would fail the test against
    // ' '.
    for (unsigned char c : url) {
        if (c <= ' ' || c == 0x7F) {
            return false;  // no spaces or control characters inside an address
        }
    }
    return true;
}

bool Platform::OpenUrl(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("PLATFORM - refusing to open a non-web address");
        return false;
    }
    return StartProgram({"xdg-open", url});
}

bool Platform::ShowInFileBrowser(const std::string& absolutePath) {
    // An absolute path cannot be mistaken for an option of the opener.
    if (absolutePath.empty() || absolutePath.front() != '/') {
        Log::Warning("PLATFORM - refusing to show a relative path: " + absolutePath);
        return false;
    }
    return StartProgram({"xdg-open", absolutePath});
}

}  // namespace Kel::Engine
