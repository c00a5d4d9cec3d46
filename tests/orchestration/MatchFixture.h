// A headless app with the match scene registered: settings go in, ticks run, and recorders stand
// in for the display and the music. Boards use the small test kinds, so no data file is read.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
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

// Everything a match test needs to run without a screen or sound is set up here. The fixture
// registers the match scene with services that point at its own recorders, so what the match
// shows, plays or saves ends up in plain lists and counters. Open starts a match, TicksUntil moves
// it forward one tick at a time, and the results, garbage and error messages are collected through
// subscriptions. TestLevel lets a test set a level's data and choose who decides it.
struct RecordingDisplay : MatchDisplay {
    int popUps = 0;
    // Left false, the pop-up closes inside the call that shows it, and the match goes straight on.
    bool holdPopUp = false;
    // Filled only while holdPopUp is set. It stays here after being called, so a test can close
    // the same pop-up twice.
    std::function<void()> pendingClose;
    std::vector<float> times;
    // The first player's moves shown.
    std::vector<int> moves;
    int versusResults = 0;
    int scoreResults = 0;
    int timeResults = 0;
    struct LevelResult {
        GameMode mode;
        bool won;
        float timeElapsed;
    };
    std::vector<LevelResult> levelResults;
    // (player, slot, targets) as set, and the snapshots fed to slot 1.
    std::vector<std::tuple<int, int, ObjectiveStats>> objectives;
    std::vector<std::pair<int, ObjectiveStats>> objectiveFeed;
    int objectiveUpdates = 0;
    void ShowStartPopUp(GameMode, const GameSettings&, std::function<void()> closed) override {
        ++popUps;
        if (holdPopUp) {
            pendingClose = std::move(closed);
        } else {
            closed();
        }
    }
    void SetTime(float seconds, float limit) override {
        // A negative limit means the match has none. Those times are skipped, so the list holds
        // countdowns and no running clocks.
        if (limit >= 0) {
            times.push_back(seconds);
        }
    }
    void SetMoves(int index, int n) override {
        if (index == 0) {
            moves.push_back(n);
        }
    }
    void SetScoreAttackGameOver(const Player&) override { ++scoreResults; }
    void SetTimeAttackGameOver(const Player&, float) override { ++timeResults; }
    void SetVersusGameOver(std::span<const Player>) override { ++versusResults; }
    void SetLevelGameOver(GameMode mode, bool won, float timeElapsed) override {
        levelResults.push_back({mode, won, timeElapsed});
    }
    void SetObjective(int index, int slot, const Objective& objective) override {
        objectives.emplace_back(index, slot, objective.stats);
    }
    // Updates for any slot are counted, but snapshots are kept for slot 1 alone.
    void UpdateObjective(int index, int slot, const ObjectiveStats& current) override {
        ++objectiveUpdates;
        if (slot == 1) {
            objectiveFeed.emplace_back(index, current);
        }
    }
};

struct RecordingMusic : MatchMusic {
    std::vector<float> volumes;
    std::vector<int> stress;
    void SetStress(int level) override { stress.push_back(level); }
    // A fixed value, so that tests can work out the expected paused and restored volumes from it.
    float MusicVolume() const override { return 0.8f; }
    void SetVolume(float v) override { volumes.push_back(v); }
};

struct RecordingRecords : MatchRecords {
    // Different kinds of calls share one list, so a test can check their order, such as the save
    // coming after the completion.
    std::vector<std::string> calls;
    float playTime = 0;
    void AddPlayTime(float seconds) override {
        playTime += seconds;
        calls.emplace_back("playTime");
    }
    void CompleteLevel(const MatchLevel&, bool won) override {
        calls.emplace_back(won ? "complete won" : "complete lost");
    }
    void UnlockAchievement(std::int32_t achievement) override {
        calls.push_back("achievement " + std::to_string(achievement));
    }
    void Save() override { calls.emplace_back("save"); }
    void LevelEnded(const MatchLevel&, bool won) override {
        calls.emplace_back(won ? "ended won" : "ended lost");
    }
};

// A level whose data and rules a test sets: no rules, the test's own, or the level type's.
struct TestLevel : MatchLevel {
    Type type = Type::Objective;
    State initial;
    std::int32_t achievement = 0;
    std::int32_t maxMoves = 0;
    bool noScrolling = false;
    bool aiEnableObjectives = false;
    std::vector<std::function<std::unique_ptr<Modifier>()>> modifiers;
    // When set, this takes the place of the level type's own rules, even if typeRules is on.
    std::function<void(KelGameScript&, State&)> rules;
    bool typeRules = false;

    std::string Name() const override { return "Test level"; }
    Type GetType() const override { return type; }
    State InitialState() const override { return initial; }
    std::int32_t AchievementToUnlock() const override { return achievement; }
    std::int32_t MaxMoves() const override { return maxMoves; }
    // Follows from the type, so a test that wants moves counted has to make the level a puzzle.
    bool CountMoves() const override { return type == Type::Puzzle; }
    bool NoScrolling() const override { return noScrolling; }
    bool AIEnableObjectives() const override { return aiEnableObjectives; }
    std::vector<std::unique_ptr<Modifier>> CreateModifiers() const override {
        std::vector<std::unique_ptr<Modifier>> made;
        for (const auto& make : modifiers) {
            // Each call runs the factories again and passes ownership on, so two matches on the
            // same level do not share a modifier.
            made.push_back(make());
        }
        return made;
    }
    void UpdateRules(KelGameScript& game, State& state) const override {
        // With neither of the two set the level has no rules at all, and the match ends only by
        // other means.
        if (rules) {
            rules(game, state);
        } else if (typeRules) {
            MatchLevel::UpdateRules(game, state);
        }
    }
};

class MatchTest : public ::testing::Test {
protected:
    MatchTest() {
        // These are shared by the whole process, so routines, tweens or scores left by an earlier
        // test would otherwise carry over into this one.
        Engine::RoutineScheduler::Instance().Reset();
        Engine::TweenManager::Instance().Reset();
        VersusData::Reset();
        GameScene::Services services;
        services.display = &display;
        services.music = &music;
        services.records = &records;
        services.blockFactory = &kinds;
        // Tests read results and garbage without subscribing themselves. The lists grow over
        // several matches in one test and must be cleared by hand between them.
        services.configure = [this](KelGameScript& game) {
            game.OnMatchEnded.Subscribe(
                [this](const KelGameScript::MatchResult& r) { results.push_back(r); });
            game.OnGarbageSent.Subscribe(
                [this](const KelGameScript::GarbageSent& g) { garbage.push_back(g); });
        };
        GameScene::Register(app.Scenes(), std::move(services));
        // Errors are kept rather than failing the test, since several tests provoke one on purpose
        // and look for its text.
        errors = Log::LogError().Subscribe(
            [this](const std::string& m, std::string_view) { errorLog.push_back(m); });
    }
    ~MatchTest() override {
        // The handler holds a pointer to this fixture, so it has to go before the fixture does.
        Log::LogError().Unsubscribe(errors);
        Engine::RoutineScheduler::Instance().Reset();
        Engine::TweenManager::Instance().Reset();
    }

    // A still board: no rise, so nothing ends unless a test ends it.
    static Player Local(int startLevel = 1) {
        GridSettings s(startLevel);
        s.noScrolling = true;
        // Without the spawn animation the boards are ready sooner, and tests need not wait for the
        // blocks to appear.
        s.animateBlockSpawn = false;
        return Player::GetLocal(s, PowerType::None);
    }
    static Player Computer(int index) {
        // Unlike Local, this leaves scrolling at its default, which lets a match between computers
        // run to an end by itself.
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
        // The condition is checked before each tick, so one that already holds returns 0 and runs
        // nothing. With maxTicks at 200 it is checked after 0 to 200 ticks, and a success on the
        // very last check still counts.
        for (int i = 0; i <= maxTicks; ++i) {
            if (done()) {
                return i;
            }
            app.Tick();
        }
        return -1;
    }
    // Raises the event directly, so the match reacts as to a lost board without its field having
    // to fill up.
    static void Lose(GridScript& board) { board.OnGameOver.Raise(board); }

    Engine::App app;
    TestKinds kinds;
    RecordingDisplay display;
    RecordingMusic music;
    RecordingRecords records;
    std::vector<KelGameScript::MatchResult> results;
    std::vector<KelGameScript::GarbageSent> garbage;
    std::vector<std::string> errorLog;
    EventHandle errors = 0;
};

}  // namespace Kel
