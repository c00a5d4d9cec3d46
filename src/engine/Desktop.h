// The desktop's own programs as the game asks for them: a web page in the browser, a folder in
// the file browser. One of the running game's services, the window's; a run without it opens
// nothing, and a test lends one that only listens.
#pragma once

#include <filesystem>
#include <string>

#include "engine/Platform.h"

namespace Kel::Engine {

class Desktop {
public:
    virtual ~Desktop() = default;
    // An http or https address; false (logged) when refused or not started.
    virtual bool OpenUrl(const std::string& url) = 0;
    // An absolute path; false (logged) when refused or not started.
    virtual bool ShowFolder(const std::filesystem::path& folder) = 0;
};

// Through the platform's programs, each started with an argument vector, never a shell.
class PlatformDesktop final : public Desktop {
public:
    bool OpenUrl(const std::string& url) override { return Platform::OpenUrl(url); }
    bool ShowFolder(const std::filesystem::path& folder) override {
        return Platform::ShowInFileBrowser(folder.string());
    }
};

}  // namespace Kel::Engine
