// One versus seat as the lobby restores it: who sat there, with what, and the wins so far.
#pragma once

#include "players/Player.h"

namespace Kel {

struct VersusConfig {
    bool enabled = false;
    // Wins so far.
    int score = 0;
    decltype(Player::character) character{};
    PowerType power = PowerType::None;
    int speedLevel = 1;
    decltype(Player::device) device{};
    // Two players may share the keyboard, each with a key set.
    KeySet keys = KeySet::Main;
    bool isAI = false;
    decltype(Player::difficultySettings) difficulty{};

    // Takes the player's line-up entry; the wins stay.
    void Set(const Player& p) {
        enabled = true;
        character = p.character;
        device = p.device;
        keys = p.keys;
        power = p.power;
        isAI = p.type == PlayerType::AI;
        difficulty = p.difficultySettings;
        speedLevel = p.gridSettings.startLevel;
    }
};

}  // namespace Kel
