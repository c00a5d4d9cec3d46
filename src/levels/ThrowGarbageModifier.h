// Garbage from the sky: once its delay has passed, every few seconds each player's own board
// receives a piece of garbage, and the first board's garbage queue drops faster meanwhile.
#pragma once

#include "levels/Modifier.h"

namespace Kel {

class ThrowGarbageModifier : public ModifierOf<ThrowGarbageModifier> {
public:
    // The first throw comes this long after the delay.
    static constexpr float FIRST_THROW = 1.0f;
    static constexpr float MIN_COOLDOWN_SPEED = 0.5f;
    // Where the pieces are thrown from, on the board.
    static constexpr float THROW_HEIGHT = 20.0f;

    // Seconds between two throws, drawn between these.
    float minFrequency = 5;
    float maxFrequency = 10;
    // The first board's garbage queue runs this much faster (at least MIN_COOLDOWN_SPEED).
    float playerCooldownSpeed = 1;
    int garbageSize = 3;
    // Run-time: seconds to the next throw.
    float throwGarbagesCooldown = FIRST_THROW;

    void Initialize(ModifierMatch& game) override;
    void Update(ModifierMatch& game) override;
    void Destroy(ModifierMatch& game) override;
    std::string_view Name() const override { return "Garbage Generation"; }
    std::string_view DescKey() const override { return "Garbage falls on every board"; }
    bool ForceStressLevel() const override { return true; }
};

}  // namespace Kel
