// The pointer path of a drag action.
#include "app/verbs/ScenarioDrag.h"

#include <algorithm>

#include "match/GridScript.h"
#include "players/PlayerScript.h"

namespace Kel {

ScenarioDrag::ScenarioDrag(const ScenarioAction& action, const PlayerScript& player)
    : board_(player.player.index),
      startFrame_(action.frame),
      frames_(action.frames),
      from_{static_cast<float>(action.x) + 0.5f,
            static_cast<float>(action.y) + 0.5f + player.grid->TheGrid()->ScrollSinceLastDing()},
      distance_(static_cast<float>(action.direction)) {}

bool ScenarioDrag::Update(int frame, Engine::InputState& state) const {
    // The only pointer of a scenario is this drag's mouse, on its one board.
    state.surfacePointers.clear();
    const int tick = frame - startFrame_;
    if (tick >= Length(frames_) - 1) {
        state.mouse.buttons.Set(Engine::MouseButton::Left, false);
        return false;
    }
    const float travelled =
        static_cast<float>(std::clamp(tick - 1, 0, frames_)) / static_cast<float>(frames_);
    state.surfacePointers.push_back(
        {board_, Engine::MOUSE_POINTER, {from_.x + distance_ * travelled, from_.y}, true});
    state.mouse.buttons.Set(Engine::MouseButton::Left, true);
    return true;
}

}  // namespace Kel
