// The menu's challenge page: the random challenge screen (ChallengeDisplay), with the buttons
// that play its level, deal a new one and go back.
#pragma once

#include "ui/menus/ChallengeDisplay.h"
#include "ui/menus/SubMenu.h"

namespace Kel {

class MenuChallengePanel : public SubMenu {
public:
    static MenuChallengePanel& Create(Engine::Node& parent, MenuLogo::Blocks blocks);

    ChallengeDisplay& Display() { return *display_; }

    void HandleInput() override;

protected:
    void OnOpen() override;

private:
    ChallengeDisplay* display_ = nullptr;
};

}  // namespace Kel
