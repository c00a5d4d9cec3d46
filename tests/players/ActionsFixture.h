// A settings store in a temporary file for the action tests, handed to PlayerActions for the
// test's length, and the tick helpers the action tests share.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/KeyValueStore.h"
#include "engine/input/InputState.h"
#include "players/PlayerActions.h"
#include "players/UIControls.h"
#include "support/Log.h"

namespace Kel {

struct ActionsFixture : ::testing::Test {
    std::filesystem::path file = std::filesystem::path(::testing::TempDir()) /
                                 (std::string("controls-") +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Engine::KeyValueStore store{file};
    Engine::InputState input;
    std::vector<std::string> warnings;
    ScopedSubscription sink{Log::LogWarning(), [this](const std::string& m, std::string_view) {
                                warnings.push_back(m);
                            }};

    ActionsFixture() {
        std::filesystem::remove(file);
        store.DeleteAll();
        PlayerActions::SetStore(&store);
        UIControls::LimitTo(std::nullopt);
        UIControls::Reload();
        input.gamepads[0].connected = true;
        input.gamepads[0].id = 5;
        input.gamepads[0].style = Engine::PadStyle::PlayStation;
        input.gamepads[0].name = "Pad";
    }
    ~ActionsFixture() override {
        PlayerActions::SetStore(nullptr);
        std::filesystem::remove(file);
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
