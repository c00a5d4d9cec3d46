// Hidden blocks: every wait, a share of every board's blocks are covered for a few seconds.
#pragma once

#include "levels/Modifier.h"

namespace Kel {

class HideBlocksModifier : public ModifierOf<HideBlocksModifier, HideBlocksSettings> {
public:
    explicit HideBlocksModifier(HideBlocksSettings values = {}) : ModifierOf(std::move(values)) {}

    // Attempts per cell of the board to find blocks to hide.
    static constexpr int ATTEMPTS_PER_CELL = 4;

    // Run-time: seconds to the next hiding.
    float currentCooldown = 0;

    void Initialize(ModifierMatch& game) override;
    void Update(ModifierMatch& game) override;
    std::string_view Name() const override { return "Hide blocks"; }
    std::string_view DescKey() const override { return "Modifier_Hide"; }

    // Hides its share of one board's blocks now.
    void Hide(GridScript& board) const;
};

}  // namespace Kel
