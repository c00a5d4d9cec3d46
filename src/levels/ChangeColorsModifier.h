// New colours: every cooldown, the colours of every board are shuffled among themselves (and,
// when asked, some make way for kinds the board did not show), with combos held for a moment
// so the new colours do not burst at once.
#pragma once

#include <vector>

#include "levels/Modifier.h"

namespace Kel {

class BlockDefinition;

class ChangeColorsModifier : public ModifierOf<ChangeColorsModifier, ChangeColorsSettings> {
public:
    explicit ChangeColorsModifier(ChangeColorsSettings values = {})
        : ModifierOf(std::move(values)) {}

    // Combos wait this long after a recolouring.
    static constexpr float FREEZE_TIME = 0.25f;
    // Real seconds from a recolouring to its sparkle on each block.
    static constexpr float EFFECT_DELAY = 1.0f;
    static constexpr int NEW_COLOR_PASSES = 3;

    // Run-time: seconds to the next recolouring.
    float currentCooldown = 0;

    void Initialize(ModifierMatch& game) override;
    void Update(ModifierMatch& game) override;
    std::string_view Name() const override { return "Change colors"; }
    std::string_view DescKey() const override { return "Modifier_Colors"; }

    // The kinds of one board's visible normal blocks, first met first (columns from the left,
    // each from the bottom), then up to NEW_COLOR_PASSES allowed kinds it lacks when asked.
    static std::vector<const BlockDefinition*> ColorsOf(GridScript& board, bool addNewColors);
    // A random permutation of `colors`: each maps to another one while any other is left.
    static std::vector<const BlockDefinition*> Shuffle(
        const std::vector<const BlockDefinition*>& colors);
    // Recolours one board now; its combos resume FREEZE_TIME later.
    static void Recolor(GridScript& board, bool addNewColors);
};

}  // namespace Kel
