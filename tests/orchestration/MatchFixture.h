// A headless app with the match scene registered: settings go in, ticks run, and recorders stand
// in for the display and the music. Boards use the small test kinds, so no data file is read.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/RoutineScheduler.h"
#include "engine/TweenManager.h"
#include "match/TestKinds.h"
#include "orchestration/GameScene.h"
#include "orchestration/LoadingScript.h"
#include "orchestration/OpenMatch.h"
#include "orchestration/VersusData.h"
#include "players/AIPlayerScript.h"
#include "support/Log.h"

namespace Kel {

struct RecordingDisplay : MatchDisplay {
    int popUps = 0;
    bool holdPopUp = false;
    std::function<void()> pendingClose;
    std::vector<float> times;
    int versusResults = 0;
    int scoreResults = 0;
    int timeResults = 0;
    void ShowStartPopUp(GameMode, const GameSettings&, std::function<void()> closed) override {
        ++popUps;
        if (holdPopUp) {
            pendingClose = std::move(closed);
        } else {
            closed();
        }
    }
    void SetTime(float seconds, float limit) override {
        if (limit >= 0) {
            times.push_back(seconds);
        }
    }
    void SetScoreAttackGameOver(const Player&) override { ++scoreResults; }
    void SetTimeAttackGameOver(const Player&, float) override { ++timeResults; }
    void SetVersusGameOver(std::span<const Player>) override { ++versusResults; }
};

struct RecordingMusic : MatchMusic {
    std::vector<float> volumes;
    float MusicVolume() const override { return 0.8f; }
    void SetVolume(float v) override { volumes.push_back(v); }
};

class MatchTest : public ::testing::Test {
protected:
    MatchTest() {
        Engine::RoutineScheduler::Instance().Reset();
        Engine::TweenManager::Instance().Reset();
        VersusData::Reset();
        GameScene::Services services;
        services.display = &display;
        services.music = &music;
        services.blockFactory = &kinds;
        services.configure = [this](KelGameScript& game) {
            game.OnMatchEnded.Subscribe(
                [this](const KelGameScript::MatchResult& r) { results.push_back(r); });
            game.OnGarbageSent.Subscribe(
                [this](const KelGameScript::GarbageSent& g) { garbage.push_back(g); });
        };
        GameScene::Register(app.Scenes(), std::move(services));
        errors = Log::LogError().Subscribe(
            [this](const std::string& m, std::string_view) { errorLog.push_back(m); });
    }
    ~MatchTest() override {
        Log::LogError().Unsubscribe(errors);
        Engine::RoutineScheduler::Instance().Reset();
        Engine::TweenManager::Instance().Reset();
    }

    // A still board: no rise, so nothing ends unless a test ends it.
    static Player Local(int startLevel = 1) {
        GridSettings s(startLevel);
        s.noScrolling = true;
        s.animateBlockSpawn = false;
        return Player::GetLocal(s, PowerType::None);
    }
    static Player Computer(int index) {
        GridSettings s(1);
        s.animateBlockSpawn = false;
        // What GetAI makes, without a character (the catalogue comes with the story).
        Player p;
        p.index = index;
        p.type = PlayerType::AI;
        p.name = "AI " + std::to_string(index);
        p.allowGridAngle = true;
        p.gridSettings = s;
        p.power = PowerType::None;
        return p;
    }

    // Opens the match and runs until every board has started.
    KelGameScript& Open(GameMode mode, std::vector<Player> players,
                        const std::function<void(GameSettings&)>& more = {}) {
        return OpenMatch(app, mode, std::move(players), 11, more);
    }
    // Ticks until done() holds; the ticks run, or -1.
    int TicksUntil(const std::function<bool()>& done, int maxTicks) {
        for (int i = 0; i <= maxTicks; ++i) {
            if (done()) {
                return i;
            }
            app.Tick();
        }
        return -1;
    }
    static void Lose(GridScript& board) { board.OnGameOver.Raise(board); }

    Engine::App app;
    TestKinds kinds;
    RecordingDisplay display;
    RecordingMusic music;
    std::vector<KelGameScript::MatchResult> results;
    std::vector<KelGameScript::GarbageSent> garbage;
    std::vector<std::string> errorLog;
    EventHandle errors = 0;
};

}  // namespace Kel
