// What a match played in the window leaves behind, on SDL's dummy drivers: the same save and best
// scores as the same match headless, and a picture of the window in the user's pictures folder
// for the screenshot key.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <memory>
#include <regex>

#include "app/VerbFixture.h"
#include "app/verbs/GameData.h"
#include "app/verbs/HeadlessMatch.h"
#include "app/verbs/MatchArgs.h"
#include "app/verbs/WindowMatch.h"

namespace Kel {
namespace {

// The user's folders for the test alone: HOME is the test's, with no user-dirs.dirs.
class FakeHome {
public:
    explicit FakeHome(const std::filesystem::path& home) {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) {
            const char* value = std::getenv(name);
            saved_.emplace_back(
                name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
        }
        setenv("HOME", home.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
    }
    ~FakeHome() {
        for (const auto& [name, value] : saved_) {
            value ? setenv(name, value->c_str(), 1) : unsetenv(name);
        }
    }
    FakeHome(const FakeHome&) = delete;
    FakeHome& operator=(const FakeHome&) = delete;

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

class WindowRecordsTest : public VerbTest {
protected:
    WindowRecordsTest() { EXPECT_FALSE(data.Load(Engine::Paths::DataFolder()).has_value()); }

    WindowMatch::Outcome PlayInWindow(const std::vector<std::string>& args, int ticks,
                                      std::function<void(std::int64_t)> script = {}) {
        MatchArgs match(data);
        for (std::size_t i = 0; i < args.size(); ++i) {
            EXPECT_TRUE(match.Read(args, i)) << args[i];
        }
        match.Complete("local");
        WindowMatch::Options options;
        options.window.width = WIDTH;
        options.window.height = HEIGHT;
        options.ticks = ticks;
        // As the game's own verb seeds it for this match.
        options.globalSeed = HeadlessMatch::GlobalSeedFor(match.setup.seed);
        options.beforeEvents = std::move(script);
        return WindowMatch::Run(match.setup, data, options);
    }

    static void PushKey(SDL_Scancode key, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = key;
        SDL_PushEvent(&event);
    }

    // The scores' lines without the date, which is when each was made.
    static std::string Undated(const std::string& lines) {
        return std::regex_replace(lines, std::regex(R"("date": ?"[^"]*")"), "\"date\":\"\"");
    }

    static constexpr int WIDTH = 640;
    static constexpr int HEIGHT = 360;
    GameData data;
};

TEST_F(WindowRecordsTest, AMatchInTheWindowRecordsWhatTheSameMatchRecordsHeadless) {
    const std::filesystem::path home = TempFile("home");
    const FakeHome fakeHome(home);
    const std::filesystem::path windowSave = Engine::Paths::PersistentFolder();
    // A puzzle the computer solves (its completion and play time), then a score attack it loses
    // at speed level 2 (the best speed level and the best score).
    const std::vector<std::pair<std::vector<std::string>, int>> matches = {
        {{"--level", "1-2", "--players", "ai:Hard", "--seed", "1"}, 420},
        {{"--mode", "ScoreAttack", "--players", "ai:Beginner", "--seed", "17"}, 3100},
    };
    for (const auto& [args, ticks] : matches) {
        const WindowMatch::Outcome outcome = PlayInWindow(args, ticks, [&args](std::int64_t tick) {
            if (args.front() == "--level" && (tick == 300 || tick == 301)) {
                PushKey(SDL_SCANCODE_F12, tick == 300);
            }
        });
        ASSERT_TRUE(outcome.error.empty()) << outcome.error;
        EXPECT_TRUE(outcome.ended) << args.front();
    }
    const std::filesystem::path headlessSave = TempFile("headless");
    Engine::Paths::SetPersistentFolder(headlessSave);
    for (const auto& [args, ticks] : matches) {
        std::vector<std::string> sim = {"sim"};
        sim.insert(sim.end(), args.begin(), args.end());
        ASSERT_EQ(Run(sim).code, EXIT_OK);
    }
    const auto inFolder = [](const std::filesystem::path& folder,
                             const std::vector<std::string>& verb) {
        Engine::Paths::SetPersistentFolder(folder);
        return Run(verb);
    };

    const VerbRun windowShow = inFolder(windowSave, {"save", "show"});
    const VerbRun headlessShow = inFolder(headlessSave, {"save", "show"});
    EXPECT_NE(windowShow.out.find(R"("levels": [{"world": 1, "level": 2, "done": true}])"),
              std::string::npos)
        << windowShow.out;
    EXPECT_NE(windowShow.out.find(R"("maxSpeedLevel": 2)"), std::string::npos) << windowShow.out;
    EXPECT_EQ(windowShow.out, headlessShow.out);
    const VerbRun windowScores = inFolder(windowSave, {"scores"});
    const VerbRun headlessScores = inFolder(headlessSave, {"scores"});
    EXPECT_NE(windowScores.out.find("ScoreAttack"), std::string::npos) << windowScores.out;
    EXPECT_EQ(Undated(windowScores.out), Undated(headlessScores.out));

    // One picture, of the window, in the pictures folder's own folder for the game.
    std::vector<std::filesystem::path> pictures;
    for (const auto& entry : std::filesystem::directory_iterator(home / "Pictures" / "Tavrik")) {
        pictures.push_back(entry.path());
    }
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_TRUE(std::regex_match(pictures[0].filename().string(),
                                 std::regex(R"(Tavrik \d{4}-\d\d-\d\d \d\d-\d\d-\d\d\.png)")))
        << pictures[0];
    int width = 0;
    int height = 0;
    int channels = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load(pictures[0].c_str(), &width, &height, &channels, 4), stbi_image_free);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, WIDTH);
    EXPECT_EQ(height, HEIGHT);
}

}  // namespace
}  // namespace Kel
