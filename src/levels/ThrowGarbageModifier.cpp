// Throwing garbage at every board.
#include "levels/ThrowGarbageModifier.h"

#include <algorithm>

#include "match/GridScript.h"
#include "support/Random.h"

namespace Kel {

void ThrowGarbageModifier::Initialize(ModifierMatch& game) {
    Modifier::Initialize(game);
    throwGarbagesCooldown = FIRST_THROW;
}

void ThrowGarbageModifier::Update(ModifierMatch& game) {
    Modifier::Update(game);
    if (currentDelay > 0 || game.IsPaused() || game.IsOver() || game.BoardCount() == 0) {
        return;
    }
    // The frame that uses up the cooldown returns as well, so the throw comes on the next one.
    if (throwGarbagesCooldown > 0) {
        throwGarbagesCooldown -= FrameTime();
        return;
    }
    GridScript& first = game.Board(0);
    first.SetGarbageCooldownSpeed(std::max(MIN_COOLDOWN_SPEED, settings.playerCooldownSpeed));
    // The cooldown stays spent while the first board has not started, so no new wait is added once
    // it has.
    if (!first.IsStarted()) {
        return;
    }
    // One draw serves every board, so all of them receive their piece in the same frame.
    throwGarbagesCooldown = Random::Global().Range(settings.minFrequency, settings.maxFrequency);
    for (int i = 0; i < game.BoardCount(); ++i) {
        GridScript& board = game.Board(i);
        board.AddGarbage(settings.garbageSize, false, &board, {0, THROW_HEIGHT, 0}, Color::Black());
    }
}

void ThrowGarbageModifier::Destroy(ModifierMatch& game) {
    // Only the first board's speed was changed, and a match without boards has none to reset.
    if (game.BoardCount() > 0) {
        game.Board(0).SetGarbageCooldownSpeed(1);
    }
}

}  // namespace Kel
