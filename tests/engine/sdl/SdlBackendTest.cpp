// The SDL back end booted on the dummy drivers through a real App: a tape drives the input and
// the interface, a screenshot comes out, live events are recorded, and bad set-ups are reported.
#include "engine/sdl/SdlBackend.h"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/App.h"
#include "engine/EveryTick.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace Kel::Engine {
namespace {

constexpr int WIDTH = 320, HEIGHT = 240;
// The button, in window pixels (y down): x 20..100, y 180..220.
constexpr Vec2 ON_BUTTON{60, 200};
// Over plain background, so the same point serves to leave the button and to check for black in
// the screenshot.
constexpr Vec2 OFF_BUTTON{250, 40};

class SdlBackendTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The final 0 keeps a driver already chosen in the environment. SDL reads these variables
        // when its subsystems start, so they are set before the first back end is built.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    static SdlBackendSettings Small() {
        SdlBackendSettings settings;
        settings.window = {false, false, WIDTH, HEIGHT};
        return settings;
    }

    // The process id keeps test processes running at the same time out of each other's folder,
    // which TearDown deletes whole.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tavrik-sdl-backend-" + std::to_string(getpid()));
};

// The states of a short session, each moved on from the one before as a device moves them:
// the pointer comes onto the button (which selects it), Space submits it, the pointer clicks it
// over two ticks and leaves.
std::vector<InputState> ClickSession() {
    std::vector<InputState> ticks;
    InputState s;
    for (int tick = 1; tick <= 12; ++tick) {
        // Comes before the tick's own change, so that presses and releases of the previous tick
        // are no longer new while held keys stay held. Space, for example, is newly pressed in
        // tick 3 and merely down in ticks 4 to 6.
        s.NextTick();
        switch (tick) {
            case 2:
                s.mouse.position = ON_BUTTON;
                break;
            case 3:
                s.keyboard.Set(Key::Space, true);
                break;
            case 4:
                s.mouse.buttons.Set(MouseButton::Left, true);
                break;
            case 5:
                s.mouse.buttons.Set(MouseButton::Left, false);
                break;
            case 7:
                s.keyboard.Set(Key::Space, false);
                break;
            case 9:
                s.mouse.position = OFF_BUTTON;
                break;
            default:
                break;
        }
        // Stores a copy; s itself carries on into the next tick.
        ticks.push_back(s);
    }
    return ticks;
}

// A red sprite in the middle of the world camera's view, and a button in the bottom-left corner.
void BuildScene(App& app, SdlBackend& backend, Button*& button) {
    Node& root = app.Scenes().PersistentScene().Root();
    Node& cameraNode = root.CreateChild("Camera");
    Camera& camera = cameraNode.AddBehaviour<Camera>();
    camera.orthographicSize = 2;  // 60 pixels per unit
    camera.clearColor = Color::Black();
    // 30 texels at 60 per unit make half a world unit, which this camera shows as a 30-pixel
    // square around the window's centre.
    const Texture red = backend.Video().CreateTexture(Image(30, 30, Rgba8{255, 0, 0, 255}));
    root.CreateChild("Sprite").SetDrawable(
        std::make_unique<SpriteRenderer>(Sprite::FromTexture(red, 60)));

    Node& canvasNode = root.CreateChild("Canvas");
    Canvas& canvas = canvasNode.AddBehaviour<Canvas>();
    canvas.scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    Node& buttonNode = canvasNode.CreateChild("Button");
    auto& layout = buttonNode.AddBehaviour<RectTransform>();
    // Anchored by its own bottom-left corner, 20 units in from the canvas's. Layout counts y up,
    // so 20 to 60 from the bottom becomes 180 to 220 from the top in a 240-pixel window.
    layout.anchorMin = layout.anchorMax = layout.pivot = {0, 0};
    layout.anchoredPosition = {20, 20};
    layout.sizeDelta = {80, 40};
    buttonNode.AddBehaviour<UIImage>(Color::White());
    button = &buttonNode.AddBehaviour<Button>();
}

TEST_F(SdlBackendTest, PlaysATapeIntoTheGameAndTheInterfaceAndSavesAScreenshot) {
    const std::vector<InputState> session = ClickSession();
    InputTapeWriter writer;
    for (const InputState& s : session) {
        writer.Record(s);
    }
    SdlBackendSettings settings = Small();
    settings.playTape = folder / "click.tape";
    settings.quitAtTapeEnd = true;
    // The tape must be on disk before the back end is constructed, because the constructor is what
    // loads it.
    ASSERT_TRUE(writer.Save(settings.playTape).success);

    SdlBackend backend(settings);
    ASSERT_EQ(backend.Error(), "");
    App app(backend);
    Button* button = nullptr;
    BuildScene(app, backend, button);
    std::vector<std::int64_t> clickTicks;
    button->onClick.Subscribe([&clickTicks] { clickTicks.push_back(Time::Current().frameCount); });

    // The test never creates the "shots" folder, so saving the screenshot has to do so.
    const std::filesystem::path shot = folder / "shots" / "frame.png";
    // Empty until the callback runs, which tells a screenshot that was never answered from one
    // that failed.
    std::optional<bool> saved;
    std::vector<InputState> seen;
    app.Scenes().PersistentScene().Root().CreateChild("Log").AddBehaviour<EveryTick>(
        [&](std::int64_t tick) {
            seen.push_back(Input::Current());
            // Asked for in tick 12, the last of the tape, so the picture must still be delivered
            // although the run is about to stop.
            if (tick == static_cast<std::int64_t>(session.size())) {
                backend.RequestScreenshot(shot, [&saved](bool ok) { saved = ok; });
            }
        });
    // Far more ticks than the tape's 12: the run has to end through quitAtTapeEnd, not by using up
    // this number.
    app.RunTicks(100);

    ASSERT_EQ(seen.size(), session.size()) << "the run stops with the tape";
    for (std::size_t i = 0; i < session.size(); ++i) {
        ASSERT_EQ(seen[i], session[i]) << "tick " << i + 1;
    }
    // Tick 3 is Space submitting the button that the pointer selected in tick 2. Tick 5 is the
    // mouse release that completes the press of tick 4. Space stays down until tick 7 without
    // submitting again.
    EXPECT_EQ(clickTicks, (std::vector<std::int64_t>{3, 5}));
    EXPECT_FALSE(backend.IsPlayingTape());

    ASSERT_EQ(saved, std::optional<bool>(true));
    int width = 0, height = 0, channels = 0;
    stbi_uc* loaded = stbi_load(shot.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(width, WIDTH);
    EXPECT_EQ(height, HEIGHT);
    // Four bytes per pixel whatever channels says: the 4 passed to stbi_load forces RGBA, while
    // channels reports what the file holds.
    const auto pixel = [&](int x, int y) { return loaded + (y * width + x) * 4; };
    EXPECT_EQ(pixel(WIDTH / 2, HEIGHT / 2)[0], 255);  // the sprite
    EXPECT_EQ(pixel(WIDTH / 2, HEIGHT / 2)[1], 0);
    // Green is compared because neither the red sprite nor the black background has any.
    EXPECT_GT(pixel(int(ON_BUTTON.x), int(ON_BUTTON.y))[1], 128);  // the button, over the black
    EXPECT_EQ(pixel(int(OFF_BUTTON.x), int(OFF_BUTTON.y))[1], 0);
    stbi_image_free(loaded);
}

TEST_F(SdlBackendTest, RecordsTheDevicesTickForTickAndQuitsWhenTheWindowCloses) {
    SdlBackendSettings settings = Small();
    settings.recordTape = folder / "live.tape";
    // Declared outside the block because the tape is read back only after the back end is gone,
    // and is then compared with these states.
    std::vector<InputState> published;
    {
        SdlBackend backend(settings);
        ASSERT_EQ(backend.Error(), "");
        const auto push = [](Uint32 type, SDL_Scancode key) {
            SDL_Event event{};
            event.type = type;
            event.key.keysym.scancode = key;
            event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            // SDL copies the event into its queue, so the local one may go out of scope. A result
            // of 1 means it was queued, neither filtered out nor failed.
            ASSERT_EQ(SDL_PushEvent(&event), 1);
        };
        // One entry per tick. The empty third tick shows a key held without a new press, and the
        // fourth releases one key and presses another in the same tick.
        const struct {
            std::vector<std::pair<Uint32, SDL_Scancode>> events;
        } ticks[] = {
            {{}},
            {{{SDL_KEYDOWN, SDL_SCANCODE_X}}},
            {{}},
            {{{SDL_KEYUP, SDL_SCANCODE_X}, {SDL_KEYDOWN, SDL_SCANCODE_Z}}},
            {{{SDL_KEYUP, SDL_SCANCODE_Z}}},
        };
        for (const auto& tick : ticks) {
            for (const auto& [type, key] : tick.events) {
                push(type, key);
            }
            // A single poll takes in all events queued for the tick and publishes one state, so
            // the calls to it count the ticks.
            backend.PollInput();
            published.push_back(Input::Current());
            // With no tape playing, what the game sees is exactly what the devices report.
            EXPECT_EQ(Input::Current(), backend.DeviceState());
        }
        EXPECT_TRUE(published[1].keyboard.WasPressed(Key::X));
        EXPECT_TRUE(published[2].keyboard.IsDown(Key::X));
        EXPECT_FALSE(published[2].keyboard.WasPressed(Key::X));
        EXPECT_TRUE(published[3].keyboard.WasReleased(Key::X));
        EXPECT_TRUE(published[4].keyboard.WasReleased(Key::Z));

        EXPECT_FALSE(backend.QuitRequested());
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        // The poll that notices the closing window still publishes a state, so the tape must hold
        // six ticks: the five above and this one.
        backend.PollInput();
        published.push_back(Input::Current());
        EXPECT_TRUE(backend.QuitRequested());
    }  // saves the tape

    InputTapeReader reader;
    ASSERT_TRUE(reader.Load(settings.recordTape).success);
    ASSERT_EQ(reader.TickCount(), published.size());
    InputState state;
    for (std::size_t i = 0; i < published.size(); ++i) {
        ASSERT_TRUE(reader.Next(state));
        EXPECT_EQ(state, published[i]) << "tick " << i + 1;
    }
}

// F3 shows the frame-time overlay over the picture at the top left, and hides it again.
TEST_F(SdlBackendTest, TheFrameTimeKeyShowsAndHidesTheOverlay) {
    SdlBackend backend(Small());
    ASSERT_EQ(backend.Error(), "");
    App app(backend);
    const auto press = [](Uint32 type) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.scancode = SDL_SCANCODE_F3;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&event);
    };
    // The overlay's text over the black of an empty scene, at the top left.
    const auto panelShown = [&] {
        // Enough frames to pass a refresh of the overlay's text, and the ticks also take in the
        // key event pushed beforehand.
        app.RunTicks(FrameTimeOverlay::REFRESH_FRAMES + 1);
        backend.Render(app);
        const Image frame = backend.Video().ReadPixels();
        bool lit = false;
        // Looks through the top-left 160 x 60 pixels. The scene has nothing in it, so a single
        // pixel with some red can only come from the overlay.
        for (int y = 0; y < HEIGHT / 4; ++y) {
            for (int x = 0; x < WIDTH / 2; ++x) {
                lit |= frame.GetPixel(x, y).r > 0;
            }
        }
        return lit;
    };
    EXPECT_FALSE(panelShown());
    press(SDL_KEYDOWN);
    EXPECT_TRUE(panelShown());
    EXPECT_FALSE(backend.FrameStats().Text().empty());
    // The key goes up in between so that the second key-down is a new press, which hides the
    // overlay.
    press(SDL_KEYUP);
    press(SDL_KEYDOWN);
    EXPECT_FALSE(panelShown());
}

TEST_F(SdlBackendTest, ARefusedTapeIsReportedAndTheDevicesAreUsed) {
    SdlBackendSettings settings = Small();
    settings.playTape = folder / "broken.tape";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // back end opens the file.
    std::ofstream(settings.playTape) << "not a tape";
    settings.quitAtTapeEnd = true;
    SdlBackend backend(settings);
    EXPECT_NE(backend.Error().find("tape"), std::string::npos) << backend.Error();
    EXPECT_FALSE(backend.IsPlayingTape());
    backend.PollInput();
    // quitAtTapeEnd is set, but a refused tape has no end to reach. Polling must go on with the
    // devices instead of quitting at once.
    EXPECT_FALSE(backend.QuitRequested());
}

TEST_F(SdlBackendTest, WithoutADisplayTheDummyDriverStandsInOnlyWhenAllowed) {
    const char* before = std::getenv("SDL_VIDEODRIVER");
    // Copied into a string because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    const std::string previous = before != nullptr ? before : "dummy";
    // Here the 1 replaces the working driver set for the suite with a name SDL does not know, so
    // opening the video has to fail first.
    setenv("SDL_VIDEODRIVER", "tavrik-no-such-driver", 1);
    for (const bool allowed : {true, false}) {
        SdlBackendSettings settings = Small();
        settings.allowDummyDrivers = allowed;
        SdlBackend backend(settings);
        EXPECT_EQ(backend.Video().IsOpen(), allowed);
        // Falling back to the dummy driver counts as success and leaves no error; only the refused
        // fallback reports one.
        EXPECT_EQ(backend.Error().empty(), allowed) << backend.Error();
        // A back end without a window still runs its ticks.
        App app(backend);
        app.RunTicks(2);
        // Each App counts its ticks from zero, so the second pass expects 2 again and not 4.
        EXPECT_EQ(Time::Current().frameCount, 2);
    }
    // The environment belongs to the whole process, so later tests would fail to open a window
    // without this.
    setenv("SDL_VIDEODRIVER", previous.c_str(), 1);
}

TEST(InputRumble, RequestsGoBackToTheSameControllerOnly) {
    InputState devices;
    devices.gamepads[0].connected = true;
    devices.gamepads[0].id = 4;
    devices.gamepads[1].connected = true;
    devices.gamepads[1].id = 9;  // another controller than the one the game saw
    InputState seen = devices;
    seen.gamepads[1].id = 5;
    Input::Publish(seen);
    Input::Requests().gamepads[0].Rumble(0.5f, 0.25f, 0.2f);
    Input::Requests().gamepads[1].Rumble(1.0f, 1.0f, 1.0f);
    // Requests are matched by slot and id together. Slot 0 holds id 4 on both sides and gets its
    // rumble; slot 1 was 5 when the game asked and is 9 now, so that request is dropped.
    Input::TakeRumble(devices);
    EXPECT_EQ(devices.gamepads[0].rumble, (RumbleRequest{0.5f, 0.25f, 0.2f}));
    EXPECT_FALSE(devices.gamepads[1].rumble.has_value());
    EXPECT_FALSE(Input::Current().gamepads[0].rumble.has_value()) << "taken, not copied";
    // Input is shared by the whole process; the reset keeps these made-up controllers from
    // reaching other tests.
    Input::Reset();
}

}  // namespace
}  // namespace Kel::Engine
