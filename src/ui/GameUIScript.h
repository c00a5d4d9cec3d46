// The match display of one match scene: it builds the layout for the match, chooses what it shows
// for the mode, binds each player's display to the board's camera and zone, relays the figures
// the match controller reports, shows the combo and chain pop-ups over the boards, and hands the
// start and result requests to the match panels. It decides nothing about the game.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "board/BlockDefinition.h"
#include "engine/Behaviour.h"
#include "engine/Lifetime.h"
#include "engine/Routine.h"
#include "engine/StaticInstance.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "orchestration/GameMode.h"
#include "support/Math.h"
#include "support/Random.h"
#include "ui/DisplayTypes.h"
#include "ui/GenericUIScript.h"
#include "ui/MatchPanels.h"
#include "ui/PlayerZone.h"

namespace Kel {

class GarbageFlights;
class MatchBanner;

class GameSettings;
class GridScript;
struct Player;

class GameUIScript : public Engine::Behaviour, public Engine::StaticInstance<GameUIScript> {
public:
    static constexpr float COMBO_OFFSET_X = 0.5f;
    static constexpr float COMBO_OFFSET_Y = 0.25f;
    static constexpr float COMBO_FONT_SIZE = 0.6f;
    static constexpr float CHAIN_FONT_SIZE = 0.8f;
    // World units between two pop-ups stacked one above the other.
    static constexpr float POPUP_GAP = 0.05f;
    // A pop-up character's width, in font sizes.
    static constexpr float POPUP_CHAR_WIDTH = 0.7f;

    // The start pop-up, pause and game-over panels; null: the stand-ins of MatchPanels, and a start
    // that waits only for the boards. Not owned.
    MatchPanels* panels = nullptr;
    // The text key shown below the stand-ins' result: how to play again or leave.
    std::string resultHint;

    PrimaryInformationType primaryInfoType = PrimaryInformationType::None;
    SecondaryInformationType secondaryInfoType = SecondaryInformationType::None;
    ComboWidgetMode comboMode = ComboWidgetMode::None;
    bool allowRestart = false;
    // Players sit around the screen (a tablet laid flat between them) and the far boards turn to
    // face them; false, as at a desktop, every board stays upright, side by side.
    bool facingSeats = false;

    // A screen wider than tall is a tablet's (desktops count as tablets).
    static bool IsTablet();

    // Builds the layout for the match, replacing the previous one.
    void Init(const GameSettings& settings);
    GenericUIScript* GetUI() const { return activeUI_; }
    void SetGameMode(int player, const GameSettings& settings);
    void SetPlayersCount(int totalPlayersCount, int aiPlayerCount);
    PlayerZone GetPlayerZone(int player) const;
    // The canvas the player's display draws on; null, logged, without a display for it.
    Engine::Canvas* SetPlayer(GridScript& board, int player);

    void SetAngle(int player, float angle);
    void SetScore(int player, std::int64_t score);
    void SetMoves(int player, int moves);
    // Each target of the objective in a slot of its own, from `slot` on, measured from the
    // objective's start values; each snapshot updates the targets shown from `slot` on.
    void SetObjective(int player, int slot, const Objective& objective);
    void UpdateObjective(int player, int slot, const ObjectiveStats& current);
    void SetSpeed(int player, int level);
    void SetDifficulty(int player, int difficulty);
    void SetTime(float seconds, float limit);
    void SetPowerCharge(int player, float charge, int direction);
    void SetMultiplier(int player, int multiplier);
    void SetAlpha(float alpha, bool animate);
    void SetSpeedActivated(int player, bool activated);
    void ShowButtonGlyphs(int player, const PlayerActions* actions);
    // A notice over the whole screen while the match is paused.
    void ShowPause(bool paused);
    bool ShowsPause() const;
    // The panels answer the pause and back inputs while the match is paused.
    bool PanelsOwnPauseInput() const { return panels != nullptr && panels->OwnsPauseInput(); }

    void StartGame();
    void SetButtonsInteractable(bool interactable);
    void HideButtons();
    // Null before Init.
    Engine::Button* PauseButton() const;
    Engine::Button* RestartButton() const;

    void ShowStartPopUp(GameMode mode, const GameSettings& settings, std::function<void()> closed);
    void SetScoreAttackGameOver(const Player& player);
    void SetTimeAttackGameOver(const Player& player, float timeElapsed);
    void SetVersusGameOver(std::span<const Player> players);
    void SetLevelGameOver(GameMode mode, bool won, float timeElapsed);
    void SetTutorialGameOver();

    // Pop-ups at world positions, drawn by the board's camera: kept inside its view (none: where
    // asked), and moved up above a live pop-up they would land on.
    void DisplayComboWidget(const Engine::Camera* camera, int combo, int blocksCount,
                            std::int64_t score, const BlockDefinition* definition, Vec3 location);
    void DisplayChainWidget(const Engine::Camera* camera, int chainCount, Color color,
                            Vec3 position);
    // Where a pop-up of that text and font size asked at `at` goes: its box (through its whole
    // rise) inside the camera's view, and clear of the live pop-ups' boxes.
    Vec3 PlacePopUp(const Engine::Camera* camera, Vec3 at, const std::string& text, float fontSize);
    // Half the box of a pop-up's text.
    static Vec2 PopUpHalfSize(const std::string& text, float fontSize);
    // A garbage piece's flight from the sender's combo (world position, seen by the sender's
    // board camera; none: from the target board's top) to the target player's incoming strip.
    void DisplayGarbageFlight(const Engine::Camera* senderCamera, Vec3 comboLocation,
                              int targetPlayer, Vec2 targetFallback, float scale, float duration);
    // A power's send effect from the middle of the user's board to the middle of a target's,
    // each world position seen by its board's camera.
    void DisplayPowerFlight(const Engine::Camera* senderCamera, Vec3 from,
                            const Engine::Camera* targetCamera, Vec3 to, float duration);
    const GarbageFlights* Flights() const { return flights_; }
    // The start and result banner; null before Init.
    const MatchBanner* Banner() const { return banner_; }

    // Null for a player without a display.
    PlayerUI* GetWidgets(int player) const;

private:
    MatchPanels& Panels();
    // Without panels: the start "pop-up" closes as soon as every board is ready.
    Engine::Routine CloseWhenBoardsReady(std::function<void()> closed);
    void Restart();

    // A pop-up on screen and the half size of its box.
    struct LivePopUp {
        Engine::LifetimeWatch alive;
        const Engine::Node* node = nullptr;
        Vec2 half;
    };
    void SpawnPopUp(const Engine::Camera* camera, const char* name, std::string text,
                    float fontSize, Color color, Vec3 at);

    std::vector<LivePopUp> popUps_;
    // The first board's start lines, from which a depth's instruction counts.
    int firstStartLines_ = 0;
    GenericUIScript* activeUI_ = nullptr;
    Engine::Node* pauseNotice_ = nullptr;
    GarbageFlights* flights_ = nullptr;
    MatchBanner* banner_ = nullptr;
    MatchPanels standIn_;
    // Pop-up offsets only: the match's generators stay untouched.
    Random visualRandom_;
};

}  // namespace Kel
