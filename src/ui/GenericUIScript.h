// A layout of the match display: the player zones, one player display per zone, and the pause and
// restart buttons over the whole screen. The portrait (phone) and landscape (tablet, desktop)
// layouts have one zone covering the screen; the versus layout splits it, one zone per player.
#pragma once

#include <span>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/DisplayTypes.h"
#include "ui/PlayerUI.h"
#include "ui/PlayerZone.h"

namespace Kel {

class GenericUIScript : public Engine::Behaviour {
public:
    enum class Kind { Portrait, Landscape, Versus };

    static constexpr float FADE_DURATION = 0.25f;
    // Units above the screen's centre of a pause button placed between two boards.
    static constexpr float PAUSE_BUTTON_CENTRE_OFFSET = 225.0f;

    // facing: the versus zones of players sitting around the screen (PlayerZone).
    GenericUIScript(Kind kind, ScreenMode screenMode, bool facing)
        : kind_(kind), screenMode_(screenMode), facing_(facing) {}

    Kind GetKind() const { return kind_; }
    ScreenMode GetScreenMode() const { return screenMode_; }

    // Builds the buttons, hidden; call once, right after adding the layout to its node.
    void Build();
    // Lays out the zones and makes one player display per zone, replacing earlier ones. The
    // single-player layouts keep one zone whatever the count.
    void SetPlayersCount(int totalPlayers, int computerPlayers);
    std::span<const PlayerZone> PlayerZones() const { return zones_; }
    // The whole screen at angle 0 for an index without a zone.
    PlayerZone GetPlayerZone(int index) const;
    // Null for an index without a display.
    PlayerUI* GetPlayer(int index) const;
    std::span<PlayerUI* const> Players() const { return players_; }

    // Fades every player's display and the buttons, over FADE_DURATION when animate.
    void SetAlpha(float alpha, bool animate);

    Engine::Button& PauseButton() const { return *pauseButton_; }
    Engine::Button& RestartButton() const { return *restartButton_; }

private:
    // The top of a player's display kept free for the pause and retry buttons, in its units.
    static float ButtonsClearance(const PlayerZone& zone);

    Kind kind_;
    ScreenMode screenMode_;
    bool facing_;
    std::vector<PlayerZone> zones_;
    std::vector<PlayerUI*> players_;
    Engine::CanvasGroup* buttonsGroup_ = nullptr;
    Engine::Button* pauseButton_ = nullptr;
    Engine::Button* restartButton_ = nullptr;
    Engine::TweenHandle buttonsFade_;
};

}  // namespace Kel
