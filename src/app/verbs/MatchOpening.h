// Turning a MatchSetup into the game's own objects: the block bank of the shipped kinds and the
// settings the match scene reads. Every run of a setup (headless, in the window, a replay) opens
// its match through here, so they all build the same match.
#pragma once

#include <cstdint>
#include <vector>

#include "app/verbs/GameData.h"
#include "app/verbs/MatchSetup.h"
#include "engine/input/InputState.h"
#include "match/BlockDefinitionBank.h"
#include "orchestration/GameSettings.h"

namespace Kel {

class MatchOpening {
public:
    // The device id of a player waiting for a controller: no controller has it.
    static constexpr std::int32_t NO_CONTROLLER = -1;

    static BlockDefinitionBank MakeBank(const GameData& data);
    // Replaces the mode, seed, options, level and players of `settings` by the setup's, and gives
    // the local players their devices from those connected now.
    static void Fill(GameSettings& settings, const MatchSetup& setup, const GameData& data);
    static Player MakePlayer(const PlayerSetup& p, const GameData& data);
    // A lone local player reads every device. With several, the first takes the keyboard, the
    // second the first controller (the keyboard's second key set when there is none), and each
    // next one the next controller; one left without waits for a controller to claim.
    static void AssignDevices(std::vector<Player>& players, const Engine::InputState& devices);
};

}  // namespace Kel
