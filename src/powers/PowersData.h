// The match scene's power table: one record per kind, the effect that flies from a user's board
// to a target's, and the effect played where a power drops a block. The most recently created
// table is the instance the powers read.
#pragma once

#include <deque>
#include <string>

#include "engine/Behaviour.h"
#include "engine/StaticInstance.h"
#include "powers/PowerData.h"

namespace Kel {

class PowersData : public Engine::Behaviour, public Engine::StaticInstance<PowersData> {
public:
    // The effects the game ships; the fx layer draws them.
    static constexpr const char* ACTIVATION_FX = "PowerFX_Activation";
    static constexpr const char* OPPONENT_ACTIVATION_FX = "PowerFX_OpponentActivation";
    static constexpr const char* SEND_TO_OPPONENT_FX = "PowerFX_Send";
    static constexpr const char* SPAWN_FX = "PowerFX_Spawn";

    // The shipped table: every kind but None and UNUSED with its icon and effects.
    PowersData();

    // A deque: the records handed out stay where they are when one is added.
    std::deque<PowerData> powerData;
    std::string sendToOpponentFX = SEND_TO_OPPONENT_FX;
    std::string spawnEffect = SPAWN_FX;

    // None: a record with every field empty. Otherwise the first record of that kind; a kind
    // missing from the list gets a record named after it, without icon or effects.
    const PowerData& Get(PowerType power);
    const std::string& GetIcon(PowerType power) { return Get(power).icon; }
};

}  // namespace Kel
