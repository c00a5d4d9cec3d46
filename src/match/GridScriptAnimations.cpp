// GridScript: the timed sequences of the board's life: the spawn animation that ends in
// readiness, the game-over collapse and the victory sweep.
#include <algorithm>
#include <vector>

#include "match/GridScript.h"

namespace Kel {

namespace {
// Spawn times are in seconds, except the two pop values, which are factors on a column's base
// time.
constexpr float SPAWN_START_DELAY = 0.35f;
constexpr float SPAWN_BASE_MIN = 0.315f;
constexpr float SPAWN_BASE_MAX = 0.42f;
constexpr float SPAWN_POP_MIN = 0.65f;
constexpr float SPAWN_POP_MAX = 1.15f;
constexpr float SPAWN_SPEED_UP = 0.042f;
constexpr float SPAWN_MIN_BASE = 0.2f;

constexpr float GAME_OVER_COLUMN_DELAY_MIN = 0.01f;
constexpr float GAME_OVER_COLUMN_DELAY_MAX = 0.05f;
constexpr float GAME_OVER_SHAKE = 0.25f;
constexpr float GAME_OVER_SHAKE_PER_COLUMN = 0.025f;
constexpr float GAME_OVER_STEP_MIN = 0.05f;
constexpr float GAME_OVER_STEP_MAX = 0.15f;
constexpr float GAME_OVER_SHRINK_MIN = 0.2f;
constexpr float GAME_OVER_SHRINK_MAX = 0.35f;

constexpr float VICTORY_DELAY = 1.0f;
constexpr float VICTORY_STEP = 0.015f;
}  // namespace

// Hides the views of the filled blocks, then starts one routine per column. The board is declared
// ready only once all of them have finished, so nothing that waits for readiness can act on a
// half-shown board.
Engine::Routine GridScript::SpawnAnimation() {
    for (const auto& [block, view] : blocks_) {
        if (!block->IsEmpty()) {
            view->SetVisible(false);
        }
    }
    co_await Engine::Wait(SPAWN_START_DELAY);
    std::vector<Engine::RoutineHandle> columns;
    for (int x = 0; x < grid_->width; ++x) {
        columns.push_back(
            StartRoutine(SpawnColumn(x, visualRandom_.Range(SPAWN_BASE_MIN, SPAWN_BASE_MAX))));
    }
    // The columns run side by side, so this loop lasts as long as the slowest one, not as long as
    // their sum.
    for (const Engine::RoutineHandle& column : columns) {
        co_await column;
    }
    SetReady();
}

// Pops the blocks in one after another from the lowest preview row up. The base time d is a copy
// that belongs to this column and shrinks with each row, so the column fills faster towards the
// top.
Engine::Routine GridScript::SpawnColumn(int x, float d) {
    for (int y = -grid_->previewLines; y < grid_->height; ++y) {
        const Block* block = grid_->Get(x, y);
        if (block != nullptr && !block->IsEmpty()) {
            // With a base of 0.4 the pop lasts between 0.26 and 0.46 s. The same value is waited
            // for below, so the next block starts when this one's time is up.
            const float pop = visualRandom_.Range(SPAWN_POP_MIN * d, SPAWN_POP_MAX * d);
            if (BlockView* view = ViewOf(block)) {
                view->PopIn(pop);
            }
            co_await Engine::Wait(pop);
        }
        // Empty cells shorten the base too, though they cost no wait. From 0.4 it goes to 0.358,
        // 0.316, 0.274 and 0.232, then stays at the floor of 0.2.
        d = std::max(d - SPAWN_SPEED_UP, SPAWN_MIN_BASE);
    }
}

Engine::Routine GridScript::GameOverAnimation() {
    Effects().ShrinkColumns();
    std::vector<Engine::RoutineHandle> columns;
    for (int x = 0; x < grid_->width; ++x) {
        columns.push_back(StartRoutine(GameOverColumn(x)));
    }
    for (const Engine::RoutineHandle& column : columns) {
        co_await column;
    }
}

// Shrinks the column from the top row down through the preview rows. Unlike in SpawnColumn, an
// empty block that has a view still takes its step.
Engine::Routine GridScript::GameOverColumn(int x) {
    co_await Engine::Wait(
        visualRandom_.Range(GAME_OVER_COLUMN_DELAY_MIN, GAME_OVER_COLUMN_DELAY_MAX));
    // The shake lasts longer the further right the column is: 0.025 s for column 0, 0.15 s for
    // column 5.
    Effects().ShakeBoard(GAME_OVER_SHAKE, GAME_OVER_SHAKE_PER_COLUMN * static_cast<float>(x + 1));
    for (int y = grid_->height - 1; y >= -grid_->previewLines; --y) {
        BlockView* view = Get(x, y);
        if (view == nullptr) {
            continue;
        }
        view->GameOverShrink(visualRandom_.Range(GAME_OVER_SHRINK_MIN, GAME_OVER_SHRINK_MAX));
        co_await Engine::Wait(visualRandom_.Range(GAME_OVER_STEP_MIN, GAME_OVER_STEP_MAX));
    }
}

// Clears the board in a single routine, top row first and left to right. Each block is looked up
// after the previous wait, so no block pointer is held across a suspension.
Engine::Routine GridScript::VictoryAnimation() {
    co_await Engine::Wait(VICTORY_DELAY);
    for (int y = grid_->height - 1; y >= -grid_->previewLines; --y) {
        for (int x = 0; x < grid_->width; ++x) {
            Block* block = grid_->Get(x, y);
            // Blocks already on their way out are passed over, so their removal is not started a
            // second time.
            if (block == nullptr || block->IsEmpty() || block->IsBeingRemoved()) {
                continue;
            }
            block->EmptyWithAnimation(1, 1);
            co_await Engine::Wait(VICTORY_STEP);
        }
        // Gives up a frame per row even when the row had nothing to clear, so an empty board is
        // not swept within one frame.
        co_await Engine::NextFrame();
    }
}

}  // namespace Kel
