// The screen zones of the versus layout, player count by player count.
#include "ui/PlayerZone.h"

#include <algorithm>

namespace Kel {

namespace {
constexpr float UPSIDE_DOWN = 180.0f;
// A phone facing the computer gives the human the larger part.
constexpr float PHONE_HUMAN_SHARE = 0.62f;

// Side by side: one column each on a landscape screen; rows of two, from the top, on a portrait
// one (two players one above the other).
std::vector<PlayerZone> SideBySide(int totalPlayers, ScreenMode mode) {
    std::vector<PlayerZone> zones;
    if (mode == ScreenMode::Landscape) {
        const float width = 1.0f / static_cast<float>(totalPlayers);
        for (int i = 0; i < totalPlayers; ++i) {
            zones.push_back({i, 0, {static_cast<float>(i) * width, 0, width, 1}});
        }
        return zones;
    }
    const int columns = totalPlayers == 2 ? 1 : 2;
    const int rows = (totalPlayers + columns - 1) / columns;
    const float width = 1.0f / static_cast<float>(columns);
    const float height = 1.0f / static_cast<float>(rows);
    for (int i = 0; i < totalPlayers; ++i) {
        const int row = i / columns;
        const int column = i % columns;
        zones.push_back({i,
                         0,
                         {static_cast<float>(column) * width,
                          1 - static_cast<float>(row + 1) * height, width, height}});
    }
    return zones;
}

}  // namespace

bool PlayerZone::CentresPauseButton(int totalPlayers, int computerPlayers, ScreenMode mode,
                                    bool facing) {
    return facing && totalPlayers == 2 && computerPlayers > 0 && mode == ScreenMode::Portrait;
}

std::vector<PlayerZone> PlayerZone::ForPlayers(int totalPlayers, int computerPlayers,
                                               ScreenMode mode, bool facing) {
    if (totalPlayers <= 1) {
        return {{0, 0, {0, 0, 1, 1}}};
    }
    if (!facing) {
        return SideBySide(totalPlayers, mode);
    }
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
