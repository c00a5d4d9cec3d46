// The computer opponent's frame: power, start delay, speed-up bursts, the plan's swaps and the
// decisions between them, in the order the rules give.
#include "players/AIPlayerScript.h"

#include <algorithm>

#include "match/BlockView.h"
#include "match/GridScript.h"

namespace Kel {

AIPlayerScript::AIPlayerScript(Random& random) : random_(random) {}

void AIPlayerScript::Start() {
    PlayerScript::Start();
    // A copy, so that this match's changes never reach the shared difficulty.
    aiSettings_ = player.GetAISettings();
    AddObjectiveWeights();
    initialCooldown_ = aiSettings_.initialCooldown;
    // Made before the match, with room for the largest search on this board, so that no
    // decision allocates.
    solver_ = std::make_unique<AISolver>(aiSettings_, random_);
    if (grid != nullptr && grid->settings) {
        solver_->Reserve(grid->settings->width, grid->settings->height);
    }
    movesToPlay_.reserve(static_cast<std::size_t>(std::max(aiSettings_.maxDepth, 1)));
}

void AIPlayerScript::AddObjectiveWeights() {
    WeightValues& w = aiSettings_.weights;
    const int bonus = w.objective;
    if (objectiveTargets.combos) {
        w.combo3 += bonus;
    }
    if (objectiveTargets.combos4) {
        w.combo4 += bonus;
    }
    if (objectiveTargets.combos5) {
        w.combo5 += bonus;
    }
    if (objectiveTargets.combosL) {
        w.comboL += bonus;
    }
    if (objectiveTargets.timeReached) {
        w.danger += bonus;
    }
}

void AIPlayerScript::Update() {
    // 1. Keeps the cursors up to date.
    PlayerScript::Update();
    // 2.
    if (player.gameOver || grid == nullptr || grid->IsGameOver() || !grid->IsStarted() ||
        IsLocked()) {
        return;
    }
    // 3. Also during the start delay.
    if (TryPower()) {
        return;
    }
    const double deltaTime = grid->DeltaTime();
    // 4. Counted while the board is paused too.
    if (initialCooldown_ > 0) {
        initialCooldown_ -= deltaTime;
        return;
    }
    // 5.
    if (grid->IsPaused()) {
        return;
    }
    // 6. A burst stops short once the stack reaches the danger line: rising further would only
    // bring the top nearer.
    if (const Grid* board = grid->TheGrid();
        speedUp_ > 0 && board != nullptr &&
        grid->HighestY() >= AIHeuristic::DangerLine(board->height)) {
        speedUp_ = 0;
    }
    if (speedUp_ > 0) {
        speedUp_ -= deltaTime;
        grid->SpeedScrollingUp();
        return;
    }
    grid->StopSpeedScrollingUp();
    // 7.
    moveCooldown_ -= deltaTime;
    if (moveCooldown_ > 0) {
        return;
    }
    // 8.
    if (!movesToPlay_.empty() && playMove_) {
        PlayNextMove();
        return;
    }
    // 9.
    Think();
}

bool AIPlayerScript::TryPower() {
    // Not while the board is paused: the human cannot act then either.
    if (grid->IsPaused() || grid->PowerCharge() < 1.0f ||
        grid->HighestY() <= POWER_MIN_HIGHEST_ROW || random_.Value() <= POWER_DRAW) {
        return false;
    }
    grid->UsePower();
    return true;
}

void AIPlayerScript::PlayNextMove() {
    AIMove move = movesToPlay_.front();
    movesToPlay_.erase(movesToPlay_.begin());
    // The plan names the cells of the board it was made on: rows that entered since have lifted
    // its blocks by as many rows.
    move.y += static_cast<int>(RowsRisen() - planRowsRisen_);
    moveCooldown_ = aiSettings_.timeBetweenMoves;
    PlayMove(move, CURSOR_DELAY);
    if (movesToPlay_.empty()) {
        moveCooldown_ = ThinkPause(1.0f);
        playMove_ = false;
    }
}

void AIPlayerScript::Think() {
    Grid* board = grid->TheGrid();
    if (board == nullptr) {
        return;
    }
    solver_->Work(*board, !grid->settings || !grid->settings->noScrolling);
    planRowsRisen_ = RowsRisen();
    movesToPlay_ = solver_->Moves();
    playMove_ = solver_->PlayMove();
    if (solver_->SpeedUp()) {
        speedUp_ = SPEED_UP_DURATION;
        moveCooldown_ = ThinkPause(SPEED_UP_THINK_FACTOR);
    } else if (!playMove_) {
        moveCooldown_ = ThinkPause(1.0f);
    }
    // With a plan the cooldown stays at or below 0: its first swap comes on the next frame.
}

std::int64_t AIPlayerScript::RowsRisen() const {
    const Grid* board = grid->TheGrid();
    // Whole rows of an exact count of steps: the truncation is exact.
    return board != nullptr ? static_cast<std::int64_t>(board->ScrollValue()) : 0;
}

float AIPlayerScript::ThinkPause(float factor) {
    return random_.Range(factor * aiSettings_.timeThinkMin, factor * aiSettings_.timeThinkMax);
}

void AIPlayerScript::PlayMove(const AIMove& m, float cursorDelay) {
    StartRoutine(PlayMoveRoutine(m, cursorDelay));
}

Engine::Routine AIPlayerScript::PlayMoveRoutine(AIMove m, float cursorDelay) {
    // 1. The block object, not the cell: it carries the block along if the stack rises meanwhile.
    BlockView* target = grid->Get(m.x, m.y);
    showCursor_ = true;
    CreateCursor(FAKE_ID, target, true);
    // 2.
    co_await WaitBoardTime(cursorDelay);
    // 3. The move's result is not checked: the next decision sees the board as it is. A player
    // locked meanwhile (a puzzle's last move was played) swaps no more.
    if (IsLocked()) {
        co_return;
    }
    if (grid->CanMove(target)) {
        grid->Move(target->GetBlock(), m.direction);
    } else if (BlockView* other = grid->Get(m.x + m.direction, m.y);
               other != nullptr && other->GetBlock() != nullptr) {
        grid->Move(other->GetBlock(), -m.direction);
    }
}

Engine::Routine AIPlayerScript::WaitBoardTime(float seconds) {
    // Summed in double, so that 15 frames of 1/60 s make 0.25 s.
    double elapsed = 0.0;
    while (elapsed < seconds) {
        co_await Engine::NextFrame();
        elapsed += grid->DeltaTime();
    }
}

void AIPlayerScript::UpdateCursors() {
    if (player.gameOver || (grid != nullptr && grid->IsGameOver())) {
        return;
    }
    for (auto& [id, cursor] : cursors) {
        cursor->SetActive(showCursor_, true);
        if (!showCursor_) {
            cursor->SetTarget(nullptr);
        }
    }
}

}  // namespace Kel
