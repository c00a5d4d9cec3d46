// Garbage from the sky: once its delay has passed, every few seconds each player's own board
// receives a piece of garbage, and the first board's garbage queue drops faster meanwhile.
#pragma once

#include "levels/Modifier.h"

namespace Kel {

class ThrowGarbageModifier : public ModifierOf<ThrowGarbageModifier, ThrowGarbageSettings> {
public:
    explicit ThrowGarbageModifier(ThrowGarbageSettings values = {})
        : ModifierOf(std::move(values)) {}

    // The first throw comes this long after the delay.
    static constexpr float FIRST_THROW = 1.0f;
    static constexpr float MIN_COOLDOWN_SPEED = 0.5f;
    // Where the pieces are thrown from, on the board.
    static constexpr float THROW_HEIGHT = 20.0f;

    // Run-time: seconds to the next throw.
    float throwGarbagesCooldown = FIRST_THROW;

    void Initialize(ModifierMatch& game) override;
    void Update(ModifierMatch& game) override;
    void Destroy(ModifierMatch& game) override;
    std::string_view Name() const override { return "Garbage Generation"; }
    std::string_view DescKey() const override { return "Modifier_Garbages"; }
    bool ForceStressLevel() const override { return true; }
};

}  // namespace Kel
