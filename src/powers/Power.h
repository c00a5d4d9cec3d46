// A player's special power: the common protocol of every kind. A use starts on the user's board
// (UsePower: log, sound, activation effect, the gauge's gain frozen, the kind's own routine on that
// board), the kind's routine raises OnPowerUsed for the match controller when its effect says so,
// and the controller passes the use on to every opponent that CanUseOnOpponent accepts: a send
// effect flies there in SEND_DURATION, then the kind's routine on the opponent's board runs. Each
// kind is a subclass (PowerBomb, ...) made by Create. One per player that carries a power, made
// when the match starts and kept for the whole match by the match controller.
//
// Routines run on the board they act on, so they stop with it, and count its time of play, so a
// pause holds them. A board that is over takes no more of a power: a routine stops touching its
// blocks and ends the use or the side effect at once.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/BlockDefinition.h"
#include "engine/Routine.h"
#include "match/BoardPower.h"
#include "powers/PowerData.h"
#include "powers/PowerUseParams.h"
#include "support/Event.h"

namespace Kel {

class Power : public BoardPower {
public:
    // The gauge stays frozen this long after a use ends.
    static constexpr float GAIN_FREEZE_AFTER_END = 3.0f;
    // The send effect's flight to an opponent's board, after which the side effect starts.
    static constexpr float SEND_DURATION = 1.0f;

    // None for None; none with the error "Unknown power " + the kind's name (or number) for
    // UNUSED and values outside the table.
    static std::unique_ptr<Power> Create(PowerType type);
    // The member name ("TimeFreeze"), or the number of a value outside the table.
    static std::string NameOf(PowerType type);
    // The kind named exactly so, for the kinds Create makes; none for another name.
    static std::optional<PowerType> FromName(std::string_view name);
    // The kinds Create makes with their names, in the order of their numbers.
    static std::span<const std::pair<PowerType, std::string_view>> Kinds();

    // "power_" + the lower-case kind name.
    std::string Sound() const;
    // The kind's record in the scene's power table; a record without effects when there is none.
    const PowerData& Data() const;

    // Base: the leftmost column holds, in the visible rows, a block that is neither empty nor
    // being removed.
    bool CanUsePower(GridScript& driver, Grid& grid) override;
    // Starts a use on the user's board; the grid driver calls it once the gauge is full and
    // CanUsePower agrees.
    void UsePower(GridScript& driver, Grid& grid) final;
    // Only the kinds that act on the opponents' boards reach them.
    virtual bool CanUseOnOpponent(GridScript& target, Grid& grid);
    // Starts the side effect on one opponent's board (target and grid are the opponent's); the
    // match controller calls it for every opponent still in the match that CanUseOnOpponent
    // accepts. Nothing for a target that is over.
    void UsePowerOnOpponent(const PowerUseParams& param, GridScript& target, Grid& grid);

    // Raised by a use, when the kind's effect says, for the match controller.
    Event<Power&, const PowerUseParams&> OnPowerUsed;
    // The use on the user's board ended (the gauge charges again GAIN_FREEZE_AFTER_END later).
    Event<Power&, GridScript&> OnPowerEnded;
    // A side effect ended, with the target's board.
    Event<Power&, GridScript&> OnOpponentEffectEnded;

    void RaisePowerUsed(const PowerUseParams& param) { OnPowerUsed.Raise(*this, param); }
    void EndPower(GridScript& driver);
    void EndPowerOnOpponent(GridScript& target);

    // Drops up to `count` blocks into the empty cells of the three top rows, every second column
    // from a random start column (0 or 1) per row, each taking the next kind of `defs` in turn
    // and falling from four rows above, `delay` seconds apart. Ends after the top row, placed
    // or not. defs must not be empty.
    static Engine::Routine SpawnBlock(GridScript* driver, Grid* grid, int count,
                                      std::vector<const BlockDefinition*> defs, float delay);

protected:
    Power() = default;

    // The use on the user's board. It empties the gauge first, calls RaisePowerUsed when the
    // kind says and EndPower last.
    virtual Engine::Routine UsePowerRoutine(GridScript* driver, Grid* grid) = 0;
    // The side effect on one opponent's board; ends with EndPowerOnOpponent. The base has none:
    // it only ends.
    virtual Engine::Routine UsePowerOnOpponentRoutine(GridScript* target, Grid* grid,
                                                      PowerUseParams param);

    // Waits that many seconds of the board's play: a pause (or a start countdown) holds the
    // use; a board that is over ends the wait at once.
    static Engine::Routine PlayTime(const GridScript* board, float seconds);
    // Goes on at once unless the board is paused, then once it plays again (or is over).
    static Engine::RoutineAwaiter UntilPlaying(const GridScript* board);

    // The record the kind's routines hand to RaisePowerUsed.
    static PowerUseParams MakeParams(GridScript& driver,
                                     std::vector<const BlockDefinition*> defs = {});

private:
    Engine::Routine SendToOpponent(GridScript* target, Grid* grid, PowerUseParams param);
    Engine::Routine ThawGainLater(GridScript* driver);
};

}  // namespace Kel
