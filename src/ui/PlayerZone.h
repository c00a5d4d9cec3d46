// The part of the screen a player's board and display take, and how it is turned: the zones of
// every player count, for players facing each other around a phone or a tablet laid flat, and for
// players side by side before one upright screen (a desktop), where every board stays upright.
#pragma once

#include <vector>

#include "support/Math.h"
#include "ui/DisplayTypes.h"

namespace Kel {

struct PlayerZone {
    // The player index it belongs to.
    int index = 0;
    // Degrees the player's board and display are turned.
    float angle = 0;
    // Fractions of the screen: x, y from the bottom-left corner, width, height.
    Rect rect{0, 0, 1, 1};

    constexpr bool operator==(const PlayerZone&) const = default;

    // One zone per player, by player index. A single player (or none) has the whole screen.
    // facing: the players sit around the screen; else side by side before it (in columns on a
    // landscape screen, in rows of two on a portrait one), every board upright.
    static std::vector<PlayerZone> ForPlayers(int totalPlayers, int computerPlayers,
                                              ScreenMode mode, bool facing);
    // On a phone facing one computer opponent the pause button sits between the two boards.
    static bool CentresPauseButton(int totalPlayers, int computerPlayers, ScreenMode mode,
                                   bool facing);
};

}  // namespace Kel
