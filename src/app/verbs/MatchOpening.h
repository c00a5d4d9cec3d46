// Turning a MatchSetup into the game's own objects: the block bank of the shipped kinds and the
// settings the match scene reads. Every run of a setup (headless, in the window, a replay) opens
// its match through here, so they all build the same match.
#pragma once

#include "app/verbs/GameData.h"
#include "app/verbs/MatchSetup.h"
#include "match/BlockDefinitionBank.h"
#include "orchestration/GameSettings.h"

namespace Kel {

class MatchOpening {
public:
    static BlockDefinitionBank MakeBank(const GameData& data);
    // Replaces the mode, seed, options and players of `settings` by the setup's.
    static void Fill(GameSettings& settings, const MatchSetup& setup, const GameData& data);
    static Player MakePlayer(const PlayerSetup& p, const GameData& data);
};

}  // namespace Kel
