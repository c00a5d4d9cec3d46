// Window pixels through each board's camera and node into board cells.
#include "players/BoardPointers.h"

#include "engine/render/Screen.h"
#include "match/GridScript.h"
#include "players/PlayerScript.h"

namespace Kel {

void BoardPointers::Place(Engine::InputState& state, std::span<PlayerScript* const> players) {
    state.surfacePointers.clear();
    const Engine::PixelSize screen = Engine::Screen::Size();
    for (const PlayerScript* player : players) {
        if (player == nullptr || player->cam == nullptr || player->grid == nullptr) {
            continue;
        }
        const Engine::Camera& camera = *player->cam;
        const Engine::Transform2D toBoard = player->grid->node().WorldTransform().Inverse();
        const auto place = [&](std::int32_t pointer, Vec2 window) {
            if (state.surfacePointers.size() >= Engine::MAX_SURFACE_POINTERS) {
                return;
            }
            // Window pixels run from the top left, y down; the camera's screen points from the
            // bottom left, y up.
            const Vec2 point{window.x, static_cast<float>(screen.height) - window.y};
            state.surfacePointers.push_back(
                {player->player.index, pointer,
                 toBoard.Apply(camera.ScreenToWorldPoint(point, screen)),
                 camera.ContainsScreenPoint(point, screen)});
        };
        place(Engine::MOUSE_POINTER, state.mouse.position);
        for (const Engine::Touch& touch : state.touches) {
            place(touch.id, touch.position);
        }
    }
}

}  // namespace Kel
