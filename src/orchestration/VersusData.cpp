// Keeping the versus line-up and its wins.
#include "orchestration/VersusData.h"

#include <algorithm>
#include <utility>

namespace Kel {

// Holds one versus line-up for the whole run in a single static state that every function here
// works on. SetConfig stores the players and options, and Win raises a seat's score; both reach
// the seats through Get, whose null for a bad index they skip.
VersusData::State VersusData::state_;

void VersusData::Reset() {
    state_ = State{};
}

void VersusData::SetConfig(std::span<const Player> players, std::shared_ptr<const MatchLevel> level,
                           GarbagesType garbages, bool chains) {
    const int count = static_cast<int>(players.size());
    const int humans = static_cast<int>(std::ranges::count_if(
        players, [](const Player& p) { return p.type == PlayerType::Local; }));
    // Replacing one of two humans with an AI keeps the size at 2 but takes the humans from 2 to 1,
    // so all seats and their wins are cleared.
    if (count != state_.playersCount || humans != state_.humanPlayersCount) {
        Reset();
        // Reset zeroes the counts too, so they are stored after it.
        state_.playersCount = count;
        state_.humanPlayersCount = humans;
    }
    // The level is shared read-only data: keeping a reference is keeping a copy.
    state_.levelSettings = std::move(level);
    state_.garbagesType = garbages;
    state_.chainsAllowed = chains;
    for (const Player& p : players) {
        if (VersusConfig* seat = Get(p.index)) {
            seat->Set(p);
        }
    }
    state_.hasData = true;
}

void VersusData::Win(int playerIndex) {
    if (VersusConfig* seat = Get(playerIndex)) {
        ++seat->score;
    }
}

VersusConfig* VersusData::Get(int playerIndex) {
    if (playerIndex < 0 || playerIndex >= MAX_SEATS) {
        return nullptr;
    }
    return &state_.seats[static_cast<std::size_t>(playerIndex)];
}

}  // namespace Kel
