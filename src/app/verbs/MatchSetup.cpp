// The default player of a headless match.
#include "app/verbs/MatchSetup.h"

namespace Kel {

PlayerSetup MatchSetup::DefaultPlayer() {
    PlayerSetup player;
    // Scenarios and sims compare event logs: the spawn animation would only delay the start.
    player.board.animateBlockSpawn = false;
    return player;
}

}  // namespace Kel
