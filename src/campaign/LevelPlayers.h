// The seats of a level as a match started from the menus plays it: the player on the level's
// board in front of the level's backdrop (else its world owner's), and for a versus level the
// opponent the level names, with its preset.
#pragma once

#include <vector>

#include "levels/Level.h"
#include "players/Player.h"

namespace Kel {

class CharactersData;
class LevelBank;

// The bank gives backgrounds and the first world for a level that has none; the cast gives the
// world owner and the opponent. Either may be null: the player then keeps its own background,
// and an opponent the cast does not hold plays with its preset alone, with a warning.
std::vector<Player> GetLevelPlayers(const Level& level, const LevelBank* bank,
                                    const CharactersData* cast);

}  // namespace Kel
