// The controller of one player: it sits between the input devices and the player's grid driver
// and turns keys, sticks, mouse drags and touches into cursor moves, swaps, the speed-up, the
// power and pause and restart requests. It works either with one cell cursor (keyboard and
// gamepad) or with one grabbed block per pointer (touch and mouse) and switches between the two
// when the other kind of device is used. The computer player derives from it and keeps the command
// side.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/input/InputState.h"
#include "engine/render/Camera.h"
#include "match/IGridController.h"
#include "players/CursorScript.h"
#include "players/Player.h"
#include "players/PlayerActions.h"
#include "players/Rumbler.h"
#include "support/Event.h"
#include "support/Math.h"

namespace Kel {

class BlockView;
class GridScript;

class PlayerScript : public Engine::Behaviour, public IGridController {
public:
    // Stick units.
    static constexpr float PAD_THRESHOLD_X = 0.5f;
    static constexpr float PAD_THRESHOLD_Y = 0.8f;
    static constexpr float PAD_REPEAT_THRESHOLD_X = 0.925f;
    static constexpr float PAD_REPEAT_THRESHOLD_Y = 0.925f;
    static constexpr float KEYBOARD_THRESHOLD_X = 0.5f;
    static constexpr float KEYBOARD_THRESHOLD_Y = 0.5f;
    static constexpr float KEYBOARD_REPEAT_THRESHOLD_X = 0.0f;
    static constexpr float KEYBOARD_REPEAT_THRESHOLD_Y = 0.0f;
    // Seconds.
    static constexpr float PAD_REPEAT_COOLDOWN_FIRST = 0.19f;
    static constexpr float PAD_REPEAT_COOLDOWN_NEXT = 0.075f;
    static constexpr float KEYBOARD_REPEAT_COOLDOWN_FIRST = 0.19f;
    static constexpr float KEYBOARD_REPEAT_COOLDOWN_NEXT = 0.06f;
    // Pointer ids: the keyboard and gamepad cursor, and the mouse (fingers use their own ids).
    static constexpr int FAKE_ID = 0;
    static constexpr int MOUSE_ID = 999;
    // World units of sideways drag, one board cell being one unit, before a grabbed block swaps.
    static constexpr float DRAG_THRESHOLD = 0.45f;
    // Pointer moves within this many world units count as no move.
    static constexpr float DRAG_DEAD_ZONE = 0.001f;
    // A grabbed block that has been falling longer than this lets go of its cursor.
    static constexpr float CURSOR_MAX_FALL_DURATION = 0.1f;

    // One frame of commands; move components are -1, 0 or +1.
    struct PlayerState {
        Vec2 move;
        bool action = false;
        bool speed = false;
        bool pause = false;
        bool power = false;
        bool restart = false;
    };

    // A cursor to make for one input mode: creates it under the given board node.
    struct CursorTemplate {
        InputType inputType = InputType::TactileMouse;
        std::function<CursorScript&(Engine::Node& board)> create;
    };

    // The match display and panels this controller drives, one layer up. Every call does nothing
    // by default, so a board without a display plays on.
    class Hud {
    public:
        virtual ~Hud() = default;
        virtual void SetSpeedActivated(int /*playerIndex*/, bool /*activated*/) {}
        virtual void ClickPower(int /*playerIndex*/) {}
        // Clicks the restart button when it exists and is active.
        virtual void ClickRestart() {}
        // The button glyphs of the player's power bar and speed button, named after the
        // bindings of `actions`; null hides them.
        virtual void ShowButtonGlyphs(int /*playerIndex*/, const PlayerActions* /*actions*/) {}
        virtual bool IsMatchPaused() const { return false; }
        virtual bool IsPausePanelDisplayed() const { return false; }
        virtual void Pause() {}
        virtual bool IsTutorialPlaying() const { return false; }
    };

    // The device state the controllers read this tick (Engine::Devices::CurrentState).
    static const Engine::InputState& Devices();

    // A cursor of each kind without any look, for matches that bring no templates of their own.
    static std::vector<CursorTemplate> DefaultCursorTemplates();

    PlayerScript();
    ~PlayerScript() override;

    // --- Filled by the match controller before the first frame ---
    // The camera that shows the board: BoardPointers places the pointers through it; the
    // controller itself never reads it.
    Engine::Camera* cam = nullptr;
    Player player;
    // The carried power, shared with the match controller; none without one. Not owned.
    BoardPower* power = nullptr;
    // The match controller rotates garbage targets with it.
    int lastPlayerTarget = -1;
    GridScript* grid = nullptr;
    std::vector<CursorTemplate> cursorTemplates = DefaultCursorTemplates();
    Hud* hud = nullptr;

    // --- State ---
    std::map<int, CursorScript*> cursors;
    std::map<int, Vec2> touchStarted;
    std::map<int, Vec2> touchHistory;
    InputType input = InputType::None;
    bool canChangeInputMode = false;
    // 1 while the secondary mouse button holds the speed-up.
    float scrolled = 0;
    Vec2 previousPadDirection;
    // Board cell (column, row) of the left half of the pad cursor.
    Vec2 padCursorLoc;
    Vec2 padTimings;
    Vec2 padCooldowns;
    BlockView* padBlock = nullptr;

    // Raised with the achievement's member name when the board earns one.
    Event<std::string_view> OnAchievementUnlocked;

    // None before the first frame.
    Rumbler* GetRumbler() const { return rumbler_; }
    PlayerActions* Pad() const { return pad_.get(); }
    bool IsLocked() const { return isLocked_; }
    void SetLocked(bool locked) { isLocked_ = locked; }

    void GameOver(GridScript& g);
    // A player on a controller of its own: when the controller goes, the match pauses and the
    // player waits for a controller (one no other player reads) on which a button is pressed.
    // A controller that connects joins no board by itself.
    void WatchDevice();
    bool DetectInputMode();
    void UpdatePad();
    void UpdateTactile();
    void UpdatePlayer(const PlayerState& state);
    void UpdateCursorPadLoc();
    void CleanCursors();
    void LineUp();
    virtual PlayerState GetPadState();
    virtual void UpdateCursors();

    // 0: nothing was attempted, 1: a sideways swap was, 2: a forced fall was.
    int MoveAtPosition(BlockView* target, Vec3 direction);
    CursorScript& CreateCursor(int id, BlockView* b, bool force);
    // The block object under a point of the board, in board cells.
    BlockView* GetTargetFromPosition(Vec2 boardPoint) const;
    void SetCursorPosition(CursorScript& c, BlockView* b);
    // Moves the pad cursor to b's cell, kept where the two-cell cursor fits.
    void SetCursorPosition(BlockView* b);

    // --- What the grid driver asks of its player ---
    BoardPower* CarriedPower() override { return power; }
    void Vibrate(float left, float right, float seconds) override;
    void UnlockAchievement(std::string_view id) override;

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    Hud& TheHud() const;

private:
    // The board's configuration: the driver's once it has one, else the record's.
    const GridSettings& BoardSettings() const;
    void ProcessTactileInput(int id, const Engine::SurfacePointer& pointer);
    // Where the pointer was placed on this player's board this tick; null when it was not.
    const Engine::SurfacePointer* OnBoard(std::int32_t pointer) const;
    // One axis of the repeat filter; returns the direction to apply this frame.
    float FilterRepeat(float direction, float previous, float value, float repeatThreshold,
                       float nextCooldown, float& timing, float& cooldown) const;
    void SetSpeed(bool on);
    BlockView* PadCell(int dx = 0) const;
    bool IsAnotherPlayersDevice(const Engine::InputDevice& device) const;

    std::unique_ptr<PlayerActions> pad_;
    Rumbler* rumbler_ = nullptr;
    bool isLocked_ = false;
    // The player's controller was there at the last look.
    bool deviceConnected_ = false;
    EventHandle gameOverHandle_ = 0;
    EventHandle lineUpHandle_ = 0;
};

}  // namespace Kel
