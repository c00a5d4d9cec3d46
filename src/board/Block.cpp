/*
 * Keeps one cell's kind, piece links, movement and pending requests, and derives the combo, move
 * and destroy flags again when its state changes. A new kind goes through SetDefinition, which
 * empties the block, stores the definition and then settles activation. Removal and conversion
 * have two steps: the request marks the block and raises an event, and the listener's callback
 * finishes the work, or it finishes at once when nobody listens. A token ties the steps together,
 * and Empty changes it so that older callbacks do nothing.
 */
#include "board/Block.h"

#include <utility>

#include "board/GridSnapshot.h"
#include "support/Text.h"

namespace Kel {

namespace {
// Conversion hang: a cell of a wider garbage piece hangs longer, staggered along the piece.
constexpr float CONVERSION_HANG_PIECE = 1.2f;
constexpr float CONVERSION_HANG_SINGLE = 0.8f;
constexpr float CONVERSION_HANG_STEP = 0.05f;
}  // namespace

// Fractions are cut toward zero, so 3.7 lands in cell 3 and the visual position starts there too.
Block::Block(Vec2 at) {
    x = static_cast<std::int32_t>(at.x);
    y = static_cast<std::int32_t>(at.y);
    position = {static_cast<float>(x), static_cast<float>(y)};
    UpdateState();
}

// Unlike Activate and Deactivate, this raises no event and leaves Chainable alone.
void Block::SetIsActive(bool value) {
    isActive_ = value;
    UpdateState();
}

void Block::SetRight(Block* value) {
    right_ = value;
    if (value == nullptr) {
        return;
    }
    value->Left = this;
    value->OnNewNeighbor.Raise();
    // Starts from the head so that cells linked earlier also hear that the piece has grown.
    for (Block* cell = Leftest(); cell != nullptr; cell = cell->right_) {
        cell->OnNewNeighbor.Raise();
    }
}

Block* Block::Leftest() {
    Block* cell = this;
    while (cell->Left != nullptr) {
        cell = cell->Left;
    }
    return cell;
}

Block* Block::Rightest() {
    Block* cell = this;
    while (cell->right_ != nullptr) {
        cell = cell->right_;
    }
    return cell;
}

void Block::SetPosition(int px, int py) {
    x = px;
    y = py;
    position = {static_cast<float>(px), static_cast<float>(py)};
}

void Block::SetFallPosition(float py) {
    FallMomentum = 0;
    PreviousMovement = movement_;
    if (movement_ != MovementType::Fall) {
        FrameCount = 0;
    }
    movement_ = MovementType::Fall;
    // Only the visual position rises; y stays. UpdateState must follow, because CanMove compares
    // the two during a fall.
    position.y += py;
    UpdateState();
}

void Block::SetDefinition(const BlockDefinition* def, bool active) {
    Empty();
    definition_ = def;
    // Told directly because the kind can change while CanCombo stays the same, and UpdateState
    // reports only a change of CanCombo.
    TellComboWatch();
    isGarbage_ = def != nullptr && def->isGarbage();
    Chainable = false;
    UpdateState();
    OnNewDefinition.Raise(def);
    if (active) {
        Activate(false);
    } else {
        Deactivate();
    }
}

void Block::Empty() {
    // Pending callbacks are dropped without being called. The active flag and the cell's
    // coordinates are kept.
    ++requestToken_;
    removed_ = nullptr;
    converted_ = nullptr;
    SetRight(nullptr);
    Left = nullptr;
    if (definition_ != nullptr) {
        TellComboWatch();
    }
    definition_ = nullptr;
    isGarbage_ = false;
    movement_ = MovementType::None;
    isBeingRemoved_ = false;
    isConverting_ = false;
    UpdateState();
    OnEmpty.Raise();
}

void Block::EmptyWithAnimation(int n, int count, Callback removed) {
    isBeingRemoved_ = true;
    UpdateState();
    if (!OnEmptyWithAnimation.HasListeners()) {
        Empty();
        if (removed) {
            removed();
        }
        return;
    }
    // Every request of one removal shares the token, so whichever callback comes first empties
    // the block and the others do nothing.
    if (removed) {
        removed_ = std::move(removed);
    }
    const std::uint32_t token = requestToken_;
    OnEmptyWithAnimation.Raise(n, count, [this, token] { FinishRemoval(token); });
}

void Block::FinishRemoval(std::uint32_t token) {
    if (token != requestToken_) {
        return;
    }
    // Taken out before Empty, which clears removed_, and called after it, so the requester finds
    // the cell already empty.
    const Callback removed = std::exchange(removed_, nullptr);
    Empty();
    if (removed) {
        removed();
    }
}

void Block::Activate(bool animate) {
    if (isActive_) {
        return;
    }
    isActive_ = true;
    UpdateState();
    Chainable = false;
    OnActivationChanged.Raise(true, animate);
}

void Block::Deactivate() {
    isActive_ = false;
    UpdateState();
    Chainable = false;
    OnActivationChanged.Raise(false, false);
}

void Block::LineUp() {
    y += 1;
    PreviousY += 1;
}

float Block::ConvertTo(int n, int count, const BlockDefinition* def, Callback done) {
    isConverting_ = true;
    UpdateState();
    const float base = IsGarbage() && count > 1 ? CONVERSION_HANG_PIECE : CONVERSION_HANG_SINGLE;
    // The third cell (n = 2) of a garbage piece of four hangs 1.2 - 0.05 * 2 = 1.1 s.
    const float fm = base - CONVERSION_HANG_STEP * static_cast<float>(n);
    // Callback, kind and hang are stored before the event, since a listener may finish the
    // conversion while it is being raised.
    converted_ = std::move(done);
    conversionKind_ = def;
    conversionHang_ = fm;
    const std::uint32_t token = requestToken_;
    if (OnConversionAnimation.HasListeners()) {
        OnConversionAnimation.Raise(n, count, def, [this, token] { FinishConversion(token); });
    } else {
        FinishConversion(token);
    }
    return fm;
}

void Block::FinishConversion(std::uint32_t token) {
    if (token != requestToken_) {
        return;
    }
    const Callback done = std::exchange(converted_, nullptr);
    SetDefinition(conversionKind_, true);
    // Hang and Chainable are set after SetDefinition, which would clear Chainable again.
    FallMomentum = conversionHang_;
    Chainable = true;
    if (done) {
        done();
    }
}

std::int8_t Block::ToInt() const {
    // The empty test comes first, so definition_ is not null when its id is read below.
    if (IsEmpty() || isBeingRemoved_ || !isActive_) {
        return 0;
    }
    if (IsGarbage()) {
        return GridSnapshot::GARBAGE;
    }
    return definition_->id;
}

std::string Block::ToString() const {
    const std::string kind = IsEmpty()     ? "EMPTY"
                             : IsGarbage() ? "GARBAGE"
                                           : definition_->ToString();
    return "[" + kind + " X=" + ToText(x) + ", Y=" + ToText(y) + " P=" + ToText(position) +
           ", IsActive=" + ToText(isActive_) +
           ", Movement=" + std::string(Kel::ToString(movement_)) +
           ", Removed=" + ToText(isBeingRemoved_) + "]";
}

}  // namespace Kel
