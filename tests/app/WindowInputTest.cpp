// The windowed game played as a player would, on SDL's dummy drivers: events pushed into SDL's
// queue at chosen ticks stand for the keys, the mouse and the window's size, and what the window
// recorded must play back the same headless.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/VerbFixture.h"
#include "app/verbs/GameData.h"
#include "app/verbs/MatchArgs.h"
#include "app/verbs/WindowMatch.h"
#include "board/BoardPicture.h"

namespace Kel {
namespace {

class WindowInputTest : public VerbTest {
protected:
    WindowInputTest() { EXPECT_FALSE(data.Load(Engine::Paths::DataFolder()).has_value()); }

    MatchSetup Setup(const std::vector<std::string>& args) const {
        MatchArgs match(data);
        for (std::size_t i = 0; i < args.size(); ++i) {
            EXPECT_TRUE(match.Read(args, i)) << args[i];
        }
        match.Complete("local,ai:Normal");
        return match.setup;
    }

    // Runs `ticks` ticks in the window, pushing the events `script` gives for each tick.
    WindowMatch::Outcome Play(const MatchSetup& setup, WindowMatch::Options options, int ticks,
                              std::function<void(std::int64_t)> script) {
        options.ticks = ticks;
        options.beforeEvents = std::move(script);
        return WindowMatch::Run(setup, data, options);
    }

    static void PushKey(SDL_Scancode key, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = key;
        SDL_PushEvent(&event);
    }

    GameData data;
};

// The seeds of the matches the log announced, in order.
std::vector<std::string> MatchSeeds(const LogCapture& log) {
    std::vector<std::string> seeds;
    for (const std::string& message : log.messages) {
        const std::size_t at = message.find(" seed=");
        if (message.find("Game settings:") != std::string::npos && at != std::string::npos) {
            seeds.push_back(message.substr(at + 6));
        }
    }
    return seeds;
}

TEST_F(WindowInputTest, ARetryDrawsAFreshSeedUnlessTheSeedWasGiven) {
    // A two-second time attack of the computer alone is over well before Return is pressed.
    const MatchSetup setup =
        Setup({"--mode", "TimeAttack", "--time-limit", "2", "--players", "ai:Normal"});
    const auto pressReturn = [](std::int64_t tick) {
        if (tick == 400 || tick == 402) {
            PushKey(SDL_SCANCODE_RETURN, tick == 400);
        }
    };
    for (const bool fresh : {true, false}) {
        LogCapture log;
        WindowMatch::Options options;
        options.globalSeed = 9;
        options.freshSeedOnRetry = fresh;
        const WindowMatch::Outcome outcome = Play(setup, options, 480, pressReturn);
        ASSERT_TRUE(outcome.error.empty()) << outcome.error;
        const std::vector<std::string> seeds = MatchSeeds(log);
        ASSERT_EQ(seeds.size(), 2u) << fresh;
        EXPECT_EQ(seeds[0], std::to_string(setup.seed));
        EXPECT_EQ(seeds[1] != seeds[0], fresh) << seeds[1];
    }
}

TEST_F(WindowInputTest, AKeyboardMatchRecordedInTheWindowVerifiesHeadless) {
    // The swap key is also the interface's submit key: it must not press a match button the
    // headless run does not have.
    const std::filesystem::path replay = TempFile("keys.rpl");
    WindowMatch::Options options;
    options.globalSeed = 5;
    options.record = replay;
    const SDL_Scancode keys[] = {SDL_SCANCODE_RIGHT, SDL_SCANCODE_SPACE, SDL_SCANCODE_UP,
                                 SDL_SCANCODE_LEFT,  SDL_SCANCODE_SPACE, SDL_SCANCODE_DOWN};
    const WindowMatch::Outcome outcome =
        Play(Setup({"--seed", "5"}), options, 700, [&keys](std::int64_t tick) {
            if (tick < 200 || tick % 4 > 1) {
                return;
            }
            // Every other key is tapped between two ticks, down and up in one batch of events.
            const std::int64_t round = tick / 4;
            const SDL_Scancode key = keys[round % std::ssize(keys)];
            if (tick % 4 == 0) {
                PushKey(key, true);
            }
            if (tick % 4 == round % 2) {
                PushKey(key, false);
            }
        });
    ASSERT_TRUE(outcome.error.empty()) << outcome.error;
    ASSERT_TRUE(outcome.recordError.empty()) << outcome.recordError;

    const VerbRun verified = Run({"replay", replay.string(), "--headless"});
    EXPECT_EQ(verified.code, EXIT_OK) << verified.err;
}

}  // namespace
}  // namespace Kel
