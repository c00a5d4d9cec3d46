// The link between the player controllers and the match: what a controller's pause, restart,
// power and speed inputs do, on either back end, and what the match display is told of them.
// Where the display has no pause panel this object stands in for it: a pause stops the match and
// the menus' pause or back input resumes it. It lives beside the match controller and is every
// controller's hud once the match is built.
#pragma once

#include "engine/Behaviour.h"
#include "engine/StaticInstance.h"
#include "orchestration/GameSettings.h"
#include "players/PlayerScript.h"
#include "players/ScreenButtonPresses.h"
#include "support/Event.h"

namespace Kel {

class KelGameScript;

class MatchHud : public Engine::Behaviour,
                 public Engine::StaticInstance<MatchHud>,
                 public PlayerScript::Hud {
public:
    explicit MatchHud(KelGameScript& game);

    // Whether the match display offers its restart button in this match (random challenges,
    // puzzle and challenge levels).
    static bool AllowsRestart(const GameSettings& settings);

    // --- What the controllers ask ---
    void SetSpeedActivated(int playerIndex, bool activated) override;
    void ClickPower(int playerIndex) override;
    // Restarts as a retry while the restart button would be shown: allowed, the match started
    // and not over.
    void ClickRestart() override;
    void ShowButtonGlyphs(int playerIndex, const PlayerActions* actions) override;
    bool IsMatchPaused() const override;
    bool IsPausePanelDisplayed() const override { return displayed_; }
    void Pause() override;
    bool IsTutorialPlaying() const override;

    // The pause button: pauses, or resumes a pause.
    void TogglePause();
    void Unpause();

    // Where the match display notes its buttons' clicks and holds; the match acts on them when
    // the input brings them (see ScreenButtonPresses).
    ScreenButtonPresses& OnScreen() { return onScreen_; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Bind(KelGameScript& game);
    // The on-screen buttons of this tick's input: pause, restart and each board's rise.
    void TakeScreenButtons();

    KelGameScript& game_;
    EventHandle built_ = 0;
    ScreenButtonPresses onScreen_;
    bool displayed_ = false;
    // The ticks the pause began and ended: a press does not both pause and resume.
    std::int64_t pausedAt_ = -1;
    std::int64_t resumedAt_ = -1;
};

}  // namespace Kel
