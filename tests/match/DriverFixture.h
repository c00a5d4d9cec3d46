// A headless match of one board for the driver tests: an app with one scene, a driver built from a
// picture, and recorders standing in for the audio, the effects and the player's controller.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/App.h"
#include "engine/RoutineScheduler.h"
#include "engine/TweenManager.h"
#include "match/GridScript.h"
#include "match/TestKinds.h"
#include "support/Log.h"

namespace Kel {

// Names are kept in call order, repeats included, and are not cleared between drivers. A test that
// starts several drivers has to clear the list before it counts again.
struct RecordingAudio : MatchAudio {
    std::vector<std::string> sounds;
    void PlaySound(std::string_view name) override { sounds.emplace_back(name); }
    int Count(std::string_view name) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }
};

struct ChainShown {
    int shownCount;
    Color color;
};

struct RecordingEffects : MatchEffects {
    std::vector<ChainShown> chains;
    std::vector<std::int64_t> comboPoints;
    void ShowChain(Vec3, int shownCount, Color color) override {
        chains.push_back({shownCount, color});
    }
    // Of a combo only the points survive here; the position, the counts and the kind are dropped.
    void ShowCombo(Vec3, int, int, std::int64_t points, const BlockDefinition*,
                   std::span<const Vec3>) override {
        comboPoints.push_back(points);
    }
};

struct RecordingPower : BoardPower {
    // The answer given to the driver when it asks whether the power may be used; a test sets it to
    // false to refuse.
    bool canUse = true;
    int used = 0;
    float multiplicator = 1.0f;
    PowerType Type() const override { return PowerType::Bomb; }
    float ChargeMultiplicator() const override { return multiplicator; }
    bool CanUsePower(GridScript&, Grid&) override { return canUse; }
    void UsePower(GridScript&, Grid&) override { ++used; }
};

// Controller and carried power are one object, so assigning a fresh value resets the vibrations,
// the achievements and the power's fields together, while drivers keep a valid pointer to it.
struct RecordingController : IGridController, RecordingPower {
    int vibrations = 0;
    std::vector<std::string> achievements;
    BoardPower* CarriedPower() override { return this; }
    void Vibrate(float, float, float) override { ++vibrations; }
    void UnlockAchievement(std::string_view id) override { achievements.emplace_back(id); }
};

class DriverTest : public ::testing::Test {
protected:
    DriverTest() {
        // The scheduler and the tween manager are shared by the whole process, so what an earlier
        // test left running has to go before this app's first tick.
        Engine::RoutineScheduler::Instance().Reset();
        Engine::TweenManager::Instance().Reset();
        app.Scenes().RegisterScene("Match", [](Engine::Scene&) {});
        app.Scenes().LoadScene("Match");
        app.Tick();
        errors = Log::LogError().Subscribe(
            [this](const std::string& m, std::string_view) { errorLog.push_back(m); });
        warnings = Log::LogWarning().Subscribe(
            [this](const std::string& m, std::string_view) { warningLog.push_back(m); });
    }
    ~DriverTest() override {
        // The log outlives the fixture and both handlers write into its vectors. Left subscribed,
        // they would touch a destroyed object at the next message.
        Log::LogError().Unsubscribe(errors);
        Log::LogWarning().Unsubscribe(warnings);
    }

    // A driver with these settings, built by the next tick.
    GridScript& AddDriver(std::optional<GridSettings> s) {
        Engine::Node& node = app.Scenes().ActiveScene()->Root().CreateChild("Grid");
        GridScript& d = node.AddBehaviour<GridScript>();
        d.settings = std::move(s);
        d.blockFactory = &kinds;
        // A fixed seed makes random choices repeat from run to run.
        d.seed = 7;
        d.audio = &audio;
        d.effects = &effects;
        d.playerScript = &controller;
        return d;
    }
    // Built, ready and started.
    GridScript& StartDriver(GridSettings s) {
        GridScript& d = AddDriver(std::move(s));
        app.Tick();
        // StartGrid refuses a board that is not ready, so settings passed here must not leave the
        // spawn animation running after the single tick.
        d.StartGrid();
        return d;
    }

    void Ticks(int n) { app.RunTicks(n); }
    // Ticks until done() holds; the number of ticks run, or -1 when it never held.
    int TicksUntil(const std::function<bool()>& done, int maxTicks = 600) {
        // The condition is asked before the first tick, so 0 means it held already. It runs once
        // per frame, which lets callers put per-frame input into it.
        for (int i = 0; i <= maxTicks; ++i) {
            if (done()) {
                return i;
            }
            app.Tick();
        }
        return -1;
    }
    // Converts at 60 ticks per second, rounded to the nearest: 1.3 s gives 78.
    static int Seconds(float s) { return static_cast<int>(s * 60.0f + 0.5f); }

    Engine::App app;
    TestKinds kinds;
    RecordingAudio audio;
    RecordingEffects effects;
    RecordingController controller;
    std::vector<std::string> errorLog;
    std::vector<std::string> warningLog;
    EventHandle errors = 0;
    EventHandle warnings = 0;
};

}  // namespace Kel
