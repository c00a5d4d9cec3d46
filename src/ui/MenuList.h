// A column of buttons as the player goes through it: up and down move the selection (it stops at
// the ends), the action control presses the selected button, and a pointer that comes over a
// button selects it (a mouse at rest does not: a list that opens, or comes back, under it keeps
// its selection). Keys and pads come from the menus' controls (UIControls), so the player's
// bindings hold in the menus too; clicks come from the event system. Hidden or disabled buttons
// are skipped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "support/Math.h"
#include "ui/ThemeButton.h"

namespace Kel {

class MenuList {
public:
    void Add(ThemeButton& button);
    void Clear();
    const std::vector<ThemeButton*>& Buttons() const { return buttons_; }

    // -1 when nothing is selected.
    int SelectedIndex() const { return selected_; }
    ThemeButton* Selected() const;
    // Selects that button (clamped to the list), or nothing with -1.
    void Select(int index);
    void Select(const ThemeButton& button);
    // The buttons stand in a row: left and right go along it as well as up and down.
    void SetRow(bool row) { row_ = row; }

    // One tick of the player's input while this list has the focus: returns the button pressed
    // by the action control, or null. Moves also follow the pointer's hovering.
    ThemeButton* Update();
    // Only the pointer's hovering (a list shown but not driven by keys).
    void FollowPointer();

private:
    bool Usable(std::size_t index) const;
    void Step(int direction);

    std::vector<ThemeButton*> buttons_;
    std::vector<bool> wasHovered_;
    int selected_ = -1;
    bool row_ = false;
    // Where the mouse was at the last look, and the tick of that look.
    Vec2 lastMouse_;
    std::int64_t lastLook_ = -1;
};

}  // namespace Kel
