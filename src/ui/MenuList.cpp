// Going through a column of buttons.
#include "ui/MenuList.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/input/Devices.h"
#include "players/UIControls.h"

namespace Kel {

void MenuList::Add(ThemeButton& button) {
    buttons_.push_back(&button);
    wasHovered_.push_back(false);
}

void MenuList::Clear() {
    Select(-1);
    buttons_.clear();
    wasHovered_.clear();
}

ThemeButton* MenuList::Selected() const {
    return selected_ >= 0 && selected_ < static_cast<int>(buttons_.size())
               ? buttons_[static_cast<std::size_t>(selected_)]
               : nullptr;
}

void MenuList::Select(int index) {
    if (ThemeButton* old = Selected()) {
        old->SetSelected(false);
    }
    selected_ =
        buttons_.empty() || index < 0 ? -1 : std::min(index, static_cast<int>(buttons_.size()) - 1);
    if (ThemeButton* now = Selected()) {
        now->SetSelected(true);
    }
}

void MenuList::Select(const ThemeButton& button) {
    const auto found = std::ranges::find(buttons_, &button);
    if (found != buttons_.end()) {
        Select(static_cast<int>(found - buttons_.begin()));
    }
}

bool MenuList::Usable(std::size_t index) const {
    const ThemeButton& b = *buttons_[index];
    return b.node().IsActiveInHierarchy() && b.IsInteractable();
}

void MenuList::Step(int direction) {
    for (int i = selected_ + direction; i >= 0 && i < static_cast<int>(buttons_.size());
         i += direction) {
        if (Usable(static_cast<std::size_t>(i))) {
            Select(i);
            return;
        }
    }
}

void MenuList::FollowPointer() {
    // Only a pointer that arrives selects: keys keep the selection under a still mouse, and a
    // button that appears under it is no arrival: the list's first look since it was shown (it
    // was not looked at the tick before) only notes where the mouse is. A finger down points on
    // purpose.
    const Engine::InputState& input = Engine::Devices::CurrentState();
    const std::int64_t tick = Engine::Time::Current().frameCount;
    const bool looking = lastLook_ >= 0 && lastLook_ + 1 == tick;
    const bool pointing = !input.touches.empty() || (looking && lastMouse_ != input.mouse.position);
    lastMouse_ = input.mouse.position;
    lastLook_ = tick;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const bool hovered = buttons_[i]->IsHovered();
        if (hovered && !wasHovered_[i] && pointing && Usable(i)) {
            Select(static_cast<int>(i));
        }
        wasHovered_[i] = hovered;
    }
}

ThemeButton* MenuList::Update() {
    FollowPointer();
    if (Selected() == nullptr || !Usable(static_cast<std::size_t>(selected_))) {
        Select(-1);
        Step(1);
    }
    const bool back = UIControls::UpWasPressed() || (row_ && UIControls::LeftWasPressed());
    const bool on = UIControls::DownWasPressed() || (row_ && UIControls::RightWasPressed());
    if (back) {
        Step(-1);
    } else if (on) {
        Step(1);
    }
    ThemeButton* selected = Selected();
    return selected != nullptr && UIControls::ActionWasPressed() ? selected : nullptr;
}

}  // namespace Kel
