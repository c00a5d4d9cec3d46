// Turns one tick of device state into interface actions: the pointer (mouse, or touches when there
// are any) hovers, presses and clicks the topmost element under it; arrow keys, the d-pad and the
// left stick move the selection, and Return, Space or the pad's A button submit it. The game may
// also move and submit with its own controls. The input is given for each tick, so the same state
// (live, from a tape or from a test) always gives the same result.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/render/Pixels.h"
#include "engine/render/Screen.h"
#include "engine/ui/MoveDirection.h"
#include "engine/ui/SelectableRef.h"

namespace Kel::Engine {

class Canvas;
class CanvasLayout;
class Selectable;

class EventSystem {
public:
    // How far the left stick must lean along one axis to move the selection (once per lean).
    static constexpr float STICK_THRESHOLD = 0.5f;

    // A pointer entering a selectable selects it.
    bool selectionFollowsHover = true;
    // False: keys and pads are left to the game, which moves and submits through Move and Submit.
    bool readNavigationFromDevices = true;

    // One tick over these canvases, taken in drawing order (the later, the higher).
    void Process(const InputState& input, std::span<Canvas* const> canvases,
                 PixelSize screen = Screen::Size());
    // One tick over the current app's active canvases.
    void Process(const InputState& input, PixelSize screen = Screen::Size());

    // Carried out by the next Process, after the devices' navigation.
    void Move(MoveDirection direction) { queuedMoves_.push_back(direction); }
    void Submit() { queuedSubmit_ = true; }

    // Null clears the selection.
    void SetSelected(Selectable* selectable);
    // Null when nothing is selected or the selection is gone.
    Selectable* Selected() const { return selected_.Get(); }

private:
    struct Pointer {
        // 0 for the mouse, else the touch's id.
        std::int32_t id = 0;
        SelectableRef hovered;
        SelectableRef pressed;
    };
    static constexpr std::int32_t MOUSE_POINTER = 0;

    void ProcessPointers(const InputState& input, std::span<const CanvasLayout> layouts,
                         PixelSize screen);
    void ProcessMouse(const InputState& input, std::span<const CanvasLayout> layouts,
                      PixelSize screen);
    void ProcessTouches(const InputState& input, std::span<const CanvasLayout> layouts,
                        PixelSize screen);
    Pointer& PointerOf(std::int32_t id);
    void Hover(Pointer& pointer, std::span<const CanvasLayout> layouts, Vec2 screenPoint);
    void Press(Pointer& pointer);
    void Release(Pointer& pointer, bool click);

    void ProcessNavigation(const InputState& input, std::span<const CanvasLayout> layouts);
    std::optional<MoveDirection> DeviceMove(const InputState& input);
    static bool DeviceSubmit(const InputState& input);
    void Navigate(MoveDirection direction, std::span<const CanvasLayout> layouts);

    // Hover, press and selection flags onto every selectable laid out, and their tints.
    void RefreshStates(std::span<const CanvasLayout> layouts) const;

    std::vector<Pointer> pointers_;
    SelectableRef selected_;
    std::vector<MoveDirection> queuedMoves_;
    bool queuedSubmit_ = false;
    // Clicks and submits are run last in a tick, once nothing laid out is read any more, so
    // their listeners may change the interface freely.
    std::vector<SelectableRef> clicked_;
    std::vector<SelectableRef> submitted_;
    // The direction each pad's stick leans in, so a lean moves once.
    std::array<std::optional<MoveDirection>, MAX_GAMEPADS> stickDirections_{};
};

}  // namespace Kel::Engine
