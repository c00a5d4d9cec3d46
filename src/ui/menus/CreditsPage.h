// The credits: after a short wait they scroll up to their end, which unlocks the credits'
// achievement and closes the page. Pressing keys or buttons all the way through counts; more
// than 21 presses run the unlock-all cheat.
#pragma once

#include <utility>
#include <vector>

#include "ui/menus/SubMenu.h"

namespace Kel {

class CreditsPage : public SubMenu {
public:
    static constexpr float START_DELAY = 3.0f;
    static constexpr float SCROLL_SECONDS = 45.0f;
    static constexpr int CHEAT_PRESSES = 21;
    // The achievement's number (Credits).
    static constexpr std::int32_t CREDITS_ACHIEVEMENT = 15;

    static CreditsPage& Create(Engine::Node& parent);

    int Presses() const { return presses_; }
    bool CheatRan() const { return cheatRan_; }
    // How far the scroll has gone, 0 to 1.
    float Progress() const;

    void HandleInput() override;

protected:
    void OnOpen() override;
    void Update() override;

private:
    void RunCheat();

    Engine::Node* roll_ = nullptr;
    // The roll's lines and their heights in it: only those inside the window show.
    std::vector<std::pair<Engine::Node*, float>> lines_;
    float rollHeight_ = 0;
    float seconds_ = 0;
    int presses_ = 0;
    bool cheatRan_ = false;
};

}  // namespace Kel
