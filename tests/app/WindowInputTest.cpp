// The windowed game played as a player would, on SDL's dummy drivers: events pushed into SDL's
// queue at chosen ticks stand for the keys, the mouse and the window's size, and what the window
// recorded must play back the same headless.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/VerbFixture.h"
#include "app/verbs/GameData.h"
#include "app/verbs/MatchArgs.h"
#include "app/verbs/WindowMatch.h"
#include "board/BoardPicture.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "match/GridScript.h"
#include "orchestration/KelGameScript.h"
#include "players/PlayerScript.h"
#include "support/Random.h"
#include "ui/GameUIScript.h"
#include "ui/PausePanel.h"
#include "ui/PlayerUI.h"
#include "ui/ThemedPanels.h"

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

    // The window pixel where the local player sees the middle of a cell of its board.
    static Vec2 CellOnWindow(int x, float y) {
        const PlayerScript& player = *KelGameScript::Instance()->Players().front();
        const Vec2 world =
            player.grid->node().WorldTransform().Apply({static_cast<float>(x) + 0.5f, y + 0.5f});
        const Vec2 screen = player.cam->WorldToScreenPoint(world);
        return {screen.x, static_cast<float>(Engine::Screen::Size().height) - screen.y};
    }

    static void PushMouse(Uint32 type, Vec2 at) {
        SDL_Event event{};
        event.type = type;
        const int x = static_cast<int>(std::lround(at.x));
        const int y = static_cast<int>(std::lround(at.y));
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.x = x;
            event.button.y = y;
        }
        SDL_PushEvent(&event);
    }

    struct Swaps {
        int beforeResize = 0;
        int all = 0;
    };

    // A finger as a touch screen reports it: in fractions of the window.
    static void PushFinger(Uint32 type, Vec2 at) {
        SDL_Event event{};
        event.type = type;
        int width = 1;
        int height = 1;
        SDL_GetWindowSize(SDL_GetWindowFromID(1), &width, &height);
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = 7;
        event.tfinger.windowID = 1;
        event.tfinger.x = at.x / static_cast<float>(width);
        event.tfinger.y = at.y / static_cast<float>(height);
        event.tfinger.pressure = 1;
        SDL_PushEvent(&event);
    }

    // A pointer going down, moving and lifting: the mouse's or a finger's events.
    static void Push(bool finger, int phase, Vec2 at) {
        static constexpr Uint32 MOUSE[] = {SDL_MOUSEBUTTONDOWN, SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP};
        static constexpr Uint32 FINGER[] = {SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP};
        if (finger) {
            PushFinger(FINGER[phase], at);
            return;
        }
        if (phase == 0) {
            PushMouse(SDL_MOUSEMOTION, at);
        }
        PushMouse(MOUSE[phase], at);
    }

    // Drags a block of row 1 a cell and a half sideways every 30 ticks from tick 200, alternating
    // columns and directions, with the mouse or a finger, and resizes the window at `resizeTick`.
    // Returns the local board's swaps as the window saw them.
    Swaps DragAndRecord(const std::filesystem::path& replay, bool finger, std::int64_t resizeTick) {
        WindowMatch::Options options;
        options.globalSeed = 3;
        options.record = replay;
        Swaps swaps;
        const WindowMatch::Outcome outcome =
            Play(Setup({"--seed", "3", "--garbage", "None"}), options, 640, [&](std::int64_t tick) {
                if (KelGameScript::Instance() == nullptr || tick < 200) {
                    return;
                }
                swaps.all = KelGameScript::Instance()->Board(0).Moves();
                if (tick == resizeTick) {
                    swaps.beforeResize = swaps.all;
                    SDL_SetWindowSize(SDL_GetWindowFromID(1), 900, 700);
                }
                const std::int64_t round = tick / 30;
                const int column = 1 + static_cast<int>(round % 4);
                const float along = round % 2 == 0 ? 1.0f : -1.0f;
                const Vec2 start = CellOnWindow(column, 1);
                const Vec2 cell = CellOnWindow(column + 1, 1) - CellOnWindow(column, 1);
                switch (tick % 30) {
                    case 0:
                        Push(finger, 0, start);
                        break;
                    case 3:
                        Push(finger, 1, start + cell * (0.6f * along));
                        break;
                    case 6:
                        Push(finger, 1, start + cell * (1.6f * along));
                        break;
                    case 9:
                        Push(finger, 2, start + cell * (1.6f * along));
                        break;
                    default:
                        break;
                }
            });
        EXPECT_TRUE(outcome.error.empty()) << outcome.error;
        EXPECT_TRUE(outcome.recordError.empty()) << outcome.recordError;
        return swaps;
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

// Five minutes of keys at a human pace (moves, swaps, fast rise, and Return to play again once a
// match is over; never the pause key): no tick of it finds a running match paused.
TEST_F(WindowInputTest, AKeyboardMatchOfFiveMinutesNeverPausesByItself) {
    constexpr int MINUTES = 5;
    WindowMatch::Options options;
    options.globalSeed = 3;
    // A small window: the test is about input, and drawing is what takes the time.
    options.window.width = 480;
    options.window.height = 270;
    const SDL_Scancode keys[] = {SDL_SCANCODE_LEFT,  SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP,
                                 SDL_SCANCODE_DOWN,  SDL_SCANCODE_SPACE, SDL_SCANCODE_SPACE,
                                 SDL_SCANCODE_LCTRL, SDL_SCANCODE_RETURN};
    Random pace(11);
    SDL_Scancode held = SDL_SCANCODE_UNKNOWN;
    std::int64_t release = 0;
    std::int64_t next = 0;
    int running = 0;
    int paused = 0;
    const WindowMatch::Outcome outcome =
        Play(Setup({"--mode", "ScoreAttack", "--players", "local", "--seed", "3"}), options,
             MINUTES * 60 * Engine::TICKS_PER_SECOND, [&](std::int64_t tick) {
                 if (const KelGameScript* game = KelGameScript::Instance();
                     game != nullptr && !game->IsOver()) {
                     ++running;
                     paused += game->IsPaused() ? 1 : 0;
                 }
                 if (held != SDL_SCANCODE_UNKNOWN && tick >= release) {
                     PushKey(held, false);
                     held = SDL_SCANCODE_UNKNOWN;
                 }
                 if (tick >= next && held == SDL_SCANCODE_UNKNOWN) {
                     held = keys[pace.Range(0, static_cast<int>(std::size(keys)))];
                     PushKey(held, true);
                     release = tick + pace.Range(1, 6);
                     next = tick + pace.Range(6, 20);
                 }
             });
    ASSERT_TRUE(outcome.error.empty()) << outcome.error;
    ASSERT_TRUE(outcome.started);
    EXPECT_GT(running, (MINUTES - 1) * 60 * Engine::TICKS_PER_SECOND) << "matches were played";
    EXPECT_EQ(paused, 0);
}

// Where the window shows a node of the match display: the middle of its rectangle, in window
// pixels.
Vec2 MiddleOnWindow(const Engine::Node& node) {
    const Engine::PixelSize screen = Engine::Screen::Size();
    const Rect r = node.GetBehaviour<Engine::RectTransform>()->GetScreenRect(screen);
    return {r.x + r.width / 2, static_cast<float>(screen.height) - (r.y + r.height / 2)};
}

// The on-screen PAUSE button clicked twice and the RISE button held: the replay has no interface
// to click, and must pause and rise where the window did.
TEST_F(WindowInputTest, OnScreenButtonsRecordedInTheWindowVerifyHeadless) {
    const std::filesystem::path replay = TempFile("buttons.rpl");
    WindowMatch::Options options;
    options.globalSeed = 4;
    options.record = replay;
    int pausedTicks = 0;
    int risingTicks = 0;
    const WindowMatch::Outcome outcome =
        Play(Setup({"--seed", "4", "--garbage", "None"}), options, 600, [&](std::int64_t tick) {
            const GameUIScript* display = GameUIScript::Instance();
            const KelGameScript* game = KelGameScript::Instance();
            if (display == nullptr || game == nullptr || tick < 200) {
                return;
            }
            pausedTicks += game->IsPaused() ? 1 : 0;
            risingTicks += game->Board(0).IsSpeeding() ? 1 : 0;
            const Vec2 pause = MiddleOnWindow(display->PauseButton()->node());
            const Vec2 rise = MiddleOnWindow(display->GetWidgets(0)->GetSpeedUpButton().node());
            // The pause panel covers the pause button: its resume button resumes.
            const PausePanel* panel = ThemedPanels::FindPausePanel();
            const Vec2 resume = panel != nullptr
                                    ? MiddleOnWindow(panel->Buttons().Buttons().front()->node())
                                    : pause;
            switch (tick) {
                case 250:
                    PushMouse(SDL_MOUSEMOTION, pause);
                    PushMouse(SDL_MOUSEBUTTONDOWN, pause);
                    break;
                case 320:
                    PushMouse(SDL_MOUSEMOTION, resume);
                    PushMouse(SDL_MOUSEBUTTONDOWN, resume);
                    break;
                case 253:
                    PushMouse(SDL_MOUSEBUTTONUP, pause);
                    break;
                case 323:
                    PushMouse(SDL_MOUSEBUTTONUP, resume);
                    break;
                case 400:
                    PushMouse(SDL_MOUSEMOTION, rise);
                    PushMouse(SDL_MOUSEBUTTONDOWN, rise);
                    break;
                case 460:
                    PushMouse(SDL_MOUSEBUTTONUP, rise);
                    break;
                default:
                    break;
            }
        });
    ASSERT_TRUE(outcome.error.empty()) << outcome.error;
    ASSERT_TRUE(outcome.recordError.empty()) << outcome.recordError;
    EXPECT_GT(pausedTicks, 50);
    EXPECT_GT(risingTicks, 50);

    const VerbRun verified = Run({"replay", replay.string(), "--headless"});
    EXPECT_EQ(verified.code, EXIT_OK) << verified.err;
}

class WindowPointerTest : public WindowInputTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WindowPointerTest, APointerMatchRecordedInTheWindowVerifiesHeadless) {
    // The window keeps its size (the resize falls after the last tick).
    const std::filesystem::path replay = TempFile("pointer.rpl");
    EXPECT_GE(DragAndRecord(replay, GetParam(), 10000).all, 6);
    const VerbRun verified = Run({"replay", replay.string(), "--headless"});
    EXPECT_EQ(verified.code, EXIT_OK) << verified.err;
}

TEST_P(WindowPointerTest, APointerMatchResizedMidwayVerifiesHeadless) {
    // The same pixels fall on other cells after the resize; the headless run has no window.
    const std::filesystem::path replay = TempFile("resized.rpl");
    const Swaps swaps = DragAndRecord(replay, GetParam(), 400);
    EXPECT_GE(swaps.beforeResize, 3);
    EXPECT_GE(swaps.all - swaps.beforeResize, 3);
    const VerbRun verified = Run({"replay", replay.string(), "--headless"});
    EXPECT_EQ(verified.code, EXIT_OK) << verified.err;
}

INSTANTIATE_TEST_SUITE_P(MouseAndTouch, WindowPointerTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Touch" : "Mouse"; });

}  // namespace
}  // namespace Kel
