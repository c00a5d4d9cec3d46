// The power kinds' names, creation, and the protocol of a use: start, end, side effects on the
// opponents, and the block drop some kinds share.
#include "powers/Power.h"

#include <array>
#include <cctype>
#include <utility>

#include "engine/Time.h"
#include "match/GridScript.h"
#include "powers/PowerBomb.h"
#include "powers/PowerGarbageBreaker.h"
#include "powers/PowerLineHider.h"
#include "powers/PowerRareBlockSpawner.h"
#include "powers/PowerSimplificator.h"
#include "powers/PowerTimeFreeze.h"
#include "powers/PowersData.h"
#include "support/Log.h"
#include "support/Random.h"
#include "support/Text.h"

namespace Kel {

namespace {

// Maps each power kind to its name, sound, record and object, and drives the shared stages of a
// use as routines. UsePower freezes the gauge's gain and starts the kind's own routine, which
// finishes through EndPower; that schedules the thaw and tells the listeners. UsePowerOnOpponent
// runs a second chain on the target's board: the send effect, the flight in SendToOpponent, then
// the kind's opponent routine, which finishes through EndPowerOnOpponent. PlayTime and
// UntilPlaying tie the waits to a board's pause and also return once that board is over, so their
// return does not prove that play goes on.
constexpr const char* LOG_CONTEXT = "Power";

// The kinds Create makes; UNUSED has no class.
constexpr std::array<std::pair<PowerType, std::string_view>, 6> KINDS = {{
    {PowerType::Bomb, "Bomb"},
    {PowerType::TimeFreeze, "TimeFreeze"},
    {PowerType::Simplificator, "Simplificator"},
    {PowerType::GarbageBreaker, "GarbageBreaker"},
    {PowerType::LineHider, "LineHider"},
    {PowerType::RareBlockSpawner, "RareBlockSpawner"},
}};

// A spawned block starts this many rows above its cell.
constexpr float SPAWN_DROP_ROWS = 4.0f;
// The rows a drop fills, counted down from the top.
constexpr int SPAWN_TOP_ROWS = 3;

// The board's middle, board-local: where the use's and the side effect's effects play.
Vec2 MidPoint(const Grid& grid) {
    // Converted before halving, so odd sizes keep their half: a 7 by 12 grid gives (3.5, 6).
    return {static_cast<float>(grid.width) * 0.5f, static_cast<float>(grid.height) * 0.5f};
}

}  // namespace

std::string Power::NameOf(PowerType type) {
    switch (type) {
        case PowerType::None:
            return "None";
        case PowerType::UNUSED:
            return "UNUSED";
        default:
            break;
    }
    // None and UNUSED are answered above because KINDS has no entry for them.
    for (const auto& [kind, name] : KINDS) {
        if (kind == type) {
            return std::string(name);
        }
    }
    return ToText(static_cast<int>(type));
}

std::span<const std::pair<PowerType, std::string_view>> Power::Kinds() {
    return KINDS;
}

// The match is case-sensitive, and "None" and "UNUSED" give nullopt too, although NameOf can
// return them.
std::optional<PowerType> Power::FromName(std::string_view name) {
    for (const auto& [kind, kindName] : KINDS) {
        if (kindName == name) {
            return kind;
        }
    }
    return std::nullopt;
}

std::unique_ptr<Power> Power::Create(PowerType type) {
    switch (type) {
        case PowerType::None:
            return nullptr;
        case PowerType::Bomb:
            return std::make_unique<PowerBomb>();
        case PowerType::TimeFreeze:
            return std::make_unique<PowerTimeFreeze>();
        case PowerType::Simplificator:
            return std::make_unique<PowerSimplificator>();
        case PowerType::GarbageBreaker:
            return std::make_unique<PowerGarbageBreaker>();
        case PowerType::LineHider:
            return std::make_unique<PowerLineHider>();
        case PowerType::RareBlockSpawner:
            return std::make_unique<PowerRareBlockSpawner>();
        // The switch has no default, so a value outside the enum also reaches the error below.
        // Callers get null there as for None; only the log tells the two apart.
        case PowerType::UNUSED:
            break;
    }
    Log::Error("Unknown power " + NameOf(type), LOG_CONTEXT);
    return nullptr;
}

std::string Power::Sound() const {
    std::string sound = "power_";
    for (const char c : NameOf(Type())) {
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values. TimeFreeze gives "power_timefreeze".
        sound += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return sound;
}

const PowerData& Power::Data() const {
    static const PowerData none;
    PowersData* data = PowersData::Instance();
    return data != nullptr ? data->Get(Type()) : none;
}

bool Power::CanUsePower(GridScript& /*driver*/, Grid& grid) {
    // Rows count up from 0, so the preview rows at negative y do not qualify. Blocks in other
    // columns do not count: with column 0 empty the answer is false.
    for (int y = 0; y < grid.height; ++y) {
        const Block* block = grid.Get(0, y);
        if (block != nullptr && !block->IsEmpty() && !block->IsBeingRemoved()) {
            return true;
        }
    }
    return false;
}

bool Power::CanUseOnOpponent(GridScript& /*target*/, Grid& /*grid*/) {
    return true;
}

void Power::UsePower(GridScript& driver, Grid& grid) {
    Log::Info(driver.player.text + ": Power START " + NameOf(driver.player.power), LOG_CONTEXT);
    driver.Audio().PlaySound(Sound());
    driver.PlayEffect(Data().activationFX, MidPoint(grid), {});
    // Set before the routine starts, and held until ThawGainLater clears it. A kind's routine that
    // never reached EndPower would leave the gain frozen.
    driver.FreezePowerGain = true;
    driver.StartRoutine(UsePowerRoutine(&driver, &grid));
}

void Power::UsePowerOnOpponent(const PowerUseParams& param, GridScript& target, Grid& grid) {
    if (target.IsGameOver()) {
        return;
    }
    Log::Info(target.player.text + ": Power side effect START " + NameOf(Type()), LOG_CONTEXT);
    target.Audio().PlaySound("power_versus");
    const PowersData* table = PowersData::Instance();
    const std::string& opponentFX = Data().activationOpponentFX;
    // Checked before anything is shown or started, so a missing name leaves no half-played side
    // effect.
    if (table == nullptr || table->sendToOpponentFX.empty() || opponentFX.empty()) {
        Log::Error("The effects of " + NameOf(Type()) +
                       " on an opponent are missing: the side effect is lost",
                   LOG_CONTEXT);
        return;
    }
    const Vec2 mid = MidPoint(grid);
    if (param.gridScript != nullptr) {
        param.gridScript->PlayEffect(table->sendToOpponentFX, mid, {});
    }
    target.Effects().PowerSent(table->sendToOpponentFX, param.gridScript,
                               target.BlockToWorld(mid, {}), SEND_DURATION);
    // param is passed by value because the routine outlives this call; a reference kept in it
    // could dangle.
    target.StartRoutine(SendToOpponent(&target, &grid, param));
}

Engine::Routine Power::SendToOpponent(GridScript* target, Grid* grid, PowerUseParams param) {
    // The same duration is given to PowerSent, so the activation effect below starts as the flight
    // is due to end.
    co_await Engine::Wait(SEND_DURATION);
    // A target that lost while the effect flew takes nothing.
    if (!target->IsGameOver()) {
        target->PlayEffect(Data().activationOpponentFX, MidPoint(*grid), {});
        co_await UsePowerOnOpponentRoutine(target, grid, std::move(param));
    } else {
        // The end is still raised, so listeners waiting for this side effect hear of it.
        EndPowerOnOpponent(*target);
    }
}

Engine::Routine Power::UsePowerOnOpponentRoutine(GridScript* target, Grid* /*grid*/,
                                                 PowerUseParams /*param*/) {
    EndPowerOnOpponent(*target);
    // This co_return is what makes the body a coroutine; without it the function would have to
    // return a Routine itself.
    co_return;
}

void Power::EndPower(GridScript& driver) {
    Log::Info(driver.player.text + ": Power END " + NameOf(Type()), LOG_CONTEXT);
    // The thaw runs as its own routine, so OnPowerEnded is raised now and not
    // GAIN_FREEZE_AFTER_END seconds later.
    driver.StartRoutine(ThawGainLater(&driver));
    OnPowerEnded.Raise(*this, driver);
}

Engine::Routine Power::ThawGainLater(GridScript* driver) {
    // On a board that is over this wait ends at once, and the gain is thawed without the delay.
    co_await PlayTime(driver, GAIN_FREEZE_AFTER_END);
    driver->FreezePowerGain = false;
}

void Power::EndPowerOnOpponent(GridScript& target) {
    Log::Info(target.player.text + ": Power side effect END " + NameOf(Type()), LOG_CONTEXT);
    OnOpponentEffectEnded.Raise(*this, target);
}

Engine::Routine Power::PlayTime(const GridScript* board, float seconds) {
    double played = 0;
    // Time is counted in whole frames and the excess is dropped: at 60 frames a second, 0.015 ends
    // after one frame (0.0167) and 0.03 after two (0.0333). Zero seconds return without waiting
    // for a frame.
    while (played < seconds && !board->IsGameOver()) {
        co_await Engine::NextFrame();
        if (!board->IsPaused()) {
            played += Engine::Time::Current().deltaTime;
        }
    }
}

Engine::RoutineAwaiter Power::UntilPlaying(const GridScript* board) {
    // Game over is part of the condition so that a board that ends while paused does not hold its
    // routine forever. The lambda copies the pointer because it is called after this function has
    // returned.
    return Engine::WaitUntil([board] { return !board->IsPaused() || board->IsGameOver(); });
}

PowerUseParams Power::MakeParams(GridScript& driver, std::vector<const BlockDefinition*> defs) {
    return {&driver, driver.player, std::move(defs)};
}

Engine::Routine Power::SpawnBlock(GridScript* driver, Grid* grid, int count,
                                  std::vector<const BlockDefinition*> defs, float delay) {
    if (defs.empty()) {
        Log::Error("A block drop needs at least one kind", LOG_CONTEXT);
        co_return;
    }
    const PowersData* table = PowersData::Instance();
    std::size_t i = 0;
    int left = count;
    // Goes upwards through the top rows: a height of 12 gives rows 9, 10 and 11. The max keeps y
    // from going negative on a grid lower than three rows.
    for (int y = std::max(0, grid->height - SPAWN_TOP_ROWS); y < grid->height; ++y) {
        const int x0 = Random::Global().RangeInclusive(0, 1);
        // On a width of 6 this visits columns 0, 2, 4 or 1, 3, 5, so at most nine cells are tried
        // in all, whatever count asks for.
        for (int x = x0; x < grid->width; x += 2) {
            co_await UntilPlaying(driver);
            // Fetched after the wait, since the board may have changed during it.
            Block* block = grid->Get(x, y);
            if (left <= 0 || driver->IsGameOver() || block == nullptr || !block->IsEmpty() ||
                block->IsBeingRemoved()) {
                continue;
            }
            // Every cell of the field plays: an empty one may never have been activated.
            block->SetDefinition(defs[i % defs.size()], true);
            block->SetFallPosition(SPAWN_DROP_ROWS);
            block->FallMomentum = 0;
            if (table != nullptr) {
                driver->PlayEffect(table->spawnEffect, block->position, {0.5f, 0.5f});
            }
            ++i;
            --left;
            co_await PlayTime(driver, delay);
        }
    }
}

}  // namespace Kel
