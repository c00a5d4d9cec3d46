// The part of the screen a player's board and display take, and how it is turned: the zones of
// every player count, for phones (portrait) and tablets or desktops (landscape).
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
    static std::vector<PlayerZone> ForPlayers(int totalPlayers, int computerPlayers,
                                              ScreenMode mode);
    // On a phone facing one computer opponent the pause button sits between the two boards.
    static bool CentresPauseButton(int totalPlayers, int computerPlayers, ScreenMode mode);
};

}  // namespace Kel
