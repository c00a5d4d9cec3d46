// What survives from one versus match to the next for the whole run: the line-up, its options
// and the wins of each seat. The wins last only while the line-up keeps its size and its number
// of humans.
#pragma once

#include <array>
#include <memory>
#include <span>

#include "orchestration/GarbagesType.h"
#include "orchestration/MatchLevel.h"
#include "orchestration/VersusConfig.h"
#include "players/Player.h"

namespace Kel {

class VersusData {
public:
    static constexpr int MAX_SEATS = 8;

    static void Reset();
    static void SetConfig(std::span<const Player> players, std::shared_ptr<const MatchLevel> level,
                          GarbagesType garbages, bool chains);
    // Indexes outside 0 ... 7 do nothing.
    static void Win(int playerIndex);
    // Null outside 0 ... 7.
    static VersusConfig* Get(int playerIndex);

    static bool HasData() { return state_.hasData; }
    static int PlayersCount() { return state_.playersCount; }
    static int HumanPlayersCount() { return state_.humanPlayersCount; }
    static GarbagesType GetGarbagesType() { return state_.garbagesType; }
    static bool ChainsAllowed() { return state_.chainsAllowed; }
    static const std::shared_ptr<const MatchLevel>& LevelSettings() { return state_.levelSettings; }

private:
    struct State {
        bool hasData = false;
        int playersCount = 0;
        int humanPlayersCount = 0;
        GarbagesType garbagesType = GarbagesType::Normal;
        bool chainsAllowed = true;
        std::shared_ptr<const MatchLevel> levelSettings;
        std::array<VersusConfig, MAX_SEATS> seats{};
    };
    static State state_;
};

}  // namespace Kel
