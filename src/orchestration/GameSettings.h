// One match request, carried from the menu that fills it into the match scene that reads it. It is
// an engine object kept alive across scene loads from its creation until the menu, or the panel
// launching the next level, destroys it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "orchestration/GameMode.h"
#include "orchestration/GarbagesType.h"
#include "orchestration/Leaderboard.h"
#include "orchestration/MatchLevel.h"
#include "players/Player.h"

namespace Kel {

class GameSettings : public Engine::Behaviour {
public:
    static constexpr int TIME_ATTACK_SHORT_DURATION = 90;
    static constexpr int TIME_ATTACK_LONG_DURATION = 180;

    // The request of a new match: every earlier one goes (the match reads the first it finds),
    // fresh settings take its place, `fill` sets them up and the players are numbered by their
    // order. Null, with an error, without an app.
    static GameSettings* Replace(std::string name = "Game settings",
                                 const std::function<void(GameSettings&)>& fill = {});
    // Every request of the current app goes, at the end of the tick; none is found from now on.
    static void DestroyAll();
    // The first settings object of the current app, or null.
    static GameSettings* Find();

    GameMode gameMode = GameMode::ScoreAttack;
    // In order; the index of each equals its position.
    std::vector<Player> players;
    // 0 or less: every board seeds itself from the frame counter.
    std::int32_t seed = 0;
    Leaderboard leaderboard = Leaderboard::None;
    // None for score and time attack.
    std::shared_ptr<const MatchLevel> level;
    float timeAttackLimit = static_cast<float>(TIME_ATTACK_SHORT_DURATION);
    GarbagesType garbagesType = GarbagesType::Normal;
    bool disableChains = false;

    // One local player on a level-1 board, without a power, in score attack.
    void SetDefault();

    // Reading clears the flag: only the first reader of a restart sees it.
    bool IsRetry();
    void SetIsRetry(bool retry) { isRetry_ = retry; }

private:
    // A persistent node of that name in the current app, holding fresh settings. Null, with an
    // error, without an app.
    static GameSettings* Create(std::string name);

    bool isRetry_ = false;
};

}  // namespace Kel
