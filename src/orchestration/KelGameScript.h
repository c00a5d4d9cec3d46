// The match controller: one per match scene. It reads the settings left by the menu, creates a
// player controller and a grid driver per player, starts the boards after the start pop-up (and
// a countdown with several players), counts time, turns combos into garbage for the opponents,
// keeps the music's stress in step with the boards, and ends the match by its mode.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "board/IBlockFactory.h"
#include "engine/Behaviour.h"
#include "engine/Lifetime.h"
#include "engine/StaticInstance.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "levels/Modifier.h"
#include "match/ComboData.h"
#include "match/GridScript.h"
#include "orchestration/GameSettings.h"
#include "orchestration/LevelEndReason.h"
#include "orchestration/MatchDisplay.h"
#include "orchestration/MatchLevel.h"
#include "orchestration/MatchMusic.h"
#include "orchestration/MatchRecords.h"
#include "players/PlayerScript.h"
#include "powers/Power.h"
#include "support/Event.h"

namespace Kel {

class KelGameScript : public Engine::Behaviour,
                      public Engine::StaticInstance<KelGameScript>,
                      public ModifierMatch {
public:
    static constexpr int MAX_OBJECTIVES = 4;
    static constexpr float START_COUNTDOWN = 3.0f;
    static constexpr float START_POPUP_DELAY = 0.25f;
    static constexpr float GAME_OVER_DELAY = 1.0f;
    static constexpr float POWER_START_CHARGE = 0.35f;
    // Boards sit this far apart in the world, so they never overlap.
    static constexpr float BOARD_SPACING = 25.0f;
    static constexpr float CAMERA_Z = -10.0f;
    static constexpr float CAMERA_DEPTH = -5.0f;
    // The layer of the interface canvas, which the board cameras do not draw.
    static constexpr int UI_LAYER = 5;
    static constexpr float PAUSE_VOLUME_DIVISOR = 1.65f;
    static constexpr float PAUSE_VOLUME_RAMP = 0.5f;
    static constexpr float STRESS_FIRST_CHECK = 5.0f;
    static constexpr float STRESS_PERIOD = 0.5f;
    static constexpr float VERSUS_SLOW_DOWN = 1.0f;
    static constexpr float VERSUS_VICTORY_HOLD = 1.0f;
    static constexpr int VERSUS_FIREWORKS = 20;
    static constexpr float VERSUS_RESULT_DELAY = 2.0f;
    static constexpr float LEVEL_SLOW_DOWN = 0.5f;
    static constexpr float PUZZLE_RESULT_DELAY = 0.25f;
    static constexpr float LEVEL_RESULT_DELAY = 2.0f;

    // One garbage send: `count` pieces of `width`.
    struct GarbageOrder {
        int width = 0;
        int count = 0;
    };
    struct GarbageSent {
        int sender = 0;
        int target = 0;
        int width = 0;
        bool isChain = false;
    };
    // A power's use reached the moment its kind passes it on: the opponents it reaches.
    struct PowerUse {
        int player = 0;
        PowerType power = PowerType::None;
        std::vector<int> targets;
    };
    // A use ended on its user's board (target -1), or its side effect on a target's.
    struct PowerEnd {
        int player = 0;
        PowerType power = PowerType::None;
        int target = -1;
    };
    // A player's figures at the end of the match.
    struct PlayerResult {
        int index = 0;
        std::int64_t score = 0;
        int speedLevel = 0;
        int totalCombos = 0;
        int totalChains = 0;
        int highestMultiplier = 0;
        int moves = 0;
        bool gameOver = false;
        std::int32_t gameOverFrame = 0;
    };
    // How a level ended, once it has.
    struct LevelEnd {
        bool won = false;
        LevelEndReason reason = LevelEndReason::Ended;
    };
    struct MatchResult {
        GameMode mode = GameMode::ScoreAttack;
        // -1: no winner (single-player modes, or every board lost).
        int winner = -1;
        float timeElapsed = 0;
        std::vector<PlayerResult> players;
    };

    // Set when the application quits; false again when a controller is created.
    inline static bool IsQuiting = false;

    KelGameScript();
    ~KelGameScript() override;

    // --- Set by the scene builder before the first tick; null: do nothing ---
    MatchDisplay* display = nullptr;
    MatchMusic* music = nullptr;
    MatchRecords* records = nullptr;
    // Handed to every board: its kinds (none: the block bank), sounds, effects and views.
    IBlockFactory* blockFactory = nullptr;
    MatchAudio* audio = nullptr;
    MatchEffects* effects = nullptr;
    GridScript::ViewFactory viewFactory;

    // --- Events, for the display, the command line and tests ---
    // Players and boards exist, none has started.
    Event<KelGameScript&> OnMatchBuilt;
    Event<const GarbageSent&> OnGarbageSent;
    Event<const PowerUse&> OnPowerUse;
    Event<const PowerEnd&> OnPowerEnd;
    // Once, when the match is decided.
    Event<const MatchResult&> OnMatchEnded;
    // Once, the moment a level is won or lost (its result follows after the board's ending).
    Event<bool /*won*/, LevelEndReason> OnLevelEnded;
    // A player's snapshot met one target of the level's objective for the first time.
    Event<int /*player*/, ObjectiveStatType, const ObjectiveStats& /*target*/> OnObjectiveReached;

    const GameSettings& Settings() const { return *settings_; }
    std::span<PlayerScript* const> Players() const { return players_; }
    int BoardCount() const override { return static_cast<int>(players_.size()); }
    GridScript& Board(int index) const override {
        return *players_[static_cast<std::size_t>(index)]->grid;
    }
    const MatchLevel* Level() const { return level_.get(); }
    // The display set by the scene builder, or one that shows nothing.
    MatchDisplay& Display() const;
    // None until the level is won or lost.
    const std::optional<LevelEnd>& LevelEnded() const { return levelEnd_; }
    // This match's copy of the level's rule state; empty without a level.
    const MatchLevel::State& LevelState() const { return levelState_; }
    bool IsPaused() const override { return isPaused_; }
    bool IsOver() const override { return isOver_; }
    // Seconds of running match time, derived from the ticks counted, so they never drift.
    float TimeElapsed() const {
        return static_cast<float>(runningTicks_ / Engine::TICKS_PER_SECOND);
    }
    float StartCountdown() const { return startCountdown_; }
    int MaxStressLevel() const { return maxStressLevel_; }

    void AddModifier(std::unique_ptr<Modifier> m);
    void SetPause(bool paused);
    // The end of the match.
    void GameOverVersus(PlayerScript& winner);
    void WinLevel(LevelEndReason reason);
    void LoseLevel(LevelEndReason reason);
    void GameOverCurrentMode();
    MatchRecords::LevelScore GetLevelScore(const PlayerScript& p) const;
    // Adds the campaign's play time before a restart or an exit.
    static void SaveElapsedTime();

    // Garbage rules, by themselves for the tables of the tests.
    static int BaseGarbageWidth(const ComboData& combo, int fullWidth);
    static GarbageOrder GarbageFor(const ComboData& combo, GarbagesType type, int fullWidth);
    // The next target of the sender, advancing lastPlayerTarget; -1 when none qualifies.
    static int NextGarbageTarget(int sender, int& lastPlayerTarget,
                                 const std::vector<bool>& isOver);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Set-up (KelGameScript.cpp).
    void ReadSettings();
    void SetLevel(std::shared_ptr<const MatchLevel> level);
    void PrepareDisplay();
    bool ShowsObjective() const;
    void CreatePlayers();
    bool CreatePlayer(Player record);
    GridScript& CreateBoard(PlayerScript& controller, Engine::Node& playerNode);
    void SendStartAnalytics();
    Engine::Routine WaitAndShowStartPopUp();
    Engine::Routine WaitAndStart();
    void SetGridsReady();
    void OnGridStarted(GridScript& board);

    // Frame steps.
    bool UpdateCountdown();
    void UpdateTime();
    void UpdateObjectives();
    void AnnounceReachedTargets(int player, const ObjectiveStats& current);
    void UpdateModifiers();
    Engine::Routine MusicStressLoop();
    bool IsInDanger(const PlayerScript& p) const;
    int IndexOf(const GridScript& board) const;

    // Garbage and powers (KelGameScriptGarbage.cpp).
    void GenerateGarbage(GridScript& board, const ComboData& combo);
    void OnPowerUsed(Power& power, const PowerUseParams& param);
    void SubscribePower(Power& power, int index);

    // Ends (KelGameScriptEnd.cpp).
    void OnGameOver(GridScript& board);
    Engine::Routine EndAfterGameOver();
    Engine::Routine VersusVictory(int winner);
    Engine::Routine LevelVictory();
    void EndScoreAttack();
    void EndVersus();
    void RaiseMatchEnded(int winner);

    MatchMusic& Music() const;
    MatchRecords& Records() const;
    bool IsVersusPlay() const;

    GameSettings* settings_ = nullptr;
    // The settings go once the game-over panel leads on (the next level, a new challenge) while
    // this scene still shows: from then on the match, over, reads them no more (Update).
    Engine::LifetimeWatch settingsAlive_;
    std::shared_ptr<const MatchLevel> level_;
    MatchLevel::State levelState_;
    std::optional<LevelEnd> levelEnd_;
    std::vector<std::unique_ptr<Modifier>> modifiers_;
    std::vector<PlayerScript*> players_;
    // By player, the objective's targets already announced, one bit per ObjectiveStatType.
    std::vector<std::uint32_t> reachedTargets_;
    // GenerateGarbage's buffer, kept so that sending garbage does not allocate.
    std::vector<bool> playersOver_;
    // By player, null without a power; each player's controller and board reach the same one.
    std::vector<std::unique_ptr<Power>> powers_;
    std::vector<ScopedSubscription> subscriptions_;
    float startCountdown_ = 0;
    bool countdownPaused_ = false;
    bool isPaused_ = false;
    bool isOver_ = false;
    // GameOverCurrentMode and the end after a game over run once per match.
    bool ended_ = false;
    bool endScheduled_ = false;
    bool gridsReady_ = false;
    // Ticks of running time, each weighted by the frame time's scale: whole ticks unless a debug
    // time scale is set. A double holds whole numbers exactly far beyond any match.
    double runningTicks_ = 0;
    bool firstGridStarted_ = false;
    int maxStressLevel_ = 0;
    Engine::TweenHandle volumeRamp_;
};

}  // namespace Kel
