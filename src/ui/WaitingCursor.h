// The keyboard cursor of a local player shown from the start: until the player's first key or
// click chooses the input, the cell cursor waits on the cell where the keys will find it, with
// the swap key's hint beside it. It only draws; the controller makes the cursor that plays.
#pragma once

#include "engine/Behaviour.h"
#include "players/PlayerScript.h"

namespace Kel {

class PadCursorScript;

class WaitingCursor : public Engine::Behaviour {
public:
    // Made with the controller's own keyboard cursor template.
    explicit WaitingCursor(PlayerScript& controller) : controller_(controller) {}

    // Null once the player has chosen the input (or before the board is ready).
    const PadCursorScript* Cursor() const { return cursor_; }

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // Whether the controller still has no cursor of its own to show.
    bool Waiting() const;
    void Remove();

    PlayerScript& controller_;
    PadCursorScript* cursor_ = nullptr;
    bool done_ = false;
};

}  // namespace Kel
