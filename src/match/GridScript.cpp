// GridScript: building the board and its views, the frame steps, the grace time before game over,
// speed levels and the speed-up, and the board's event handlers.
#include "match/GridScript.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "match/BlockDefinitionBank.h"
#include "support/Easing.h"
#include "support/Log.h"
#include "support/Text.h"

namespace Kel {

namespace {
constexpr float BASE_SPEED = 0.2f;
constexpr float SPEED_PER_LEVEL = 0.1f;
// From this level on every level adds SPEED_PER_LEVEL twice.
constexpr int FAST_LEVELS_FROM = 10;
// Garbage pieces waiting at once that the queue's copy has room for from the start.
constexpr std::size_t GARBAGE_QUEUE_AHEAD = 16;
}  // namespace

GridScript::GridScript() : score_(0) {}

GridScript::~GridScript() {
    // The destructor's body runs before the members are destroyed, so the grid's blocks still
    // exist while the views unsubscribe from them.
    ReleaseViews();
}

float GridScript::DeltaTime() const {
    return Engine::Time::Current().deltaTime * scaleTime_;
}

// --- Start ---

void GridScript::Start() {
    if (!settings) {
        settings.emplace(1);
        Log::Warning("No settings provided. Using default.", node().Name());
    }
    // On an unusable size grid_ stays empty and the board never becomes ready: StartGrid refuses
    // it and Update stops after the backdrop.
    if (const std::string error = settings->SizeError(); !error.empty()) {
        Log::Error("No board: " + error, node().Name());
        return;
    }
    scaleTime_ = 1;
    // The level must be set before the speed is derived from it, and before BuildGrid hands it to
    // the grid's Start.
    level_ = settings->startLevel;
    SetSpeedForLevel();
    currentSpeed_ = scrollingSpeed_;
    BuildGrid();
    if (!grid_) {
        return;
    }
    BuildViews();
    Effects().BuildBoard(*this);
    if (settings->animateBlockSpawn) {
        StartRoutine(SpawnAnimation());
    } else {
        SetReady();
    }
}

IBlockFactory* GridScript::Factory() const {
    return blockFactory != nullptr ? blockFactory : BlockDefinitionBank::Instance();
}

void GridScript::BuildGrid() {
    IBlockFactory* factory = Factory();
    if (factory == nullptr) {
        Log::Error("No block bank: the board cannot be built", node().Name());
        return;
    }
    const Grid::Layout layout = settings->blocks && !settings->blocks->empty()
                                    ? ConvertLevelBlocks(*settings)
                                    : Grid::Layout{};
    // Only a positive seed gives a repeatable board; zero or a negative one falls back on the
    // current frame number.
    const std::int32_t gridSeed =
        seed > 0 ? seed : static_cast<std::int32_t>(Engine::Time::Current().frameCount);
    visualRandom_.SetSeed(static_cast<std::uint64_t>(gridSeed));
    const Vec3 worldPosition = BlockToWorld({}, {});
    grid_ = std::make_unique<Grid>(worldPosition.XY(), settings->width, settings->height,
                                   settings->previewLines, *factory, layout, gridSeed);
    grid_->seedGarbageDestruction = settings->seedGarbageDestruction;
    const auto cells = static_cast<std::size_t>(grid_->width * grid_->height);
    comboCells_.reserve(cells);
    comboPositions_.reserve(cells);
    garbages_.reserve(GARBAGE_QUEUE_AHEAD);
    garbageQueue_.reserve(GARBAGE_QUEUE_AHEAD);
    // The handlers are attached before the grid's Start below, so whatever it raises while setting
    // up already reaches the driver.
    grid_->OnComboDetected.Subscribe([this](const Grid::Combo& combo, int index, int count) {
        ComboDetected(combo, index, count);
    });
    grid_->OnFallEnd.Subscribe(
        [this](Block& block, bool isBottom) { OnBlockFallEnd(block, isBottom); });
    grid_->OnNewLineGenerated.Subscribe([this] { OnNewLine(); });
    grid_->OnLineUp.Subscribe([this] { OnGridLineUp(); });
    grid_->GetGarbageNewDefinition = [this] { return GetGarbageNewDefinition(); };
    grid_->OnGarbageBreak.Subscribe(
        [this](Block& block, const GarbageBlockDefinition* garbage, const BlockDefinition*) {
            OnBlockGarbageBreak(block, garbage);
        });
    grid_->Start(level_, settings->startLines);
    ApplyGridSettings();
}

void GridScript::BuildViews() {
    Engine::Node& container = node().CreateChild("Blocks");
    // Added before the block nodes, as BlockViews expects, and filled in map order, which becomes
    // the order in which the views follow their blocks.
    auto& views = container.AddBehaviour<BlockViews>();
    blocks_.reserve(grid_->Blocks().size());
    for (Block* cell : grid_->Map()) {
        if (cell == nullptr) {
            continue;
        }
        Block& block = *cell;
        Engine::Node& blockNode = container.CreateChild("Block");
        blockNode.position = {block.position.x, block.position.y, 0.0f};
        BlockView& view =
            viewFactory ? viewFactory(blockNode) : blockNode.AddBehaviour<BlockView>();
        view.parent = this;
        view.SetBlock(block, grid_->height, !settings->noScrolling);
        views.Add(view);
        blocks_[&block] = &view;
    }
    // Matches the height each view was just given in SetBlock, so UpdateGrid passes a danger
    // height on only once it differs.
    viewsDangerHeight_ = grid_->height;
    highestLine_.reserve(static_cast<std::size_t>(grid_->width));
}

void GridScript::SetReady() {
    isGridReady_ = true;
    OnGridReady.Raise(*this);
}

void GridScript::ReleaseViews() {
    for (const auto& [block, view] : blocks_) {
        view->ReleaseBlock();
    }
    blocks_.clear();
}

// --- Lifecycle and control ---

void GridScript::StartGrid() {
    if (!isGridReady_) {
        Log::Error("Grid cannot be started (not ready)", node().Name());
        return;
    }
    isStarted_ = true;
    OnGridStarted.Raise(*this);
}

void GridScript::SetPause(bool p) {
    isPaused_ = p;
    if (settings && settings->hideOnPause) {
        for (const auto& [block, view] : blocks_) {
            // Blocks that are empty or in the middle of a removal or conversion keep their look,
            // so the pause doesn't cover a running timeline.
            if (block->IsEmpty() || block->IsBeingRemoved() || block->IsConverting()) {
                continue;
            }
            if (p) {
                // A duration of 0 starts no timed reveal: the block stays covered until the pause
                // ends, when Reveal at speed 5 uncovers it in 0.1 s.
                view->Hide(0, 3);
            } else {
                view->Reveal(0, 5);
            }
        }
    }
    OnPause.Raise(*this, p);
}

void GridScript::SetGameOver() {
    // A board that is over keeps its first ending: a second one would play over emptied cells.
    if (isGameOver_) {
        return;
    }
    EndGame();
    if (grid_) {
        StartRoutine(GameOverAnimation());
    }
}

// Shares isGameOver_ with SetGameOver, so whichever ending comes first is kept and the other is
// ignored.
void GridScript::SetVictory() {
    if (isGameOver_) {
        return;
    }
    EndGame();
    if (grid_) {
        StartRoutine(VictoryAnimation());
    }
}

void GridScript::EndGame() {
    // Set directly and not through SetPause, so the ending neither hides the blocks nor raises
    // OnPause.
    isPaused_ = true;
    isGameOver_ = true;
    // No board step will end a running speed-up any more: its loop must not play on.
    if (speedUpCooldown_ > 0) {
        EndSpeedUpSounds();
    }
    Effects().StopComboBackdrop();
    if (targetHeightBar != nullptr) {
        targetHeightBar->SetActive(false);
    }
}

// --- Every frame ---

void GridScript::Update() {
    // Runs ahead of the early return so that the backdrop keeps fading while the board is paused
    // or over.
    UpdateBackdrop();
    if (isGameOver_ || !isStarted_ || isPaused_ || !grid_) {
        return;
    }
    UpdateGrid();
    // UpdateGrid may have just used up the grace time and ended the game; no garbage may be
    // generated after that.
    if (isGameOver_) {
        return;
    }
    UpdateGarbageGeneration();
    // Combo and chain counts live as long as the board is frozen. The first update that finds it
    // unfrozen closes the sequence and resets them.
    if (grid_->IsFrozen()) {
        return;
    }
    // Needs a count of at least 11, and plays once per sequence because both counts are zeroed
    // just below.
    if (comboMultiplier_ > 10 || chainCount_ > 10) {
        Audio().PlaySound("win");
    }
    if (comboMultiplier_ > 0) {
        comboMultiplier_ = 0;
        OnMultiplierChange.Raise(*this, 0);
    }
    chainCount_ = 0;
    // A speed-up's leave to scroll a frozen board ends once the board is no longer frozen.
    bypassFrozen_ = false;
}

void GridScript::UpdateBackdrop() {
    const float dt = Engine::Time::Current().deltaTime;
    // The share of the grace time used up: 0 when it is untouched, 0.5 with half of it left, 1
    // when it has run out or the game is over.
    const float t = isGameOver_ ? 1.0f : 1.0f - timeBeforeGameOverCurrent_ / timeBeforeGameOverMax_;
    const bool full = grid_ && grid_->IsTopFull();
    // Darkens only while the grace time is actually running down. If the countdown stands still,
    // as on a frozen board, t stops growing and the colour drifts back to white; at 1 it stays
    // dark.
    if (full && (t >= 1.0f || t > previousGameOverPercent_)) {
        backdropColor_ = Color::Lerp(Color::White(), Color::Black(), Evaluate(Ease::OutQuad, t));
    } else {
        backdropColor_ = Color::Lerp(backdropColor_, Color::White(), std::min(dt, 1.0f));
    }
    previousGameOverPercent_ = t;
    Effects().SetBackdropColor(backdropColor_);
}

void GridScript::UpdateGrid() {
    const float frameTime = Engine::Time::Current().deltaTime;
    const float elapsed = frameTime * scaleTime_;
    // The end of a speed-up is handled only here, on the step where the cooldown crosses zero, so
    // a cooldown that is already 0 never replays the stop sound.
    if (speedUpCooldown_ > 0) {
        speedUpCooldown_ -= elapsed;
        if (speedUpCooldown_ <= 0) {
            speedUpCooldown_ = 0;
            currentSpeed_ = scrollingSpeed_;
            EndSpeedUpSounds();
        }
    }
    // The cap bounds how far one long frame can lift the rows.
    float rise = std::min(currentSpeed_ * currentSpeedBonus_ * elapsed, MAX_RISE_PER_UPDATE);
    // Taken before the grid's update, so that UpdateGridFull can tell the step on which the top
    // filled up from the later ones.
    const bool wasFull = grid_->IsTopFull();
    // A board told mid-match not to scroll (the tutorial's lessons) stops at once: its top line
    // is not recycled any more, so a rise would carry its rows out of the field.
    if ((grid_->IsFrozen() && !bypassFrozen_ && speedUpCooldown_ <= 0) || wasFull ||
        settings->noScrolling) {
        rise = 0;
    }
    // Called even with a rise of 0, so that the grid still gets its time step when it may not
    // scroll.
    grid_->Update(rise, elapsed, !freezeCombos_, settings->noScrolling, frameTime);
    if (targetHeightBar != nullptr) {
        // targetHeight holds the whole lines and the scroll since the last one adds the fraction,
        // so the bar glides between lines.
        targetHeightBar->position.y =
            (grid_->ScrollSinceLastDing() + static_cast<float>(targetHeight)) * node().scale.x;
    }
    const bool isFull = grid_->IsTopFull();
    int dangerHeight = grid_->height;
    if (isFull) {
        UpdateGridFull(wasFull, isFull);
        // Sinks with the remaining grace time and is cut to whole rows: on a board of 12 rows,
        // half the time left gives 6. A board that isn't full keeps its full height, which resets
        // the views.
        dangerHeight = static_cast<int>(timeBeforeGameOverCurrent_ / timeBeforeGameOverMax_ *
                                        static_cast<float>(grid_->height));
    }
    if (dangerHeight != viewsDangerHeight_) {
        viewsDangerHeight_ = dangerHeight;
        for (const auto& [block, view] : blocks_) {
            view->SetDangerHeight(dangerHeight);
        }
    }
    Effects().UpdateComboBackdrop(comboMultiplier_, chainCount_);
}

// The step that fills the top only arms the countdown, and later full steps run it down. A board
// that clears its top and fills it again therefore starts with the whole grace time.
void GridScript::UpdateGridFull(bool wasFull, bool /*isFull*/) {
    if (settings->noScrolling) {
        return;
    }
    if (!wasFull) {
        timeBeforeGameOverMax_ = LAST_CHANCE_DURATION;
        timeBeforeGameOverCurrent_ = LAST_CHANCE_DURATION;
        return;
    }
    // The countdown waits while the board is frozen, so a combo in progress can still save the
    // player.
    if (grid_->IsFrozen()) {
        return;
    }
    timeBeforeGameOverCurrent_ -= (isSpeeding_ ? SPEEDING_GRACE_FACTOR : 1.0f) * DeltaTime();
    if (timeBeforeGameOverCurrent_ <= 0) {
        Log::Warning(" GAME OVER for " + player.text, node().Name());
        // The board is ended before the event is raised, so listeners already see it as over and a
        // second ending from them has no effect.
        SetGameOver();
        OnGameOver.Raise(*this);
    }
}

void GridScript::EndSpeedUpSounds() {
    if (player.type != GridOwnerInfo::Type::Local) {
        return;
    }
    Audio().StopLoop("fast_forward_loop");
    Audio().SetMusicLowpass(false);
    Audio().PlaySound("fast_forward_stop");
}

// --- Speed and levels ---

void GridScript::SetSpeedForLevel() {
    if (!settings) {
        return;
    }
    if (settings->noScrolling) {
        scrollingSpeed_ = 0;
        return;
    }
    const auto l = static_cast<float>(level_);
    scrollingSpeed_ = BASE_SPEED + SPEED_PER_LEVEL * l;
    if (level_ >= FAST_LEVELS_FROM) {
        scrollingSpeed_ += SPEED_PER_LEVEL * (l - static_cast<float>(FAST_LEVELS_FROM));
    }
}

void GridScript::ApplyGridSettings() {
    if (!settings) {
        return;
    }
    // The speed bonus is applied once, where the rise is computed.
    currentSpeed_ = scrollingSpeed_;
    garbagesDefinitions_.clear();
    if (settings->garbagesDefinitions) {
        garbagesDefinitions_.assign(settings->garbagesDefinitions->begin(),
                                    settings->garbagesDefinitions->end());
    }
}

void GridScript::SetSpeedBonus(float bonus) {
    // A negative bonus would turn the rise negative; 0 stops the scrolling.
    currentSpeedBonus_ = std::max(bonus, 0.0f);
}

void GridScript::AddLevel(int levels) {
    if (!settings) {
        return;
    }
    const int limitLevel = settings->limitLevel;
    // A negative limitLevel means no limit, while 0 blocks every change from level 0 up. With a
    // positive limit the result is clamped: level 4 plus 3 under a limit of 5 ends at 5.
    if (settings->noLevelUp || (limitLevel >= 0 && level_ >= limitLevel)) {
        return;
    }
    level_ += levels;
    if (limitLevel > 0) {
        level_ = std::clamp(level_, 0, limitLevel);
    }
    if (grid_) {
        grid_->level = level_;
    }
    // The speed must be recomputed first, since ApplyGridSettings copies scrollingSpeed_ into
    // currentSpeed_.
    SetSpeedForLevel();
    ApplyGridSettings();
    Log::Debug([this] { return "Speed level=" + ToText(level_); }, node().Name());
    OnLevelChanged.Raise(*this, level_);
}

// Expects one call for each change of totalCombos_: a second call at the same multiple would add
// another level. The test for a positive total is needed because 0 is a multiple too.
void GridScript::CheckForNextLevel() {
    if (level_ < MAX_LEVEL && totalCombos_ > 0 && totalCombos_ % BASE_COMBO_PER_LEVEL == 0) {
        AddLevel(1);
    }
}

void GridScript::SpeedScrollingUp() {
    if (!settings || settings->noScrolling || isGameOver_) {
        return;
    }
    bypassFrozen_ = true;
    if (player.type == GridOwnerInfo::Type::Local) {
        // A call during a running speed-up only prolongs it, so the start sound isn't repeated and
        // the loop isn't started twice.
        if (speedUpCooldown_ <= 0) {
            Audio().PlaySound("fast_forward_start");
            Audio().SetMusicLowpass(true);
        }
        if (!Audio().IsLoopPlaying("fast_forward_loop")) {
            Audio().PlayLoop("fast_forward_loop");
        }
    }
    isSpeeding_ = true;
    // Restarts the full duration; time left from an earlier call isn't added to it.
    speedUpCooldown_ = settings->speedUpDuration;
    // Slow levels are lifted to the minimum, while faster ones still gain SPEED_UP_BONUS over
    // their own speed.
    currentSpeed_ = std::max(SPEED_UP_MIN_SPEED, scrollingSpeed_ + SPEED_UP_BONUS);
    OnSpeedUp.Raise(*this, speedUpCooldown_);
}

// Leaves a tiny positive cooldown because UpdateGrid skips its ending branch at 0, and the speed
// would then stay raised and the loop would play on.
void GridScript::StopSpeedScrollingUp() {
    if (isSpeeding_) {
        isSpeeding_ = false;
        // The next board step ends the speed-up.
        speedUpCooldown_ = 0.001f;
    }
}

// --- Board events ---

void GridScript::OnBlockFallEnd(Block& block, bool isBottom) {
    if (!isBottom || block.IsEmpty()) {
        return;
    }
    const bool garbage = block.IsGarbage();
    int cells = 0;
    // Follows the Right() links from the landed block, with an effect and a sound per cell. The
    // count scales the shake for garbage: 6 cells give 0.025 * 6 = 0.15.
    for (Block* cell = &block; cell != nullptr; cell = cell->Right()) {
        if (cell->Definition() != nullptr) {
            PlayEffect(cell->Definition()->fallEndFX, cell->position, {});
        }
        Audio().PlaySound(garbage ? "garbage_fallend" : "fallend");
        ++cells;
    }
    if (garbage) {
        Effects().ShakeBoard(0.075f, 0.025f * static_cast<float>(cells));
    }
}

void GridScript::OnNewLine() {
    ++newLinesGenerated_;
    // The first generated line stays silent.
    if (newLinesGenerated_ >= 2) {
        Audio().PlaySound("newline");
    }
}

void GridScript::OnGridLineUp() {
    if (targetHeightBar != nullptr) {
        ++targetHeight;
    }
}

void GridScript::OnBlockGarbageBreak(Block& block, const GarbageBlockDefinition* garbage) {
    if (garbage != nullptr) {
        // A block without a view still gets its effect, just without a shift.
        const BlockView* view = ViewOf(&block);
        PlayEffect(garbage->garbageExplosionFX, block.position,
                   view != nullptr ? view->shift : Vec2{});
    }
}

}  // namespace Kel
