// The visual feedback a board asks for: effects by template name, board shakes, the backdrop and
// column highlights, the combo and chain widgets and the flying garbage marker. Every call does
// nothing by default; the effects and display layers override them. None of them gates a rule.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "board/BlockDefinition.h"
#include "support/Math.h"

namespace Kel {

class GridScript;

class MatchEffects {
public:
    virtual ~MatchEffects() = default;

    // Once the board and its views exist: camera viewport and framing, backdrop, column
    // highlights ("Column -1" to "Column <width>"), the combo backdrop "GameFX_ComboBackground",
    // and the columns' growth from the middle outwards.
    virtual void BuildBoard(GridScript& /*driver*/) {}

    virtual void PlayEffect(std::string_view /*name*/, Vec3 /*worldPosition*/) {}
    virtual void PlayEffectAndSetColor(std::string_view /*name*/, Vec3 /*worldPosition*/,
                                       Color /*color*/) {}
    virtual void ShakeBoard(float /*strength*/, float /*duration*/) {}

    // Every frame, even paused or over: the backdrop's tint.
    virtual void SetBackdropColor(Color /*color*/) {}
    virtual void FlashColumn(int /*column*/) {}
    virtual void UpdateComboBackdrop(int /*multiplier*/, int /*chainCount*/) {}
    virtual void StopComboBackdrop() {}
    // The column highlights shrink away (game over).
    virtual void ShrinkColumns() {}

    // shownCount is the number the chain widget shows.
    virtual void ShowChain(Vec3 /*worldPosition*/, int /*shownCount*/, Color /*color*/) {}
    virtual void ShowCombo(Vec3 /*worldPosition*/, int /*multiplier*/, int /*blockCount*/,
                           std::int64_t /*points*/, const BlockDefinition* /*kind*/,
                           std::span<const Vec3> /*blockPositions*/) {}

    // The marker "GarbageFX_Send" starts its 1.5 s flight from the sender's combo towards this
    // board's garbage gauge; the driver stores the garbage when the flight ends, then asks for
    // "GarbageFX_Add" through GarbageArrived.
    virtual void GarbageSent(const GridScript* /*sender*/, Vec3 /*comboLocation*/,
                             float /*scale*/) {}
    virtual void GarbageArrived(float /*scale*/) {}

    // A power's send effect `name` leaves the middle of the sender's board and flies to
    // `worldPosition` on this board in `duration` seconds; the power's side effect starts there
    // when it lands, by the power's own timer.
    virtual void PowerSent(std::string_view /*name*/, const GridScript* /*sender*/,
                           Vec3 /*worldPosition*/, float /*duration*/) {}

    // Fireworks over the board's combo backdrop.
    virtual void ShootFireworks(int /*count*/) {}
};

}  // namespace Kel
