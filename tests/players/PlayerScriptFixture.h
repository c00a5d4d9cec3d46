// A headless match of one human player for the controller tests: a board drawn from a picture, its
// driver, a camera of 100 pixels per board cell on the default screen, and the device state that
// each test sets before every tick.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/input/Devices.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "match/DriverFixture.h"
#include "players/BoardPointers.h"
#include "players/PlayerActions.h"
#include "players/PlayerScript.h"
#include "players/Rumbler.h"
#include "players/UserSettings.h"

namespace Kel {

struct RecordingHud : PlayerScript::Hud {
    std::vector<bool> speedLit;
    std::vector<bool> glyphsShown;
    int pauses = 0;
    int restarts = 0;
    int powerClicks = 0;
    bool matchPaused = false;
    void SetSpeedActivated(int, bool on) override { speedLit.push_back(on); }
    void ClickPower(int) override { ++powerClicks; }
    void ClickRestart() override { ++restarts; }
    void ShowButtonGlyphs(int, const PlayerActions* actions) override {
        glyphsShown.push_back(actions != nullptr);
    }
    bool IsMatchPaused() const override { return matchPaused; }
    void Pause() override { ++pauses; }
};

class PlayerTest : public DriverTest {
protected:
    static constexpr float PIXELS_PER_CELL = 100.0f;

    PlayerTest() {
        Engine::Screen::SetSize(Engine::Screen::DEFAULT_SIZE);
        app.GetServices().Emplace<Engine::Devices>(devices);
        app.GetServices().Provide<UserSettings>(settings);
        devices.gamepads[0].connected = true;
        devices.gamepads[0].id = 5;
        devices.gamepads[0].name = "Pad";
    }
    // The lent services go before the app, whose objects may still reach them as they end.
    ~PlayerTest() override {
        app.GetServices().Remove<Engine::Devices>();
        app.GetServices().Remove<UserSettings>();
    }
    // A human controller created before its board, as the match does, both started; the camera
    // looks at the board's middle.
    PlayerScript& Play(GridSettings board, std::optional<Engine::InputDevice> device = std::nullopt,
                       KeySet keys = KeySet::Main) {
        Engine::Node& root = app.Scenes().ActiveScene()->Root();
        Engine::Node& playerNode = root.CreateChild("Player");
        controller = &playerNode.AddBehaviour<PlayerScript>();
        controller->hud = &hud;
        controller->player.device = device;
        controller->player.keys = keys;
        Engine::Node& cameraNode = playerNode.CreateChild("Camera");
        cameraNode.position = {static_cast<float>(board.width) / 2,
                               static_cast<float>(board.height) / 2, -10};
        camera = &cameraNode.AddBehaviour<Engine::Camera>();
        camera->orthographicSize =
            static_cast<float>(Engine::Screen::DEFAULT_SIZE.height) / 2 / PIXELS_PER_CELL;
        controller->cam = camera;
        controller->player.gridSettings = board;
        driver = &AddDriver(std::move(board));
        driver->playerScript = controller;
        controller->grid = driver;
        Tick();
        driver->StartGrid();
        return *controller;
    }

    // One tick on the current device state, its pointers placed on the board as the window
    // places them; the next tick starts from it with its edges cleared.
    void Tick() {
        if (controller != nullptr) {
            BoardPointers::Place(devices, std::span(&controller, 1));
        }
        app.Tick();
        devices.NextTick();
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) {
            Tick();
        }
    }
    // A key or pad button pressed for one tick.
    void Tap(Engine::Key key) {
        devices.keyboard.Set(key, true);
        Tick();
        devices.keyboard.Set(key, false);
        Tick();
    }
    void Tap(Engine::PadButton button) {
        devices.gamepads[0].buttons.Set(button, true);
        Tick();
        devices.gamepads[0].buttons.Set(button, false);
        Tick();
    }
    // Keyboard mode, entered with a key that does nothing on the board.
    void EnterKeyboardMode() {
        Tap(Engine::Key::P);
        hud.pauses = 0;
        ASSERT_EQ(controller->input, InputType::GamepadKeyboard);
    }
    void EnterPadMode() {
        Tap(Engine::PadButton::B);
        ASSERT_EQ(controller->input, InputType::GamepadKeyboard);
    }

    // Board cell units to the window pixels the mouse and touches report.
    Vec2 ToWindow(Vec2 world) const {
        const Vec2 screen = camera->WorldToScreenPoint(world);
        return {screen.x, static_cast<float>(Engine::Screen::Size().height) - screen.y};
    }
    const BlockDefinition* KindAt(int x, int y) const {
        return driver->TheGrid()->Get(x, y)->Definition();
    }
    int Column() const { return static_cast<int>(controller->padCursorLoc.x); }
    int Row() const { return static_cast<int>(controller->padCursorLoc.y); }

    Engine::InputState devices;
    UserSettings settings;
    RecordingHud hud;
    PlayerScript* controller = nullptr;
    Engine::Camera* camera = nullptr;
    GridScript* driver = nullptr;
};

}  // namespace Kel
