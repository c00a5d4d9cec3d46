// What the match controller shows: the match display, the start pop-ups and the result panels.
// Every call does nothing by default, and a start pop-up closes at once, so a match without a
// display (headless runs, tests) starts and ends by itself.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "orchestration/GameMode.h"
#include "support/Math.h"

namespace Kel {

class GameSettings;
class Objective;
struct ObjectiveStats;
class GridScript;
class PlayerActions;
struct Player;

class MatchDisplay {
public:
    // Where a player's board goes: a viewport in fractions of the screen and an angle in degrees.
    struct Zone {
        Rect viewport{0, 0, 1, 1};
        float angle = 0;
    };

    virtual ~MatchDisplay() = default;

    virtual void Init(const GameSettings& /*settings*/) {}
    virtual void SetPlayersCount(int /*players*/, int /*computerPlayers*/) {}
    virtual Zone GetPlayerZone(int /*index*/, int /*players*/) { return {}; }
    virtual void SetAngle(int /*index*/, float /*angle*/) {}
    virtual void SetGameMode(int /*index*/, const GameSettings& /*settings*/) {}
    virtual void SetScore(int /*index*/, std::int64_t /*score*/) {}
    virtual void SetMoves(int /*index*/, int /*moves*/) {}
    virtual void SetSpeed(int /*index*/, int /*level*/) {}
    virtual void SetDifficulty(int /*index*/, int /*difficulty*/) {}
    // The objective widgets of a player: the objective shown from that slot on, and a snapshot
    // of the player's counters for slot 1 to KelGameScript::MAX_OBJECTIVES every frame.
    virtual void SetObjective(int /*index*/, int /*slot*/, const Objective& /*objective*/) {}
    virtual void UpdateObjective(int /*index*/, int /*slot*/, const ObjectiveStats& /*current*/) {}
    // The board's widgets are bound to it.
    virtual void SetPlayer(GridScript& /*board*/, int /*index*/, int /*players*/) {}
    virtual void SetPowerCharge(int /*index*/, float /*charge*/, int /*direction*/) {}
    virtual void SetMultiplier(int /*index*/, int /*multiplier*/) {}
    // limit < 0: counting up.
    virtual void SetTime(float /*seconds*/, float /*limit*/) {}
    virtual void SetAlpha(float /*alpha*/, bool /*animate*/) {}
    virtual void StartGame() {}
    // The pause and restart buttons.
    virtual void SetButtonsInteractable(bool /*interactable*/) {}
    virtual void HideButtons() {}
    // The player's speed button lit while the stack rises fast.
    virtual void SetSpeedActivated(int /*index*/, bool /*activated*/) {}
    // The glyphs of the power bar and the speed button, named after the bindings of `actions`;
    // null hides them.
    virtual void ShowButtonGlyphs(int /*index*/, const PlayerActions* /*actions*/) {}
    // The match is paused (the pause panel's place) or resumed.
    virtual void ShowPause(bool /*paused*/) {}
    // A pause panel answers the pause and back inputs while the match is paused.
    virtual bool PausePanelOwnsInput() const { return false; }

    // The start pop-up of the mode; `closed` must be called once, when the player confirms.
    virtual void ShowStartPopUp(GameMode /*mode*/, const GameSettings& /*settings*/,
                                std::function<void()> closed) {
        closed();
    }

    // Result panels.
    virtual void SetScoreAttackGameOver(const Player& /*player*/) {}
    virtual void SetTimeAttackGameOver(const Player& /*player*/, float /*timeElapsed*/) {}
    virtual void SetVersusGameOver(std::span<const Player> /*players*/) {}
    virtual void SetLevelGameOver(GameMode /*mode*/, bool /*won*/, float /*timeElapsed*/) {}
    // The tutorial's last step is over.
    virtual void SetTutorialGameOver() {}
};

}  // namespace Kel
