// A link button opens its page through the desktop's browser, and nothing without an address or
// without a browser.
#include "ui/OpenLink.h"

#include <gtest/gtest.h>

#include "engine/App.h"
#include "engine/Desktop.h"
#include "engine/Scene.h"
#include "ui/ThemeButton.h"

namespace Kel {
namespace {

// Records the addresses it is asked to open in place of a real browser, so that clicks on linked
// buttons can be checked by what reaches the desktop service.
struct ListeningDesktop final : Engine::Desktop {
    std::vector<std::string> opened;
    bool OpenUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    bool ShowFolder(const std::filesystem::path& /*folder*/) override { return false; }
};

TEST(OpenLinkTest, AClickOpensTheAddressThroughTheDesktopAndAnEmptyOneNothing) {
    // Declared before the app so that it is destroyed after it: the app's services refer to this
    // very object, not to a copy.
    ListeningDesktop desktop;
    Engine::App app;
    Engine::Scene scene("Page");
    Engine::Node& root = scene.Root();
    ThemeButton& sdl = ThemeButton::Create(root, "SDL", "", {200, 40}, {0, 0});
    ThemeButton& none = ThemeButton::Create(root, "None", "", {200, 40}, {0, 60});
    OpenLink::Attach(sdl, "https://www.libsdl.org");
    OpenLink::Attach(none, "");

    sdl.Click();
    EXPECT_TRUE(desktop.opened.empty()) << "without a browser nothing opens";
    // Both links were attached before this call, so the second click works only if the desktop is
    // looked up at click time.
    app.GetServices().Provide<Engine::Desktop>(desktop);
    sdl.Click();
    none.Click();
    // Comparing the whole list also proves that the first click was not kept and replayed once a
    // desktop arrived.
    EXPECT_EQ(desktop.opened, std::vector<std::string>{"https://www.libsdl.org"});
}

}  // namespace
}  // namespace Kel
