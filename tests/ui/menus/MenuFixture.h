// The game as the window boots it, on the headless back end: the menu first, the match scene with
// its presentation, its sounds and the match panels, and the keys a player presses fed through
// the back end's input each tick.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/verbs/CustomLevelLaunch.h"
#include "app/verbs/GameData.h"
#include "app/verbs/GameStartup.h"
#include "app/verbs/MatchOpening.h"
#include "app/verbs/WindowMatch.h"
#include "audio/SoundBank.h"
#include "engine/App.h"
#include "engine/Paths.h"
#include "engine/RoutineScheduler.h"
#include "engine/Time.h"
#include "engine/TweenManager.h"
#include "engine/headless/HeadlessBackend.h"
#include "orchestration/LoadingScript.h"
#include "orchestration/VersusData.h"
#include "persistence/GameSaveHandler.h"
#include "ui/MatchPresentation.h"
#include "ui/ThemedPanels.h"
#include "ui/menus/MenuScript.h"

namespace Kel {

class MenuTest : public ::testing::Test {
protected:
    static constexpr int CELL_SIZE = 16;
    // Enough for any load and its transitions.
    static constexpr int LOAD_TICKS = 600;

    MenuTest() : MenuTest(std::filesystem::path{}) {}
    // With a save kept in that folder (none: the run keeps no save).
    explicit MenuTest(const std::filesystem::path& saveFolder) {
        // The player's own files (custom levels) come from the test's folder, never the user's.
        Engine::Paths::SetPersistentFolder(TestFolder());
        Engine::RoutineScheduler::Instance().Reset();
        Engine::TweenManager::Instance().Reset();
        VersusData::Reset();
        MenuScript::ResetOnPlay();
        presentation = std::make_unique<MatchPresentation>(backend.Video(), bank, CELL_SIZE);
        presentation->SetPanels(&panels);
        sounds = std::make_unique<WindowMatch::Sounds>(backend.Audio().GetMixer(),
                                                       Engine::Paths::DataFolder());
        backend.SetInputScript([this](Engine::InputState& state) { Feed(state); });
        app = std::make_unique<Engine::App>(backend);
        GameScene::Services services;
        services.blockFactory = &bank;
        presentation->Install(services);
        GameStartup::Options startup;
        startup.menu.playCustomLevel = [this](const CommunityLevel& level) {
            return CustomLevelLaunch::Play(level, data);
        };
        sounds->Install(*app, services, startup.menu);
        startup.data = &data;
        startup.save.folder = saveFolder;
        app->GetServices().Provide<Engine::VideoOutput>(backend.Video());
        GameStartup::Boot(*app, std::move(services), std::move(startup));
        applied = GameStartup::ApplyUserSettings(bank);
    }
    ~MenuTest() override {
        applied.clear();
        app.reset();
        Engine::RoutineScheduler::Instance().Reset();
        Engine::TweenManager::Instance().Reset();
        MenuScript::ResetOnPlay();
        std::error_code ignored;
        std::filesystem::remove_all(Engine::Paths::PersistentFolder(), ignored);
        Engine::Paths::Reset();
    }

    // Pressed at the next tick and released at the one after.
    void Tap(Engine::Key key) {
        taps_[Engine::Time::Current().frameCount + 1].push_back(key);
        app->RunTicks(2);
    }
    void Hold(Engine::Key key, bool down) { held_[key] = down; }

    bool RunUntil(const std::function<bool()>& done, int maxTicks = LOAD_TICKS) {
        return app->RunUntil(done, maxTicks);
    }
    // The menu is open, settled and listening.
    // A save that the game keeps has its tutorial behind it: these tests are the menus'.
    bool MenuReady() {
        const bool ready = RunUntil(
            [] { return MenuScript::Instance() != nullptr && !LoadingScript::IsActive(); });
        if (GameSaveHandler* saves = Engine::App::Service<GameSaveHandler>();
            saves != nullptr && saves->IsLoaded()) {
            saves->Data()->tutorialDone = true;
        }
        return ready;
    }

    static MenuScript& Menu() { return *MenuScript::Instance(); }

    // The test's own persistent folder, apart from the same test run by another process; made
    // when first asked for.
    static std::filesystem::path TestFolder() {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("tavrik_menus_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        return folder;
    }

    // Whether a voice of the scene's sound bank plays that sound now.
    static bool SoundPlaying(std::string_view name) {
        const SoundBank* sounds = SoundBank::Instance();
        return sounds != nullptr &&
               std::ranges::any_of(sounds->Sources(), [name](const SoundBank::AudioSource& s) {
                   return s.voice.isPlaying() && s.voice.clip() && s.voice.clip()->Name() == name;
               });
    }

    static GameData Shipped() {
        GameData shipped;
        EXPECT_FALSE(shipped.Load(Engine::Paths::DataFolder()).has_value());
        return shipped;
    }

    GameData data = Shipped();
    BlockDefinitionBank bank = MatchOpening::MakeBank(data);
    Engine::HeadlessBackend backend;
    std::unique_ptr<MatchPresentation> presentation;
    ThemedPanels panels;
    std::unique_ptr<WindowMatch::Sounds> sounds;
    std::unique_ptr<Engine::App> app;
    std::vector<ScopedSubscription> applied;

    // Each tick's keys; a fixture that feeds more devices adds them after these.
    virtual void Feed(Engine::InputState& state) {
        const std::int64_t tick = Engine::Time::Current().frameCount;
        for (Engine::Key key : released_) {
            state.keyboard.Set(key, held_[key]);
        }
        released_.clear();
        for (Engine::Key key : taps_[tick]) {
            state.keyboard.Set(key, true);
            released_.insert(key);
        }
        for (const auto& [key, down] : held_) {
            if (!released_.contains(key)) {
                state.keyboard.Set(key, down);
            }
        }
    }

private:
    std::map<std::int64_t, std::vector<Engine::Key>> taps_;
    std::set<Engine::Key> released_;
    std::map<Engine::Key, bool> held_;
};

}  // namespace Kel
