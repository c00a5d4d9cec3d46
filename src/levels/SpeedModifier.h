// Waves of faster rise: each wave keeps the normal speed for its wait, then multiplies every
// board's rising speed for its duration; the waves follow each other, from the first again when
// they loop. Its life is its waves: the duration plays no part.
#pragma once

#include <vector>

#include "levels/Modifier.h"

namespace Kel {

class SpeedModifier : public ModifierOf<SpeedModifier, SpeedSettings> {
public:
    explicit SpeedModifier(SpeedSettings values = {}) : ModifierOf(std::move(values)) {}

    // Run-time.
    float cooldown = 0;
    int currentWave = 0;
    bool isSpeeding = false;
    bool isEnded = false;
    SpeedWave wave;

    void Initialize(ModifierMatch& game) override;
    void Update(ModifierMatch& game) override;
    std::string_view Name() const override { return "Speed modifier"; }
    std::string_view DescKey() const override { return "Modifier_Speed"; }
    bool IsEnded() const override { return isEnded; }
    bool ForceStressLevel() const override { return isSpeeding; }

private:
    static void SetSpeedBonus(ModifierMatch& game, float bonus);
};

}  // namespace Kel
