// A settings store in a temporary file for the action tests, in the services of the test's own
// app, and the tick helpers the action tests share.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/KeyValueStore.h"
#include "engine/input/InputState.h"
#include "players/PlayerActions.h"
#include "players/UIControls.h"
#include "support/Log.h"

namespace Kel {

struct ActionsFixture : ::testing::Test {
    std::filesystem::path file = std::filesystem::path(::testing::TempDir()) /
                                 (std::string("controls-") +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                                  "-" + std::to_string(::getpid()));
    Engine::App app;
    Engine::KeyValueStore& store = Store();
    Engine::InputState input;
    std::vector<std::string> warnings;
    ScopedSubscription sink{Log::LogWarning(), [this](const std::string& m, std::string_view) {
                                warnings.push_back(m);
                            }};

    ActionsFixture() {
        UIControls::Reload();  // as start-up does
        input.gamepads[0].connected = true;
        input.gamepads[0].id = 5;
        input.gamepads[0].style = Engine::PadStyle::PlayStation;
        input.gamepads[0].name = "Pad";
    }
    ~ActionsFixture() override { std::filesystem::remove(file); }

    // A store that starts empty, in the app's services.
    Engine::KeyValueStore& Store() {
        std::filesystem::remove(file);
        return app.GetServices().Emplace<Engine::KeyValueStore>(file);
    }

    // Updates the menus (and `also`, if given) on this tick's state, then starts the next tick.
    template <typename F>
    void Tick(F&& also) {
        UIControls::Update(input);
        also();
        input.NextTick();
    }
    void Tick() {
        Tick([] {});
    }
};

}  // namespace Kel
