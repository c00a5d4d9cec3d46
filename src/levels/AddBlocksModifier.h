// Extra blocks: every cooldown, a few blocks drop onto every board from above, each into the
// highest free cell of a random column (a block next to the previous one falls into the
// previous one's column instead, so they pile up rather than line up).
#pragma once

#include <vector>

#include "levels/Modifier.h"

namespace Kel {

class BlockDefinition;

class AddBlocksModifier : public ModifierOf<AddBlocksModifier, AddBlocksSettings> {
public:
    explicit AddBlocksModifier(AddBlocksSettings values = {}) : ModifierOf(std::move(values)) {}

    // Seconds between two blocks of one drop.
    static constexpr float BLOCK_INTERVAL = 0.01f;
    // A dropped block starts this many rows above its cell.
    static constexpr float DROP_HEIGHT = 10.0f;

    // Run-time: seconds to the next drop.
    float currentCooldown = 0;

    void Initialize(ModifierMatch& game) override;
    void Update(ModifierMatch& game) override;
    std::string_view Name() const override { return "Add blocks"; }
    std::string_view DescKey() const override { return "Modifier_AddBlocks"; }

    // Drops the blocks on one board, one every BLOCK_INTERVAL: in the forced colours when there
    // are any, else in the board's own kinds.
    void Drop(GridScript& board) const;
};

}  // namespace Kel
