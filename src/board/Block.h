// One board cell for the whole match, empty cells included. A block changes kind by taking another
// definition, becomes empty by dropping it, and moves by trading cells with a neighbour. It holds
// its logical cell (x, y) and its visual position, which lies between cells while it slides or
// falls. Views listen to its events; removal and conversion wait for the view's callback.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "board/BlockDefinition.h"
#include "board/MovementType.h"
#include "support/Event.h"
#include "support/Math.h"

namespace Kel {

class Block {
public:
    // Handed to views with a removal or conversion request. Only the first call of the callbacks
    // of one request counts; later calls, or calls after the block was emptied otherwise, do
    // nothing. The block keeps the requester's callback itself and hands views one of its own,
    // small enough for std::function to hold without allocating.
    using Callback = std::function<void()>;

    Block() : Block(Vec2{}) {}
    explicit Block(Vec2 position);
    Block(int x, int y) : Block(Vec2{static_cast<float>(x), static_cast<float>(y)}) {}
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    // Plain fields: the board reads and writes them directly.
    std::int32_t x = 0;
    std::int32_t y = 0;
    // Visual position in cells; at rest (x, y + the board's scroll offset).
    Vec2 position;
    // Cells per second: sideways (slides) and down (falls).
    Vec2 movingSpeed{1, 1};
    MovementType PreviousMovement = MovementType::None;
    std::int32_t PreviousX = 0;
    std::int32_t PreviousY = 0;
    // -1 or +1 while sliding.
    std::int32_t DirectionX = 0;
    // Board updates since the movement last changed.
    std::int32_t FrameCount = 0;
    // Seconds the current fall has lasted (drives its acceleration).
    float FallDuration = 0;
    // Seconds the block still hangs before it may fall.
    float FallMomentum = 0;
    // A combo made only of chainable blocks may count as a chain.
    bool Chainable = false;
    // Previous cell to the left in the same garbage piece.
    Block* Left = nullptr;

    bool IsActive() const { return isActive_; }
    void SetIsActive(bool value);
    const BlockDefinition* Definition() const { return definition_; }
    bool IsEmpty() const { return definition_ == nullptr; }
    bool IsGarbage() const { return isGarbage_; }
    bool IsBeingRemoved() const { return isBeingRemoved_; }
    bool IsConverting() const { return isConverting_; }
    MovementType Movement() const { return movement_; }
    // Remembers the old movement; FrameCount restarts when the movement changes.
    void SetMovement(MovementType value) {
        PreviousMovement = movement_;
        if (value != movement_) {
            FrameCount = 0;
        }
        movement_ = value;
        UpdateState();
    }

    // SetMovement(MovementType::None) for a block already at rest, as the board's pass calls it
    // for most blocks every update: only FrameCount can have changed what the derived flags read,
    // and only once it passes the rest they wait for.
    void StayAtRest() {
        PreviousMovement = movement_;
        if ((FrameCount > 1) != restedWhenDerived_) {
            UpdateState();
        }
    }

    // Next cell to the right in the same garbage piece.
    Block* Right() const { return right_; }
    // Links value as this cell's right neighbour and tells the new neighbour, then every cell of
    // the piece from its head rightwards. None only clears the link.
    void SetRight(Block* value);
    Block* Leftest();
    Block* Rightest();

    // Still more than one cell above its assigned row while falling.
    bool InterruptableFall() const {
        return movement_ == MovementType::Fall && position.y > static_cast<float>(y) + 1;
    }

    // Derived flags, refreshed by UpdateState.
    bool CanCombo() const { return canCombo_; }
    bool CanMove() const { return canMove_; }
    bool IsDestructable() const { return isDestructable_; }

    void SetPosition(int px, int py);
    // Lifts the block py cells and lets it fall back into its cell.
    void SetFallPosition(float py);
    void SetDefinition(const BlockDefinition* def, bool active);
    void Empty();
    // n is the block's index in its combo and count the combo's size (views stagger by them).
    // removed: called when this removal empties the block, not when something else did first.
    // A second request before the first ends (a merged combo asks twice for its corner) is the
    // same removal: its callback, if it brings one, replaces the first's.
    void EmptyWithAnimation(int n, int count, Callback removed = {});
    void Activate(bool animate);
    void Deactivate();
    // The stack rose one row; the board shifts its scroll offset in the same step.
    void LineUp();
    // Turns the cell into def after the view's animation, then hangs it; returns the hang time.
    float ConvertTo(int n, int count, const BlockDefinition* def, Callback done);
    // Inline with SetMovement: the board's passes call it for nearly every block.
    void UpdateState() {
        const bool empty = IsEmpty();
        const bool resting = movement_ == MovementType::None;
        const bool couldCombo = canCombo_;
        restedWhenDerived_ = FrameCount > 1;
        canCombo_ = !empty && !isGarbage_ && isActive_ && resting && !isBeingRemoved_ &&
                    !isConverting_ && restedWhenDerived_;
        if (canCombo_ != couldCombo) {
            TellComboWatch();
        }
        if (!empty && (isGarbage_ || !isActive_)) {
            canMove_ = false;
        } else {
            canMove_ = (resting || InterruptableFall()) && !isBeingRemoved_;
        }
        isDestructable_ =
            isActive_ && !empty && !isBeingRemoved_ && resting && !isGarbage_ && !isConverting_;
    }

    // Code in board snapshots: 0 empty, removed or inactive; 99 garbage; else the kind's id.
    std::int8_t ToInt() const;
    std::string ToString() const;
    // Changes whenever the block is emptied, which ends every pending removal and conversion.
    std::uint32_t RequestToken() const { return requestToken_; }
    // Set whenever what a combo search reads of the block changes: its kind, or whether it can
    // combo. The board watches its blocks so, and searches only after a change.
    void WatchForCombos(bool* changed) { comboWatch_ = changed; }

private:
    // The ends of the removal and the conversion asked with this token.
    void FinishRemoval(std::uint32_t token);
    void FinishConversion(std::uint32_t token);

    bool isActive_ = false;
    const BlockDefinition* definition_ = nullptr;
    // The kind's isGarbage, kept with it: asked on every rule pass.
    bool isGarbage_ = false;
    bool isBeingRemoved_ = false;
    bool isConverting_ = false;
    MovementType movement_ = MovementType::None;
    bool canCombo_ = false;
    bool canMove_ = false;
    bool isDestructable_ = false;
    // FrameCount > 1 when the flags above were last derived.
    bool restedWhenDerived_ = false;
    Block* right_ = nullptr;
    // Changes whenever the block is emptied, which ends every pending removal and conversion.
    std::uint32_t requestToken_ = 0;
    bool* comboWatch_ = nullptr;
    void TellComboWatch() {
        if (comboWatch_ != nullptr) {
            *comboWatch_ = true;
        }
    }

public:
    // Last in the layout: the rule passes read the state above on every update and keep it in
    // few cache lines.
    Event<bool, bool> OnActivationChanged;  // (active, animate)
    Event<> OnEmpty;
    Event<int, int, Callback> OnEmptyWithAnimation;  // (n, count, done)
    // (n, count, target kind, done)
    Event<int, int, const BlockDefinition*, Callback> OnConversionAnimation;
    Event<const BlockDefinition*> OnNewDefinition;
    Event<> OnNewNeighbor;

private:
    // The pending removal's and conversion's callbacks, and the conversion's kind and hang.
    Callback removed_;
    Callback converted_;
    const BlockDefinition* conversionKind_ = nullptr;
    float conversionHang_ = 0;
};

}  // namespace Kel
