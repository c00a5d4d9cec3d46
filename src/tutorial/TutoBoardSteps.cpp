// The steps about the board itself: its rise and speed-up, garbage, the power and the end.
#include <algorithm>
#include <string>
#include <utility>

#include "board/Block.h"
#include "board/Grid.h"
#include "engine/Time.h"
#include "match/GridScript.h"
#include "tutorial/TutorialScript.h"
#include "tutorial/TutorialSteps.h"
#include "ui/PlayerUI.h"

namespace Kel {

// --- TutoScrollSpeed ---

void TutoScrollSpeed::Show() {
    speedUpDuration = 0;
    ok = false;
    TutorialStep::Show();
    if (GridScript* grid = Grid()) {
        cooldown_ = grid->Settings().speedUpDuration;
        speedUps_ = ScopedSubscription(
            grid->OnSpeedUp, [this](GridScript&, float cooldown) { cooldown_ = cooldown; });
    }
}

void TutoScrollSpeed::Update() {
    TutorialStep::Update();
    GridScript* grid = Grid();
    if (ok || grid == nullptr || !grid->IsSpeeding()) {
        return;
    }
    speedUpDuration += Engine::Time::Current().deltaTime;
    if (speedUpDuration >= SPEEDUP_EXPECTED_DURATION) {
        ok = true;
        EndAfter(cooldown_ + END_DELAY);
    }
}

// --- TutoGarbage ---

void TutoGarbage::Show() {
    if (PlayerUI* display = tutorial->PlayerDisplay()) {
        display->ShowSpeedUpButton(false);
    }
    DestroyBlocks();
    StartRoutine(Present());
}

Engine::Routine TutoGarbage::Present() {
    co_await Engine::Wait(FIRST_DROP_DELAY);
    if (GridScript* grid = Grid()) {
        grid->SetGarbageCooldownSpeed(COOLDOWN_SPEED);
        grid->AddGarbage(3, false, grid, COMBO_LOCATION, Color::Black());
    }
    co_await Engine::Wait(SECOND_DROP_DELAY);
    if (GridScript* grid = Grid()) {
        grid->AddGarbage(1, false, grid, COMBO_LOCATION, Color::Black());
    }
    co_await Engine::Wait(SHOW_DELAY);
    TutorialStep::Show();
    endsOnTap = true;
}

// --- TutoGarbageDestruction ---

namespace {
// Garbage on the board (cells still to break or converting), or still on its way to it.
bool HasGarbage(GridScript& grid) {
    if (!grid.Garbages().empty()) {
        return true;
    }
    const Grid* board = grid.TheGrid();
    return board != nullptr && std::ranges::any_of(board->Blocks(), [](const Block& b) {
               return !b.IsEmpty() && (b.IsGarbage() || b.IsConverting());
           });
}
}  // namespace

void TutoGarbageDestruction::Show() {
    StartRoutine(Present());
}

Engine::Routine TutoGarbageDestruction::Present() {
    co_await Engine::Wait(SHOW_DELAY);
    TutorialStep::Show();
    co_await Engine::Wait(POINT_DELAY);
    // The garbage stays lit while the rest of the board darkens.
    std::vector<BlockView*> garbage;
    if (GridScript* grid = Grid(); grid != nullptr && grid->TheGrid() != nullptr) {
        for (const Block& b : grid->TheGrid()->Blocks()) {
            if (b.IsGarbage() && !b.IsEmpty()) {
                if (BlockView* view = ViewOf(&b)) {
                    garbage.push_back(view);
                }
            }
        }
    }
    co_await Highlight(std::move(garbage), POINT_DURATION);
    isReady = true;
}

void TutoGarbageDestruction::Update() {
    TutorialStep::Update();
    GridScript* grid = Grid();
    if (!isReady || isEnding || grid == nullptr || HasGarbage(*grid)) {
        return;
    }
    isEnding = true;
    After(CLEAR_DELAY, [this] { DestroyBlocks(); });
    EndAfter(END_DELAY);
}

// --- TutoPower ---

void TutoPower::Show() {
    // Listening from the start: a gauge filled by earlier combos and used before the step fills
    // it is the use the step asks for, and the gauge could not be filled again so soon.
    if (GridScript* grid = Grid()) {
        charges_ = ScopedSubscription(grid->OnPowerChargeChanged,
                                      [this](GridScript&, PowerType, float, int direction) {
                                          OnPowerChargeChanged(direction);
                                      });
    }
    StartRoutine(Present());
}

Engine::Routine TutoPower::Present() {
    co_await Engine::Wait(FILL_DELAY);
    const int width = Grid() != nullptr ? Grid()->Settings().width : 0;
    std::size_t kind = 0;
    for (int y = FIRST_ROW; y <= LAST_ROW; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::string name(FILL_KINDS[kind % std::size(FILL_KINDS)]);
            if (SpawnBlockIfEmpty(x, y, name, true, 2) != nullptr) {
                ++kind;
                co_await Engine::Wait(FILL_STEP);
            }
        }
    }
    co_await Engine::Wait(SHOW_DELAY);
    TutorialStep::Show();
    co_await Engine::Wait(CHARGE_DELAY);
    GridScript* grid = Grid();
    if (grid == nullptr) {
        co_return;
    }
    // A power still at work charges nothing: the gauge fills once it is over.
    co_await Engine::WaitUntil([grid] { return !grid->FreezePowerGain; });
    grid->AddPower(CHARGE_BLOCKS);
}

void TutoPower::OnPowerChargeChanged(int direction) {
    // Only a use of the power lowers the charge: gaining some, the step goes on.
    if (direction < 0) {
        EndAfter(END_DELAY);
    }
}

// --- TutoEnd ---

void TutoEnd::Show() {
    TutorialStep::Show();
    const int width = Grid() != nullptr ? Grid()->Settings().width : 0;
    for (int x = 0; x < width; ++x) {
        StartRoutine(ClearColumn(x, COLUMN_DELAY * static_cast<float>(x)));
    }
}

Engine::Routine TutoEnd::ClearColumn(int x, float delay) {
    co_await Engine::Wait(delay);
    // Bottom up: the lowest block of the column vanishes, and those above fall into its place.
    while (true) {
        GridScript* grid = Grid();
        const Kel::Grid* board = grid != nullptr ? grid->TheGrid() : nullptr;
        Block* lowest = nullptr;
        for (int y = 0; board != nullptr && y < board->height && lowest == nullptr; ++y) {
            Block* b = board->Get(x, y);
            if (b != nullptr && !b->IsEmpty() && !b->IsBeingRemoved()) {
                lowest = b;
            }
        }
        if (lowest == nullptr) {
            co_return;
        }
        lowest->EmptyWithAnimation(0, 1);
        co_await Engine::Wait(BLOCK_DELAY);
    }
}

}  // namespace Kel
