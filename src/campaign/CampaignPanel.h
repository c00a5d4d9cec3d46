// The campaign: the map page of the menu, one planet per world with a point per level, and the
// ways into a campaign level or the tutorial from anywhere in the game (the map, the game-over
// panel's next, the tutorial's buttons).
#pragma once

#include <memory>

#include "levels/Level.h"
#include "orchestration/GameSettings.h"

namespace Kel {

class CampaignPanel {
public:
    // Fresh settings for a campaign match of the level ("Game settings", kept across the load):
    // the level, its players and seed, no leaderboard. Earlier settings objects go. Null, with
    // the error logged, without a level or an app.
    static GameSettings* PreparePlayLevel(const std::shared_ptr<const Level>& level);
    // Starts the level: its settings, the menu told to reopen the campaign afterwards, its
    // opening dialogue (unless ignoreDialog, or it has none) and then its load (quick when
    // ignoreAnimation). Without a level, back to the menu's title. False, with nothing
    // changed, when no load can start now (another one runs).
    static bool PlayLevel(const std::shared_ptr<const Level>& level, bool ignoreAnimation,
                          bool ignoreDialog);
    // "clic", then the tutorial scene. False when no load can start now.
    static bool PlayTutorial();
};

}  // namespace Kel
