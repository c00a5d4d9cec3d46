// A drag action played through the pointer path, as a finger or the mouse would make it: the
// button goes down over the centre of the block's cell, the pointer rests there one tick (a
// board's first click may be spent switching its player to pointer input), travels evenly along
// the row to the centre of the cell `direction` columns away over `frames` ticks, and the button
// comes up the tick after. The path is fixed in board cells when the drag starts, and the mouse
// is placed on the player's board there, as the window places a real one.
#pragma once

#include "app/verbs/Scenario.h"
#include "engine/input/InputState.h"
#include "support/Math.h"

namespace Kel {

class PlayerScript;

class ScenarioDrag {
public:
    // The ticks from the press to the release, both counted, of a drag travelling `frames`.
    static int Length(int frames) { return frames + 3; }

    // action: a drag starting at its frame, on the board of `player`, which must be built.
    ScenarioDrag(const ScenarioAction& action, const PlayerScript& player);

    // Sets the mouse for this tick of the drag; false once the drag is over.
    bool Update(int frame, Engine::InputState& state) const;

private:
    int board_;
    int startFrame_;
    int frames_;
    // Board cells, row 0 at the bottom.
    Vec2 from_;
    float distance_;
};

}  // namespace Kel
