// Pictures of the match: the screenshot key takes one on its release, named by the date without
// overwriting anything, and sharing shows the pictures' folder once the picture is written.
#include "persistence/Screenshoter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <utility>

#include "SaveFolder.h"
#include "engine/App.h"
#include "engine/Desktop.h"
#include "engine/input/Devices.h"
#include "engine/render/FrameCapture.h"
#include "players/UIControls.h"

namespace Kel {
namespace {

// Keeps every request; the test decides when and how each write ends.
struct HeldCapture final : Engine::FrameCapture {
    // Requests in the order they came. Calling the second part of a pair ends that write, with
    // success or with an error text.
    std::vector<std::pair<std::filesystem::path, Done>> asked;
    void SaveNextFrame(std::filesystem::path png, Done done) override {
        asked.emplace_back(std::move(png), std::move(done));
    }
};

// Notes the folders it is asked to show and opens nothing on the machine running the tests.
struct ListeningDesktop final : Engine::Desktop {
    std::vector<std::filesystem::path> shown;
    bool OpenUrl(const std::string& /*url*/) override { return false; }
    bool ShowFolder(const std::filesystem::path& folder) override {
        shown.push_back(folder);
        return true;
    }
};

class ScreenshoterTest : public SaveFolder {
protected:
    void SetUp() override {
        // Needed first, as the pictures' folder lies within the test's own.
        SaveFolder::SetUp();
        // Names are in the machine's time zone.
        const char* tz = std::getenv("TZ");
        // Copied into a string because setenv may change or free what getenv pointed to.
        savedTz = tz != nullptr ? std::optional<std::string>(tz) : std::nullopt;
        setenv("TZ", "UTC", 1);
        // The C library keeps its own copy of the zone; this makes it take up the new TZ.
        tzset();
        app.GetServices().Emplace<Engine::Devices>(input);
        app.GetServices().Provide<Engine::Desktop>(desktop);
    }
    void TearDown() override {
        // A variable that was not set is removed again and not left empty, since the two can mean
        // different zones.
        savedTz ? setenv("TZ", savedTz->c_str(), 1) : unsetenv("TZ");
        tzset();
        SaveFolder::TearDown();
    }

    // Starts a scene holding the behaviour and returns its instance. With drawn false no frame
    // capture is provided, which is how a run without a picture is imitated. The capture must be
    // provided before the scene loads.
    Screenshoter& Open(bool drawn) {
        if (drawn) {
            app.GetServices().Provide<Engine::FrameCapture>(capture);
        }
        // The clock stands still, so pictures within a test share one date and have to be told
        // apart by number.
        Screenshoter::Services services{pictures, [] { return std::int64_t{1798219506000}; }};
        app.Scenes().RegisterScene("Game", [services](Engine::Scene& s) {
            s.Root().CreateChild("Screenshots").AddBehaviour<Screenshoter>(services);
        });
        app.Scenes().LoadScene("Game");
        Tick();
        return *Screenshoter::Instance();
    }
    void Tick() {
        // The controls take in the keys before the app's tick uses them, and the input moves on
        // last. Moving it earlier would lose the press or release before the behaviour could see
        // it.
        UIControls::Update(input);
        app.Tick();
        input.NextTick();
    }
    void TapF12() {
        // Two ticks, one with the key down and one with it up. The count is taken first so that a
        // second tap in the same test is checked as well.
        const std::size_t before = capture.asked.size();
        input.keyboard.Set(Engine::Key::F12, true);
        Tick();
        EXPECT_EQ(capture.asked.size(), before) << "a picture waits for the key's release";
        input.keyboard.Set(Engine::Key::F12, false);
        Tick();
    }

    std::optional<std::string> savedTz;
    std::filesystem::path pictures = folder / "Pictures" / "Tavrik";
    ListeningDesktop desktop;
    std::vector<std::filesystem::path>& shown = desktop.shown;
    Engine::InputState input;
    HeldCapture capture;
    // Declared last so that it is destroyed first, while the input, desktop and capture it was
    // given still exist.
    Engine::App app;
};

TEST_F(ScreenshoterTest, TheKeyTakesAPictureNamedByTheDateThatOverwritesNothing) {
    Open(true);
    std::filesystem::create_directories(pictures);
    // Takes the plain name, so the first picture has to be (2). That one is never written by the
    // held capture, so the second picture gets (3) from the names already handed out and not from
    // a look at the disk.
    std::ofstream(pictures / "Tavrik 2026-12-25 17-25-06.png") << "the player's own";
    TapF12();
    TapF12();
    ASSERT_EQ(capture.asked.size(), 2u);
    EXPECT_EQ(capture.asked[0].first, pictures / "Tavrik 2026-12-25 17-25-06 (2).png");
    EXPECT_EQ(capture.asked[1].first, pictures / "Tavrik 2026-12-25 17-25-06 (3).png")
        << "a picture still being written keeps its name";

    // Ends the first write well and the second with an error; each is logged on its own.
    capture.asked[0].second({true, ""});
    capture.asked[1].second({false, "disk full"});
    EXPECT_NE(std::ranges::find(infos, "Screenshot saved at " + capture.asked[0].first.string()),
              infos.end());
    EXPECT_EQ(errors, std::vector<std::string>{"Screenshot - not saved: disk full"});
    EXPECT_TRUE(shown.empty()) << "the key only takes pictures";
}

TEST_F(ScreenshoterTest, SharingShowsTheFolderOnceThePictureIsWritten) {
    Screenshoter& shots = Open(true);
    shots.Share();
    ASSERT_EQ(capture.asked.size(), 1u);
    EXPECT_TRUE(shown.empty()) << "not before the picture is there";
    capture.asked[0].second({true, ""});
    EXPECT_EQ(shown, std::vector<std::filesystem::path>{pictures});
}

TEST_F(ScreenshoterTest, WithNothingDrawnSharingShowsTheFolderAtOnce) {
    // TakeScreenshot answers false without a capture, and Share must then not wait for a write
    // that won't come.
    Screenshoter& shots = Open(false);
    EXPECT_FALSE(shots.TakeScreenshot());
    shots.Share();
    EXPECT_EQ(shown, std::vector<std::filesystem::path>{pictures});
    // The test has not made this folder, so sharing must have created it.
    EXPECT_TRUE(std::filesystem::is_directory(pictures)) << "the browser is shown a folder";
}

}  // namespace
}  // namespace Kel
