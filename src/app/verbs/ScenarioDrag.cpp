// The pointer path of a drag action.
#include "app/verbs/ScenarioDrag.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "match/GridScript.h"
#include "players/PlayerScript.h"

namespace Kel {

ScenarioDrag::ScenarioDrag(const ScenarioAction& action, const PlayerScript& player)
    : player_(player),
      startFrame_(action.frame),
      frames_(action.frames),
      from_{static_cast<float>(action.x) + 0.5f,
            static_cast<float>(action.y) + 0.5f + player.grid->TheGrid()->ScrollSinceLastDing()},
      distance_(static_cast<float>(action.direction)) {}

bool ScenarioDrag::Update(int frame, Engine::Mouse& mouse) const {
    const int tick = frame - startFrame_;
    if (tick >= Length(frames_) - 1) {
        mouse.buttons.Set(Engine::MouseButton::Left, false);
        return false;
    }
    const float travelled =
        static_cast<float>(std::clamp(tick - 1, 0, frames_)) / static_cast<float>(frames_);
    const Vec2 board{from_.x + distance_ * travelled, from_.y};
    const Vec2 world = player_.grid->node().WorldTransform().Apply(board);
    const Vec2 screen =
        player_.cam != nullptr ? player_.cam->WorldToScreenPoint(world) : Vec2{-1, -1};
    mouse.position = {screen.x, static_cast<float>(Engine::Screen::Size().height) - screen.y};
    mouse.buttons.Set(Engine::MouseButton::Left, true);
    return true;
}

}  // namespace Kel
