// The waves of faster rise.
#include "levels/SpeedModifier.h"

#include "match/GridScript.h"
#include "support/Log.h"

namespace Kel {

void SpeedModifier::Initialize(ModifierMatch& /*game*/) {
    currentWave = 0;
    currentDelay = settings.delay;
    isSpeeding = false;
    // Without waves the modifier ends at once; returning here keeps front() from being called on
    // an empty vector, which is undefined.
    if (settings.waves.empty()) {
        Log::Error("SpeedModifier: no waves!", "SpeedModifier");
        isEnded = true;
        return;
    }
    wave = settings.waves.front();
    cooldown = wave.wait;
    isEnded = false;
}

void SpeedModifier::Update(ModifierMatch& game) {
    if (currentDelay > 0) {
        currentDelay -= FrameTime();
        if (currentDelay > 0) {
            return;
        }
    }
    if (isEnded || !game.IsLive()) {
        return;
    }
    // Set again on every live frame, before the phase can change below, so a new phase reaches the
    // boards one frame later.
    SetSpeedBonus(game, isSpeeding ? wave.speedPercent : 1.0f);
    // One countdown serves both phases: it holds the wave's wait at normal speed, then its
    // duration while speeding.
    if (cooldown > 0) {
        cooldown -= FrameTime();
    } else if (!isSpeeding) {
        isSpeeding = true;
        cooldown = wave.duration;
    } else {
        isSpeeding = false;
        ++currentWave;
        if (settings.loop && currentWave >= static_cast<int>(settings.waves.size())) {
            currentWave = 0;
        }
        if (currentWave < static_cast<int>(settings.waves.size())) {
            wave = settings.waves[static_cast<std::size_t>(currentWave)];
            cooldown = wave.wait;
        } else {
            isEnded = true;
            // Once isEnded is set, Update returns before it sets the bonus, so the normal speed
            // must be restored here.
            SetSpeedBonus(game, 1.0f);
        }
    }
}

void SpeedModifier::SetSpeedBonus(ModifierMatch& game, float bonus) {
    for (int i = 0; i < game.BoardCount(); ++i) {
        game.Board(i).SetSpeedBonus(bonus);
    }
}

}  // namespace Kel
