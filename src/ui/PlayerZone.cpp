// The screen zones of the versus layout, player count by player count.
#include "ui/PlayerZone.h"

#include <algorithm>

namespace Kel {

namespace {
constexpr float UPSIDE_DOWN = 180.0f;
// A phone facing the computer gives the human the larger part.
constexpr float PHONE_HUMAN_SHARE = 0.62f;
}  // namespace

bool PlayerZone::CentresPauseButton(int totalPlayers, int computerPlayers, ScreenMode mode) {
    return totalPlayers == 2 && computerPlayers > 0 && mode == ScreenMode::Portrait;
}

std::vector<PlayerZone> PlayerZone::ForPlayers(int totalPlayers, int computerPlayers,
                                               ScreenMode mode) {
    const bool tablet = mode == ScreenMode::Landscape;
    switch (totalPlayers) {
        case 2:
            if (tablet) {
                // Two humans at a tablet sit on opposite sides; a computer needs no turning.
                const float second = computerPlayers > 0 ? 0.0f : UPSIDE_DOWN;
                return {{0, 0, {0, 0, 0.5f, 1}}, {1, second, {0.5f, 0, 0.5f, 1}}};
            }
            if (computerPlayers > 0) {
                return {{0, 0, {0, 0, 1, PHONE_HUMAN_SHARE}},
                        {1, UPSIDE_DOWN, {0, PHONE_HUMAN_SHARE, 1, 1 - PHONE_HUMAN_SHARE}}};
            }
            return {{0, 0, {0, 0, 1, 0.5f}}, {1, UPSIDE_DOWN, {0, 0.5f, 1, 0.5f}}};
        case 3:
            return {{0, 0, {0, 0, 1, 0.5f}},
                    {1, UPSIDE_DOWN, {0, 0.5f, 0.5f, 0.5f}},
                    {2, UPSIDE_DOWN, {0.5f, 0.5f, 0.5f, 0.5f}}};
        case 4:
            // Players 0 and 3 share the near side, 1 and 2 the far side.
            return {{0, 0, {0, 0, 0.5f, 0.5f}},
                    {1, UPSIDE_DOWN, {0, 0.5f, 0.5f, 0.5f}},
                    {2, UPSIDE_DOWN, {0.5f, 0.5f, 0.5f, 0.5f}},
                    {3, 0, {0.5f, 0, 0.5f, 0.5f}}};
        default:
            break;
    }
    if (totalPlayers <= 1) {
        return {{0, 0, {0, 0, 1, 1}}};
    }
    const int columns = (totalPlayers + 1) / 2;
    const float width = 1.0f / static_cast<float>(columns);
    std::vector<PlayerZone> zones;
    for (int i = 0; i < totalPlayers; ++i) {
        const bool upper = i < columns;
        const int column = upper ? i : i - columns;
        zones.push_back(
            {i, 0, {static_cast<float>(column) * width, upper ? 0.5f : 0.0f, width, 0.5f}});
    }
    return zones;
}

}  // namespace Kel
