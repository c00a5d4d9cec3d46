// The event system's tick and its pointers.
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <utility>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Kel::Engine {
namespace {

// The selectable the pointer reaches at that point, or null; the topmost canvas that has an
// element under the point takes it, even when that element reaches no selectable.
Selectable* PointerTarget(std::span<const CanvasLayout> layouts, Vec2 screenPoint) {
    // Layouts come in drawing order, so the last one is on top and is asked first.
    for (auto layout = layouts.rbegin(); layout != layouts.rend(); ++layout) {
        if (const CanvasElement* hit = layout->HitTest(screenPoint)) {
            // A null receiver is returned as it is: a plain panel with no selectable above it
            // shields the canvases below.
            return hit->pointerReceiver;
        }
    }
    return nullptr;
}

}  // namespace

void EventSystem::Process(const InputState& input, PixelSize screen) {
    const std::vector<Canvas*> canvases = Canvas::ActiveCanvases();
    Process(input, canvases, screen);
}

void EventSystem::Process(const InputState& input, std::span<Canvas* const> canvases,
                          PixelSize screen) {
    // Every canvas is laid out once, and pointers, navigation and state flags all read these same
    // layouts.
    std::vector<CanvasLayout> layouts;
    layouts.reserve(canvases.size());
    for (Canvas* canvas : canvases) {
        layouts.emplace_back(*canvas, screen);
    }
    // Pointers go first so that navigation starts from a selection a hover or press has just made.
    // The states come last so that the flags and tints show the outcome of both.
    ProcessPointers(input, layouts, screen);
    ProcessNavigation(input, layouts);
    RefreshStates(layouts);
    // Listeners may destroy nodes, and the layouts point straight at them, so they go before the
    // first listener runs.
    layouts.clear();

    // The list is moved out of the member first, so the loop does not walk a vector that a
    // listener could change by running Process again.
    const std::vector<SelectableRef> clicked = std::exchange(clicked_, {});
    for (const SelectableRef& ref : clicked) {
        // Asked again for each click, since an earlier listener may have destroyed or disabled
        // this selectable.
        if (Selectable* selectable = ref.Get(); selectable && selectable->IsInteractable()) {
            selectable->OnPointerClick();
        }
    }
    // Submits run after clicks, so a click listener that disables the selected element also stops
    // its submit in the same tick.
    const std::vector<SelectableRef> submitted = std::exchange(submitted_, {});
    for (const SelectableRef& ref : submitted) {
        if (Selectable* selectable = ref.Get(); selectable && selectable->IsInteractable()) {
            selectable->OnSubmit();
        }
    }
}

void EventSystem::SetSelected(Selectable* selectable) {
    // Both flags and tints change at once, so a selection made by the game outside Process, or one
    // on an element not laid out, is right without waiting for RefreshStates.
    if (Selectable* previous = selected_.Get(); previous && previous != selectable) {
        previous->selected_ = false;
        previous->ApplyTint();
    }
    selected_ = SelectableRef(selectable);
    if (selectable != nullptr) {
        selectable->selected_ = true;
        selectable->ApplyTint();
    }
}

void EventSystem::ProcessPointers(const InputState& input, std::span<const CanvasLayout> layouts,
                                  PixelSize screen) {
    // Touch screens also move the mouse; while fingers are down they alone point.
    if (input.touches.empty()) {
        // Pointers left over from touches go without a release, so a press they held makes no
        // click.
        std::erase_if(pointers_, [](const Pointer& p) { return p.id != MOUSE_POINTER; });
        ProcessMouse(input, layouts, screen);
    } else {
        // A mouse press in progress is dropped when a finger lands, and makes no click.
        std::erase_if(pointers_, [](const Pointer& p) { return p.id == MOUSE_POINTER; });
        ProcessTouches(input, layouts, screen);
    }
}

void EventSystem::ProcessMouse(const InputState& input, std::span<const CanvasLayout> layouts,
                               PixelSize screen) {
    // The reference points into pointers_ and holds only until PointerOf adds another pointer.
    Pointer& mouse = PointerOf(MOUSE_POINTER);
    // Hovering comes before the button edges because Press and Release act on what the pointer
    // hovers now.
    Hover(mouse, layouts, WindowToScreenPoint(input.mouse.position, screen));
    const auto& buttons = input.mouse.buttons;
    const bool pressed = buttons.WasPressed(MouseButton::Left);
    const bool released = buttons.WasReleased(MouseButton::Left);
    // Both edges in one tick: held at its end means it went up, then down again.
    if (pressed && released && buttons.IsDown(MouseButton::Left)) {
        // The release finishes the press held since an earlier tick, and the new press then
        // starts; the other order would overwrite the old press and lose its click.
        Release(mouse, true);
        Press(mouse);
        return;
    }
    // With both edges and the button up at the end, the press is handled before the release, so a
    // click shorter than one tick still counts.
    if (pressed) {
        Press(mouse);
    }
    if (released) {
        Release(mouse, true);
    }
}

void EventSystem::ProcessTouches(const InputState& input, std::span<const CanvasLayout> layouts,
                                 PixelSize screen) {
    // A touch that has vanished from the input without an end phase loses its pointer and clicks
    // nothing.
    std::erase_if(pointers_,
                  [&input](const Pointer& p) { return input.FindTouch(p.id) == nullptr; });
    for (const Touch& touch : input.touches) {
        Pointer& pointer = PointerOf(touch.id);
        Hover(pointer, layouts, WindowToScreenPoint(touch.position, screen));
        switch (touch.phase) {
            case TouchPhase::Began:
                Press(pointer);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                // A canceled touch clears its press in the same way but passes false, so it does
                // not click.
                Release(pointer, touch.phase == TouchPhase::Ended);
                // A lifted finger hovers nothing.
                pointer.hovered = SelectableRef();
                break;
        }
    }
}

EventSystem::Pointer& EventSystem::PointerOf(std::int32_t id) {
    const auto found = std::find_if(pointers_.begin(), pointers_.end(),
                                    [id](const Pointer& p) { return p.id == id; });
    if (found != pointers_.end()) {
        return *found;
    }
    return pointers_.emplace_back(Pointer{id, {}, {}});
}

void EventSystem::Hover(Pointer& pointer, std::span<const CanvasLayout> layouts, Vec2 screenPoint) {
    Selectable* target = PointerTarget(layouts, screenPoint);
    // Only a change of target goes further. A mouse resting on one button therefore does not take
    // the selection back each tick after the arrow keys have moved it away.
    if (target == pointer.hovered.Get()) {
        return;
    }
    // Recorded for a disabled target as well; only selecting it asks for more.
    pointer.hovered = SelectableRef(target);
    if (target != nullptr && selectionFollowsHover && target->IsInteractable() &&
        !target->pointerOnly) {
        SetSelected(target);
    }
}

void EventSystem::Press(Pointer& pointer) {
    Selectable* target = pointer.hovered.Get();
    if (target == nullptr || !target->IsInteractable()) {
        // Pressing empty space or a disabled element leaves nothing to click on release, and
        // leaves the selection alone.
        pointer.pressed = SelectableRef();
        return;
    }
    pointer.pressed = SelectableRef(target);
    if (!target->pointerOnly) {
        SetSelected(target);
    }
}

void EventSystem::Release(Pointer& pointer, bool click) {
    // The press is cleared whether or not it clicks. Sliding off before letting go gives no click,
    // while sliding off and back on gives one, since only the target at release is compared.
    Selectable* target = std::exchange(pointer.pressed, SelectableRef()).Get();
    if (click && target != nullptr && target == pointer.hovered.Get()) {
        clicked_.emplace_back(target);
    }
}

void EventSystem::RefreshStates(std::span<const CanvasLayout> layouts) const {
    const Selectable* selected = selected_.Get();
    for (const CanvasLayout& layout : layouts) {
        for (const CanvasElement& element : layout.Elements()) {
            Selectable* selectable = element.selectable;
            if (selectable == nullptr) {
                continue;
            }
            // Several fingers may share one element, so it stays hovered or pressed until the last
            // of them leaves. A press also outlasts sliding off, because only Release or the loss
            // of the pointer clears it.
            selectable->hovered_ = std::any_of(
                pointers_.begin(), pointers_.end(),
                [selectable](const Pointer& p) { return p.hovered.Get() == selectable; });
            selectable->pressed_ = std::any_of(
                pointers_.begin(), pointers_.end(),
                [selectable](const Pointer& p) { return p.pressed.Get() == selectable; });
            selectable->selected_ = selectable == selected;
            selectable->ApplyTint();
        }
    }
}

}  // namespace Kel::Engine
