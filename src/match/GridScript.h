// The grid driver: the per-player object of a match that owns one board and turns it into a game.
// It builds the board and one view per block, plays the spawn animation, waits to be started,
// feeds the board its rise and elapsed time every frame, raises the speed level with the combos,
// runs the speed-up, watches the top of the board for the grace time before game over, scores
// combos into points, multiplier and power charge, and queues and drops incoming garbage. Upper
// layers set its fields before its first tick and listen to its events.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "board/Grid.h"
#include "board/GridSettings.h"
#include "board/MoveResult.h"
#include "engine/Behaviour.h"
#include "engine/Node.h"
#include "match/BlockView.h"
#include "match/BoardPower.h"
#include "match/ComboData.h"
#include "match/GarbageStored.h"
#include "match/GridOwnerInfo.h"
#include "match/IGridController.h"
#include "match/MatchAudio.h"
#include "match/MatchEffects.h"
#include "match/PowerType.h"
#include "support/Event.h"
#include "support/Math.h"
#include "support/Random.h"
#include "support/SafeVar.h"

namespace Kel {

class GridScript : public Engine::Behaviour {
public:
    // Levels and speed.
    static constexpr int BASE_COMBO_PER_LEVEL = 12;
    static constexpr int MAX_LEVEL = 50;
    static constexpr float LAST_CHANCE_DURATION = 1.5f;
    // Rows per update the board may rise at most.
    static constexpr float MAX_RISE_PER_UPDATE = 0.75f;
    static constexpr float SPEED_UP_BONUS = 2.15f;
    static constexpr float SPEED_UP_MIN_SPEED = 2.0f;
    // The grace time runs this much faster while the speed-up is held.
    static constexpr float SPEEDING_GRACE_FACTOR = 2.0f;
    // A used power freezes the board at least this long.
    static constexpr float POWER_FREEZE_TIME = 3.0f;
    // Scoring.
    static constexpr int BASE_SCORE_PER_COMBO = 100;
    static constexpr int BONUS_SCORE = 50;
    static constexpr int BONUS_SCORE_CHAINS = 500;
    static constexpr float POWER_ADD_LOW = 0.04f;
    static constexpr float POWER_ADD_MED = 0.0625f;
    static constexpr float POWER_ADD_HIGH = 0.125f;
    static constexpr float POWER_ADD_HIGH_BONUS = 0.125f;
    // Garbage queue.
    static constexpr float GARBAGE_COOLDOWN = 1.5f;
    static constexpr float GARBAGE_MAX_COOLDOWN = 3.0f;
    static constexpr float GARBAGE_RETRY_COOLDOWN = 0.5f;
    static constexpr float GARBAGE_FLIGHT_TIME = 1.5f;
    static constexpr float GARBAGE_SPEEDING_FACTOR = 10.0f;

    // Makes the view of one block on its "Block" node; none: a plain BlockView.
    using ViewFactory = std::function<BlockView&(Engine::Node& blockNode)>;

    GridScript();
    ~GridScript() override;

    // --- Set by the match controller before the first tick ---
    // None: the default settings, with a warning.
    std::optional<GridSettings> settings;
    GridOwnerInfo player;
    IGridController* playerScript = nullptr;
    // The source of block kinds; none: the block bank's instance.
    IBlockFactory* blockFactory = nullptr;
    MatchAudio* audio = nullptr;
    MatchEffects* effects = nullptr;
    ViewFactory viewFactory;
    // The match's seed; 0 or less: the engine's frame number.
    std::int32_t seed = 0;
    // The running match's settings turn chains off on every board.
    bool disableChains = false;
    std::int32_t targetHeight = 0;
    Engine::Node* targetHeightBar = nullptr;
    bool enableAchievements = false;
    bool enablePower = false;

    // --- Events ---
    Event<GridScript&> OnGridReady;
    Event<GridScript&> OnGridStarted;
    Event<GridScript&, bool> OnPause;
    // The grace time ran out (not raised by SetGameOver called from outside).
    Event<GridScript&> OnGameOver;
    Event<GridScript&, const ComboData&> OnCombo;
    Event<GridScript&, Vec2, int> OnMove;  // (driver, world position, moves)
    Event<GridScript&, std::int64_t> OnScoreChanged;
    Event<GridScript&, PowerType, float, int> OnPowerChargeChanged;  // (.., charge, direction)
    Event<GridScript&, int> OnLevelChanged;
    Event<GridScript&, float> OnSpeedUp;
    // Asked by CanMove with the cell's view (none for a missing cell); a listener refuses the
    // move by setting the answer to false; the last listener's answer counts.
    Event<GridScript&, BlockView*, bool&> OnCanMoveBlock;
    Event<GridScript&, int> OnMultiplierChange;
    Event<const GarbageStored&> OnGarbageStored;
    Event<const GarbageStored&> OnGarbageAdded;

    // --- Lifecycle and control ---
    void StartGrid();
    void SetPause(bool p);
    void SetGameOver();
    void SetVictory();
    void SpeedScrollingUp();
    void StopSpeedScrollingUp();
    void AddLevel(int levels);
    void CheckForNextLevel();
    void SetSpeedForLevel();
    void ApplyGridSettings();

    bool IsGridReady() const { return isGridReady_; }
    bool IsStarted() const { return isStarted_; }
    bool IsPaused() const { return isPaused_; }
    bool IsGameOver() const { return isGameOver_; }
    bool IsSpeeding() const { return isSpeeding_; }
    int SpeedLevel() const { return level_; }
    float ScrollingSpeed() const { return scrollingSpeed_; }
    float CurrentSpeed() const { return currentSpeed_; }
    float SpeedBonus() const { return currentSpeedBonus_; }
    void SetSpeedBonus(float bonus);
    float SpeedUpCooldown() const { return speedUpCooldown_; }
    // A held speed-up rises even a frozen board until the next combo; false ends that.
    void SetBypassFrozen(bool bypass) { bypassFrozen_ = bypass; }
    float TimeBeforeGameOver() const { return timeBeforeGameOverCurrent_; }
    float TimeBeforeGameOverMax() const { return timeBeforeGameOverMax_; }
    int NewLinesGenerated() const { return newLinesGenerated_; }
    float ScaleTime() const { return scaleTime_; }
    void SetScaleTime(float scale) { scaleTime_ = scale; }
    // The engine's frame time times ScaleTime.
    float DeltaTime() const;
    const GridSettings& Settings() const { return *settings; }

    // --- Board access for players, powers, modifiers and the tutorial ---
    MoveResult Move(Block* block, int direction);
    const MoveResult& LastMove() const { return lastMove_; }
    bool CanMove(int x, int y);
    bool CanMove(const BlockView* view);
    bool ForceFall(Block* block);
    BlockView* Get(int x, int y) const;
    BlockView* ViewOf(const Block* block) const;
    // None before the start.
    Grid* TheGrid() const { return grid_.get(); }
    int HighestY() const;
    float FrozenCooldownPercent() const;
    bool IsGridStill() const;
    // The filled blocks of the highest row, left to right; valid until the next call.
    std::span<Block* const> GetHighestLine() const;
    // 0: cleared; 1: blocks are being removed or a combo is still possible; -1, -2: no further
    // combo is possible.
    int IsGridEmpty() const;
    static Grid::Layout ConvertLevelBlocks(const GridSettings& s);
    // The source of the board's kinds: blockFactory, or the block bank's instance; none without
    // either.
    IBlockFactory* Factory() const;

    // --- Presentation seams ---
    // A board-local position (cells) in world space, z = 0.
    Vec3 BlockToWorld(Vec2 localPosition, Vec2 shift) const;
    void PlayEffect(std::string_view name, Vec2 localPosition, Vec2 shift) const;
    void PlayEffectAndSetColor(std::string_view name, Vec2 localPosition, Vec2 shift,
                               Color c) const;
    // The smaller of the board's x and y scale.
    float GetScale() const;
    MatchAudio& Audio() const;
    MatchEffects& Effects() const;

    // --- Scoring, multiplier and power charge ---
    void ComboDetected(const Grid::Combo& comboBlocks, int currentComboIndex, int totalCombosCount);
    int GetScore(int blocksCount, bool isChain) const;
    void IncreaseMultiplier(int multiplierModifier);
    void AddPoints(std::int64_t points);
    void AddPower(int blocksCount);
    float PowerCharge() const { return powerCharge_; }
    // The power of the board's player, as its controller carries it; none without one.
    BoardPower* CarriedPower() const {
        return playerScript != nullptr ? playerScript->CarriedPower() : nullptr;
    }
    void SetPowerCharge(float value);
    bool UsePower();
    bool FreezeCombos() const { return freezeCombos_; }
    void SetFreezeCombos(bool freeze);
    void ResetCounters();

    std::int64_t Score() const { return score_.Value(); }
    int ComboMultiplier() const { return comboMultiplier_; }
    int HighestMultiplier() const { return highestMultiplier_; }
    void SetHighestMultiplier(int value) { highestMultiplier_ = value; }
    int TotalChains() const { return totalChains_; }
    int Chains() const { return chainCount_; }
    int Moves() const { return moves_; }
    int TotalCombos() const { return totalCombos_; }
    int Total4Combos() const { return total4Combos_; }
    int Total5Combos() const { return total5Combos_; }
    int Total6Combos() const { return total6Combos_; }
    bool FreezePowerGain = false;

    // --- Incoming garbage ---
    // sender: the sending player's driver (none for modifiers and the tutorial); comboLocation:
    // where on the sender's board the combo was; c does not affect the garbage.
    void AddGarbage(int width, bool fromChain, const GridScript* sender, Vec3 comboLocation,
                    Color c);
    void AddGarbageInternal(GarbageStored garb);
    void UpdateGarbageGeneration();
    const BlockDefinition* GetGarbageNewDefinition();
    float GarbageCooldownPercent() const;
    const std::vector<GarbageStored>& Garbages() const { return garbages_; }
    float GarbageCooldown() const { return garbageCooldown_; }
    float GarbageCooldownSpeed() const { return garbageCooldownSpeed_; }
    void SetGarbageCooldownSpeed(float speed) { garbageCooldownSpeed_ = speed; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override { ReleaseViews(); }

private:
    // Start, in steps.
    void BuildGrid();
    void BuildViews();
    void SetReady();
    void ReleaseViews();

    // Frame steps.
    void UpdateBackdrop();
    void UpdateGrid();
    void UpdateGridFull(bool wasFull, bool isFull);
    void EndSpeedUpSounds();

    // Board event handlers.
    void OnBlockFallEnd(Block& block, bool isBottom);
    void OnNewLine();
    void OnGridLineUp();
    void OnBlockGarbageBreak(Block& block, const GarbageBlockDefinition* garbage);

    // Animations (GridScriptAnimations.cpp).
    Engine::Routine SpawnAnimation();
    Engine::Routine SpawnColumn(int x, float d);
    Engine::Routine GameOverAnimation();
    Engine::Routine GameOverColumn(int x);
    Engine::Routine VictoryAnimation();
    Engine::Routine GarbageFlight(GarbageStored garb, float scale);
    void EndGame();

    std::unique_ptr<Grid> grid_;
    std::unordered_map<const Block*, BlockView*> blocks_;
    // GetHighestLine's buffer, so the danger check each tick does not allocate.
    mutable std::vector<Block*> highestLine_;
    // The danger height the views were last given (SetBlock gives them the board's height).
    int viewsDangerHeight_ = 0;
    // Draws of the animations only, so that they leave the match's generators alone.
    Random visualRandom_;
    MoveResult lastMove_;

    float speedUpCooldown_ = 0;
    float currentSpeed_ = 0;
    float currentSpeedBonus_ = 1;
    float scrollingSpeed_ = 0;
    bool bypassFrozen_ = false;
    bool isSpeeding_ = false;
    int level_ = 1;
    bool isPaused_ = false;
    bool isGameOver_ = false;
    float timeBeforeGameOverMax_ = LAST_CHANCE_DURATION;
    float timeBeforeGameOverCurrent_ = LAST_CHANCE_DURATION;
    int newLinesGenerated_ = 0;
    float previousGameOverPercent_ = 0;
    Color backdropColor_ = Color::White();
    float scaleTime_ = 1;
    bool isGridReady_ = false;
    bool isStarted_ = false;
    bool freezeCombos_ = false;

    SafeLong score_;
    int comboMultiplier_ = 0;
    int multiplierFrame_ = -1;
    int highestMultiplier_ = 0;
    int totalChains_ = 0;
    int chainCount_ = 0;
    int moves_ = 0;
    int totalCombos_ = 0;
    int total4Combos_ = 0;
    int total5Combos_ = 0;
    int total6Combos_ = 0;
    float powerCharge_ = 0;

    std::deque<const BlockDefinition*> garbagesDefinitions_;
    std::vector<GarbageStored> garbages_;
    // Buffers kept so that a combo or a garbage drop does not allocate: the combo's cells (lent
    // to its data while it is announced) and block positions, and the garbage queue's copy.
    std::vector<GridCell> comboCells_;
    std::vector<Vec3> comboPositions_;
    std::vector<GarbageStored> garbageQueue_;
    float garbageCooldown_ = 0;
    float garbageBaseCooldown_ = 0;
    float garbageCooldownSpeed_ = 1;
};

}  // namespace Kel
