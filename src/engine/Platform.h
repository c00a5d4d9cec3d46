// Services of the operating system that are not video, input or sound: the system language, and
// handing a web address or a folder to the desktop's own programs.
#pragma once

#include <string>
#include <vector>

namespace Kel::Engine {

class Platform {
public:
    // The user's language as a lower-case ISO 639-1 code ("en", "fr", "pt"), from the usual locale
    // variables (LANGUAGE, LC_ALL, LC_MESSAGES, LANG); "en" when none names a language.
    static std::string SystemLanguage();
    // Same, from given values of those variables in that order (tests, other back ends).
    static std::string LanguageFromLocale(const std::vector<std::string>& localeValues);

    // Starts a program found on PATH with exactly these arguments: no shell is involved, so no
    // argument can become a command. Returns false (and logs) when it cannot be started. Does not
    // wait for the program.
    static bool StartProgram(const std::vector<std::string>& argv);

    // Opens an http or https address in the desktop's browser. Anything else is refused.
    static bool OpenUrl(const std::string& url);
    // Shows a folder (an absolute path) in the desktop's file browser.
    static bool ShowInFileBrowser(const std::string& absolutePath);

    static bool IsWebAddress(const std::string& url);
};

}  // namespace Kel::Engine
