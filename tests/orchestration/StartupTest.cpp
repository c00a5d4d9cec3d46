// Start-up: the first scene's object runs its steps once per launch, stays for the whole run and
// updates the menus' input every tick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/input/Devices.h"
#include "orchestration/KelInitializerScript.h"
#include "players/UIControls.h"

namespace Kel {
namespace {

struct RecordingStartup : StartupHooks {
    std::vector<std::string> calls;
    void (*updated)() = nullptr;
    void SetFrameRate(int fps, int vSync) override {
        calls.push_back("frame rate " + std::to_string(fps) + "/" + std::to_string(vSync));
    }
    void StartServices() override { calls.emplace_back("services"); }
    void LoadSave(void (*whenUpdated)()) override {
        calls.emplace_back("load save");
        updated = whenUpdated;
    }
    void ApplySave() override { calls.emplace_back("apply save"); }
};

// Created after the start-up object, as a menu would be: what the menus saw each tick.
struct MenuProbe : Engine::Behaviour {
    std::vector<bool>* seen = nullptr;
    void Update() override { seen->push_back(UIControls::ActionWasPressed()); }
};

class StartupTest : public ::testing::Test {
protected:
    StartupTest() {
        app.GetServices().Provide<StartupHooks>(hooks);
        app.GetServices().Emplace<Engine::Devices>(devices);
        app.Scenes().RegisterScene("First", [this](Engine::Scene& s) {
            s.Root().CreateChild("Start-up").AddBehaviour<KelInitializerScript>();
            s.Root().CreateChild("Menu").AddBehaviour<MenuProbe>().seen = &menuSaw;
        });
        app.Scenes().LoadScene("First");
    }
    void Tick() {
        app.Tick();
        devices.NextTick();
    }

    // Before the app, which may still reach them as it ends.
    Engine::InputState devices;
    RecordingStartup hooks;
    std::vector<bool> menuSaw;
    Engine::App app;
};

TEST_F(StartupTest, TheStepsRunOnceAndTheSaveIsAppliedWheneverItUpdates) {
    Tick();
    EXPECT_EQ(hooks.calls, std::vector<std::string>{"frame rate 60/1"}) << "on creation";
    ASSERT_NE(KelInitializerScript::Instance(), nullptr);
    Tick();
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"frame rate 60/1", "services", "load save"}));
    ASSERT_NE(hooks.updated, nullptr);
    hooks.updated();
    EXPECT_EQ(hooks.calls.back(), "apply save");

    // The first scene opened again: its new object goes, the first stays and nothing reruns.
    KelInitializerScript* first = KelInitializerScript::Instance();
    app.Scenes().LoadScene("First");
    Tick();
    Tick();
    EXPECT_EQ(KelInitializerScript::Instance(), first);
    EXPECT_EQ(hooks.calls.size(), 4u);
    EXPECT_EQ(app.Scenes().PersistentScene().Root().FindChild("Start-up"), &first->node());
}

TEST_F(StartupTest, TheMenusReadEachTicksInputBeforeAnyMenuAsks) {
    Tick();
    Tick();
    devices.keyboard.Set(Engine::Key::Return, true);
    Tick();
    devices.keyboard.Set(Engine::Key::Return, false);
    Tick();
    EXPECT_EQ(menuSaw, (std::vector<bool>{false, true, false}));
}

}  // namespace
}  // namespace Kel
