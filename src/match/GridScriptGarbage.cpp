// GridScript: the incoming garbage queue: the marker's flight, storing with the re-cut of pooled
// garbage, the countdown, and dropping pieces where the top row has room.
#include <algorithm>

#include "match/GridScript.h"
#include "support/Log.h"
#include "support/Text.h"

namespace Kel {

namespace {
// Pooled garbage is re-cut into pieces of these widths, widest first.
constexpr int RECUT_WIDE = 5;
constexpr int RECUT_MEDIUM = 3;
constexpr float SPAWN_FX_RISE = 2.0f;
constexpr float SPAWN_FX_SHIFT_Y = 0.2f;
constexpr float DROP_RUMBLE = 0.75f;
constexpr float DROP_RUMBLE_SECONDS = 0.3f;
}  // namespace

// Checks the width and starts the marker's flight. The queue itself changes only when
// GarbageFlight hands the piece to AddGarbageInternal, GARBAGE_FLIGHT_TIME later.
void GridScript::AddGarbage(int width, bool fromChain, const GridScript* sender, Vec3 comboLocation,
                            Color /*c*/) {
    if (isGameOver_) {
        return;
    }
    // Garbage can be announced before the board is built, so the width falls back to the settings
    // and then to the default.
    const int boardWidth =
        grid_ ? grid_->width : (settings ? settings->width : GridSettings::DEFAULT_WIDTH);
    if (width < 1) {
        Log::Warning("Garbage of width " + ToText(width) + " ignored", node().Name());
        return;
    }
    if (width > boardWidth) {
        // A piece wider than the board would never find a place and would block the queue.
        Log::Warning(
            "Garbage of width " + ToText(width) + " cut to the board's width " + ToText(boardWidth),
            node().Name());
        width = boardWidth;
    }
    // Runs from just over 0.5 up to 1 for a piece as wide as the board; width 3 on a board of 6
    // gives 0.75.
    const float scale = 0.5f + 0.5f * static_cast<float>(width) / static_cast<float>(boardWidth);
    Effects().GarbageSent(sender, comboLocation, scale);
    StartRoutine(GarbageFlight(GarbageStored{width, 0, fromChain}, scale));
}

// The record is taken by value because the routine outlives the call that started it.
Engine::Routine GridScript::GarbageFlight(GarbageStored garb, float scale) {
    co_await Engine::Wait(GARBAGE_FLIGHT_TIME);
    Effects().GarbageArrived(scale);
    AddGarbageInternal(garb);
}

// Queues one piece and lengthens the countdown. Garbage from chains keeps its width, while all
// other garbage is pooled and cut anew.
void GridScript::AddGarbageInternal(GarbageStored garb) {
    garbages_.push_back(garb);
    // The size already includes the new piece, so a longer queue adds less: 1.5 s for the first
    // piece, 0.75 s when it makes two, 0.5 s when it makes three.
    const float add = GARBAGE_COOLDOWN / static_cast<float>(garbages_.size());
    garbageCooldown_ += add;
    garbageBaseCooldown_ += add;
    // Only the countdown is capped here; the base goes on growing, and GarbageCooldownPercent
    // applies the same cap when it reads it.
    garbageCooldown_ = std::min(garbageCooldown_, GARBAGE_MAX_COOLDOWN);

    if (!garb.isFromChain) {
        int total = 0;
        for (const GarbageStored& g : garbages_) {
            total += g.isFromChain ? 0 : g.width;
        }
        // Chain pieces stay in their order and the re-cut ones are appended, so chain garbage ends
        // up ahead in the queue.
        std::erase_if(garbages_, [](const GarbageStored& g) { return !g.isFromChain; });
        // Widths 5 and 3 waiting and a new 4 make 12, which becomes 5, 5, 1, 1. The rest is at
        // most 4, so there is never more than one piece of 3.
        const int rest = total % RECUT_WIDE;
        garbages_.insert(garbages_.end(), static_cast<std::size_t>(total / RECUT_WIDE),
                         GarbageStored{RECUT_WIDE, 0, false});
        garbages_.insert(garbages_.end(), static_cast<std::size_t>(rest / RECUT_MEDIUM),
                         GarbageStored{RECUT_MEDIUM, 0, false});
        garbages_.insert(garbages_.end(), static_cast<std::size_t>(rest % RECUT_MEDIUM),
                         GarbageStored{1, 0, false});
    }
    // Listeners get the piece as it arrived, which after the re-cut need not match a record in the
    // queue.
    OnGarbageStored.Raise(garb);
}

// Runs the countdown and, on a later call than the one that used it up, drops pieces from the
// front of the queue until one finds no room.
void GridScript::UpdateGarbageGeneration() {
    if (garbages_.empty()) {
        garbageCooldown_ = 0;
        return;
    }
    if (garbageCooldown_ > 0) {
        // While speeding up, the countdown runs ten times as fast: 1.5 s pass in 0.15 s at a
        // cooldown speed of 1.
        garbageCooldown_ -=
            (isSpeeding_ ? GARBAGE_SPEEDING_FACTOR : 1.0f) * DeltaTime() * garbageCooldownSpeed_;
        return;
    }
    // With the base at 0 the gauge reads 0 through the retry waits, until new garbage arrives.
    garbageBaseCooldown_ = 0;
    bool dropped = false;
    // The loop walks a copy because each drop erases from garbages_, which would invalidate
    // iterators into it.
    garbageQueue_.assign(garbages_.begin(), garbages_.end());
    for (const GarbageStored& record : garbageQueue_) {
        GridCell place;
        if (!grid_->CanAddGarbage(record.width, place)) {
            // Stops at the first piece that does not fit, so a narrower one behind it cannot
            // overtake.
            break;
        }
        garbages_.erase(std::ranges::find(garbages_, record));
        dropped = true;
        // At this point the record has left the queue but the board does not hold the piece yet.
        OnGarbageAdded.Raise(record);
        Block* head = grid_->AddGarbage(record.width, place);
        if (head == nullptr) {
            continue;
        }
        const Vec2 shift{0.5f * static_cast<float>(record.width), SPAWN_FX_SHIFT_Y};
        // The cast is unchecked and relies on the board giving a garbage piece's head a garbage
        // definition.
        const auto* kind = static_cast<const GarbageBlockDefinition*>(head->Definition());
        for (Block* cell = head; cell != nullptr; cell = cell->Right()) {
            PlayEffect(kind->garbageSpawnFX, cell->position + Vec2{0.0f, SPAWN_FX_RISE}, shift);
        }
        if (playerScript != nullptr) {
            playerScript->Vibrate(DROP_RUMBLE, DROP_RUMBLE, DROP_RUMBLE_SECONDS);
        }
    }
    // One sound for the whole batch, whereas the rumble comes with each piece.
    if (dropped) {
        Audio().PlaySound("garbage");
    }
    if (!garbages_.empty()) {
        // Pieces left over try again after this pause instead of on every tick.
        garbageCooldown_ = GARBAGE_RETRY_COOLDOWN;
    }
}

// Each call uses up the oldest queued definition; null means that none is waiting.
const BlockDefinition* GridScript::GetGarbageNewDefinition() {
    if (garbagesDefinitions_.empty()) {
        return nullptr;
    }
    const BlockDefinition* next = garbagesDefinitions_.front();
    garbagesDefinitions_.pop_front();
    return next;
}

// A base of 2.25 with 1.125 left gives 0.5. A base of 0 is answered first, as it would be a
// division by zero.
float GridScript::GarbageCooldownPercent() const {
    if (garbageBaseCooldown_ == 0) {
        return 0;
    }
    // The countdown ends a little below 0; the gauge does not.
    return std::max(garbageCooldown_, 0.0f) / std::min(garbageBaseCooldown_, GARBAGE_MAX_COOLDOWN);
}

}  // namespace Kel
