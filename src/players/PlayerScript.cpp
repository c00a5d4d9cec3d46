// PlayerScript: start-up, the frame's order, input mode switching, cursors, moving a block and
// the driver's questions to its player.
#include "players/PlayerScript.h"

#include <cmath>

#include "engine/App.h"
#include "engine/input/Devices.h"
#include "match/BlockView.h"
#include "match/GridScript.h"
#include "players/PadCursorScript.h"
#include "support/Log.h"

namespace Kel {

namespace {

constexpr const char* LOG_CONTEXT = "PlayerScript";

// The keys that wake the keyboard mode besides the pad actions (AltGr is the right Alt key).
constexpr Engine::Key MODE_KEYS[] = {
    Engine::Key::Escape,      Engine::Key::Return,       Engine::Key::Space,
    Engine::Key::P,           Engine::Key::LeftAlt,      Engine::Key::RightAlt,
    Engine::Key::LeftControl, Engine::Key::RightControl,
};

}  // namespace

const Engine::InputState& PlayerScript::Devices() {
    return Engine::Devices::CurrentState();
}

// CreateCursor falls back on the first entry of this list when no usable template is found, so the
// order matters: without a match the player gets a PadCursorScript, whatever the input mode.
std::vector<PlayerScript::CursorTemplate> PlayerScript::DefaultCursorTemplates() {
    return {
        {InputType::GamepadKeyboard,
         [](Engine::Node& board) -> CursorScript& {
             return board.CreateChild("Cursor").AddBehaviour<PadCursorScript>();
         }},
        {InputType::TactileMouse,
         [](Engine::Node& board) -> CursorScript& {
             return board.CreateChild("Cursor").AddBehaviour<CursorScript>();
         }},
    };
}

PlayerScript::PlayerScript() = default;
PlayerScript::~PlayerScript() = default;

PlayerScript::Hud& PlayerScript::TheHud() const {
    static Hud none;
    return hud != nullptr ? *hud : none;
}

// The result can change from the record's settings to the driver's once the driver has its own, so
// callers ask again instead of keeping the reference.
const GridSettings& PlayerScript::BoardSettings() const {
    return grid != nullptr && grid->settings ? *grid->settings : player.gridSettings;
}

void PlayerScript::Start() {
    // 1.
    Log::Info("Player " + player.ToString(), LOG_CONTEXT);
    if (grid == nullptr) {
        Log::Error(": MISSING GRID§§§", LOG_CONTEXT);
    }
    Log::Info("Player " + player.ToString() + " initialized.", LOG_CONTEXT);
    // 2. The engine never turns touches into mouse events, so there is nothing to turn off.
    if (grid != nullptr) {
        // The handler captures this, so the handle is kept for OnDestroy to remove it.
        gameOverHandle_ = grid->OnGameOver.Subscribe([this](GridScript& g) { GameOver(g); });
    }
    // 3.
    if (player.type == PlayerType::AI) {
        // With None, DetectInputMode returns at once and Update runs neither UpdateTactile nor
        // UpdatePad. The null pad_ also skips WatchDevice.
        input = InputType::None;
        canChangeInputMode = false;
        pad_.reset();
    } else {
        // A player on a controller of its own has no pointer: it plays with the cell cursor.
        const bool onPad = player.device && player.device->IsPad();
        input = onPad ? InputType::GamepadKeyboard : InputType::TactileMouse;
        canChangeInputMode = !onPad;
        pad_ = PlayerActions::CreateForDevice(player.device, player.keys);
        // A controller that is absent at the start leaves this false, so WatchDevice goes straight
        // to waiting for one and does not report a loss or pause the match.
        deviceConnected_ = onPad && Engine::FindPad(Devices(), *player.device) != nullptr;
        if (onPad) {
            // The mode of such a player cannot change, so the call in DetectInputMode is never
            // reached and the glyphs must be shown here.
            TheHud().ShowButtonGlyphs(player.index, pad_.get());
        }
    }
    // 4.
    const GridSettings& s = BoardSettings();
    // Starts the two-cell cursor in the middle of the board, half way up the starting lines. Width
    // 6 gives ceil(3 - 1) = 2, so it covers columns 2 and 3; 5 starting lines give ceil(2.5 - 1) =
    // 2, the third row. The column stops at width - 2 to leave room for the right half, so the
    // board must be at least two cells wide.
    padCursorLoc = {std::clamp(std::ceil(static_cast<float>(s.width) * 0.5f - 1.0f), 0.0f,
                               static_cast<float>(s.width - 2)),
                    std::clamp(std::ceil(static_cast<float>(s.startLines) * 0.5f - 1.0f), 0.0f,
                               static_cast<float>(s.height - 1))};
    // 5.
    rumbler_ = node().GetBehaviour<Rumbler>();
    if (rumbler_ == nullptr) {
        rumbler_ = &node().AddBehaviour<Rumbler>();
    }
    rumbler_->SetPlayer(this);
}

// The actions are refreshed before anything reads them, and WatchDevice runs only inside the pad_
// check because it uses pad_ unchecked. The early returns are also what lets UpdatePad,
// UpdateTactile and MoveAtPosition use grid without testing it.
void PlayerScript::Update() {
    if (pad_) {
        pad_->Update(Devices());
        WatchDevice();
    }
    if (grid == nullptr) {
        return;
    }
    // 1.
    if (player.gameOver || grid->IsGameOver()) {
        if (!cursors.empty()) {
            CleanCursors();
        }
        // UpdatePad, which normally handles Pause, is not reached once the game is over, so the
        // button is read here.
        if (pad_ && pad_->Pause.WasPressed() && !TheHud().IsMatchPaused()) {
            TheHud().Pause();
        }
        return;
    }
    // 2.
    const bool switched = DetectInputMode();
    // 3.
    if (isLocked_) {
        // The mode was checked before the lock, so a locked player still follows a change of
        // device. UpdatePad makes a new cursor after the unlock.
        CleanCursors();
        return;
    }
    // 4. The frame that switched the mode is spent on the switch.
    if (grid->IsPaused() || switched) {
        return;
    }
    // 5.
    if (input == InputType::TactileMouse) {
        UpdateTactile();
    } else if (input == InputType::GamepadKeyboard) {
        UpdatePad();
    }
    // 6.
    UpdateCursors();
}

// Update leaves early on game over, lock and pause; the score is still copied in those frames.
void PlayerScript::LateUpdate() {
    if (grid != nullptr) {
        player.score = grid->Score();
    }
}

void PlayerScript::OnDestroy() {
    if (grid != nullptr) {
        grid->OnGameOver.Unsubscribe(gameOverHandle_);
        if (Grid* board = grid->TheGrid()) {
            board->OnLineUp.Unsubscribe(lineUpHandle_);
        }
    }
    gameOverHandle_ = lineUpHandle_ = 0;
}

void PlayerScript::WatchDevice() {
    if (!player.device || !player.device->IsPad()) {
        return;
    }
    const Engine::InputState& devices = Devices();
    if (Engine::FindPad(devices, *player.device) != nullptr) {
        deviceConnected_ = true;
        return;
    }
    // The flag makes the loss a single event: it is logged and pauses the match once, while the
    // search below runs each frame until a controller is taken.
    if (deviceConnected_) {
        deviceConnected_ = false;
        Log::Info("INPUT - " + player.ToString() + " lost its controller", LOG_CONTEXT);
        if (grid != nullptr && grid->IsStarted() && !TheHud().IsMatchPaused()) {
            TheHud().Pause();
        }
    }
    // Waiting for a controller: it takes the first one nobody plays with that presses a button.
    for (const Engine::Gamepad& pad : devices.gamepads) {
        const Engine::InputDevice candidate = Engine::InputDevice::Pad(pad.id);
        if (pad.connected && pad.buttons.AnyPressed() && !IsAnotherPlayersDevice(candidate)) {
            // Both must change together: the record is what FindPad and the other players' checks
            // compare, while pad_ is what the commands are read from.
            player.device = candidate;
            pad_->SetDevice(candidate);
            deviceConnected_ = true;
            Log::Info("INPUT - " + player.ToString() + " took the controller " + pad.name,
                      LOG_CONTEXT);
            return;
        }
    }
}

bool PlayerScript::IsAnotherPlayersDevice(const Engine::InputDevice& device) const {
    // An empty optional never equals a device, so players without a device of their own block no
    // controller.
    return std::ranges::any_of(
        Engine::App::FindObjectsOfType<PlayerScript>(true),
        [this, &device](const PlayerScript* p) { return p != this && p->player.device == device; });
}

void PlayerScript::GameOver(GridScript& /*g*/) {
    CleanCursors();
}

bool PlayerScript::DetectInputMode() {
    if (!canChangeInputMode || input == InputType::None || player.gameOver || !pad_) {
        return false;
    }
    const Engine::InputState& devices = Devices();
    // The raw keys are the main keyboard player's; a second key set has only its own.
    const bool mainKeys = !player.device || player.keys == KeySet::Main;
    bool change = false;
    // The two directions differ. A key or pad action leaves the pointer mode at once, but the pad
    // mode ends only for a touch or click inside this player's own board, and not while the pause
    // panel is displayed.
    if (input == InputType::TactileMouse) {
        // AnyWasPressed leaves out Pause, Power and Restart, so those buttons on a controller do
        // not switch the mode by themselves.
        change = pad_->AnyWasPressed() ||
                 (mainKeys && std::ranges::any_of(MODE_KEYS, [&devices](Engine::Key k) {
                      return devices.keyboard.WasPressed(k);
                  }));
    } else {
        // A finger counts where it touches; the mouse where it points.
        const auto onBoard = [this](std::int32_t pointer) {
            const Engine::SurfacePointer* placed = OnBoard(pointer);
            return placed != nullptr && placed->inside;
        };
        const bool touched = std::ranges::any_of(
            devices.touches, [&onBoard](const Engine::Touch& t) { return onBoard(t.id); });
        const bool clicked = (devices.mouse.buttons.WasPressed(Engine::MouseButton::Left) ||
                              devices.mouse.buttons.WasPressed(Engine::MouseButton::Right)) &&
                             onBoard(Engine::MOUSE_POINTER);
        change = (touched || clicked) && !TheHud().IsPausePanelDisplayed();
    }
    if (!change) {
        return false;
    }
    // A plain toggle is enough because None was turned away at the top.
    input = input == InputType::TactileMouse ? InputType::GamepadKeyboard : InputType::TactileMouse;
    // CreateCursor reuses whatever cursor is stored under an id, so those of the old mode have to
    // go before the new mode asks for one.
    CleanCursors();
    TheHud().ShowButtonGlyphs(player.index,
                              input == InputType::GamepadKeyboard ? pad_.get() : nullptr);
    Log::Debug("INPUT - " + player.ToString() + " switched to " + std::string(InputTypeName(input)),
               LOG_CONTEXT);
    return true;
}

// The result tells what was attempted, not what succeeded. UpdatePlayer relies on 0 to try the
// right-hand cell: with an empty left cell, {1, 0, 0} gives 0 and the block on the right is then
// moved with {-1, 0, 0}.
int PlayerScript::MoveAtPosition(BlockView* target, Vec3 direction) {
    // 1.
    Block* block = target != nullptr ? target->GetBlock() : nullptr;
    if (block == nullptr || block->IsEmpty() || !grid->CanMove(target)) {
        return 0;
    }
    // 2.
    if (std::abs(direction.x) > 0.25f) {
        // Sideways is tested first and wins over down: {0.5, -0.5} is a swap to the right. Only
        // the sign counts, so a block moves one cell however large the value.
        const int d = direction.x > 0 ? 1 : -1;
        if (!grid->Move(block, d).success) {
            return 1;
        }
        if (const BlockDefinition* def = block->Definition()) {
            grid->PlayEffect(def->moveFX, block->position, {d < 0 ? -0.25f : 1.25f, 0.35f});
        }
        grid->Audio().PlaySound("move");
        return 1;
    }
    // 3.
    if (direction.y < -0.25f) {
        if (grid->ForceFall(block)) {
            grid->Audio().PlaySound("move");
        }
        // Returned even when ForceFall refuses; only the sound depends on its answer.
        return 2;
    }
    return 0;
}

CursorScript& PlayerScript::CreateCursor(int id, BlockView* b, bool force) {
    // 1.
    bool created = false;
    // One cursor exists per pointer id. A later call with the same id reuses it and skips the
    // set-up below.
    auto it = cursors.find(id);
    if (it == cursors.end()) {
        const CursorTemplate* chosen = nullptr;
        for (const CursorTemplate& t : cursorTemplates) {
            if (t.inputType == input) {
                chosen = &t;
                break;
            }
        }
        // No template for this mode: the match's first one is taken, and the built-in default only
        // if there is none or it has no create function.
        if (chosen == nullptr && !cursorTemplates.empty()) {
            chosen = &cursorTemplates.front();
        }
        static const std::vector<CursorTemplate> defaults = DefaultCursorTemplates();
        if (chosen == nullptr || !chosen->create) {
            chosen = &defaults.front();
        }
        CursorScript& made = chosen->create(grid->node());
        made.node().rotation = 0;
        made.stickToTarget = true;
        made.grid = grid;
        if (auto* padCursor = dynamic_cast<PadCursorScript*>(&made); padCursor && pad_) {
            padCursor->SetButton(*pad_);
            if (TheHud().IsTutorialPlaying()) {
                padCursor->glyphHideDelay = PadCursorScript::GLYPH_HIDE_DELAY_TUTORIAL;
            }
        }
        it = cursors.emplace(id, &made).first;
        created = true;
    }
    // 2.
    CursorScript& c = *it->second;
    // Without force, a cursor that already holds another block keeps it: b is ignored and the
    // cursor is only deactivated.
    if (force || c.Target() == nullptr || c.Target() == b) {
        SetCursorPosition(c, b);
    } else {
        c.SetActive(false, !created);
    }
    return c;
}

void PlayerScript::SetCursorPosition(CursorScript& c, BlockView* b) {
    // The target is set even when it is null or empty, but only a non-empty block activates the
    // cursor here. UpdateCursors activates the pad cursor regardless, so it can stand on empty
    // cells.
    c.SetTarget(b);
    if (b != nullptr && b->GetBlock() != nullptr && !b->GetBlock()->IsEmpty()) {
        c.SetActive(true, true);
    }
}

void PlayerScript::SetCursorPosition(BlockView* b) {
    if (b == nullptr || b->GetBlock() == nullptr) {
        return;
    }
    const GridSettings& s = BoardSettings();
    // The column is the cursor's left half: on a board 6 wide, a block in column 5 puts it at 4,
    // covering 4 and 5.
    padCursorLoc = {static_cast<float>(std::clamp(b->GetBlock()->x, 0, s.width - 2)),
                    static_cast<float>(std::clamp(b->GetBlock()->y, 0, s.height - 1))};
}

void PlayerScript::UpdateCursors() {
    for (auto& [id, c] : cursors) {
        if (input == InputType::GamepadKeyboard) {
            c->SetActive(true, true);
            continue;
        }
        const BlockView* target = c->Target();
        const Block* block = target != nullptr ? target->GetBlock() : nullptr;
        // A pointer's cursor lasts only while its id is in touchStarted and its block exists, is
        // not being removed and has not fallen for more than 0.1 s. Otherwise it is cleaned and
        // deactivated but stays in the map for reuse.
        const bool keep = touchStarted.contains(id) && block != nullptr &&
                          !block->IsBeingRemoved() &&
                          block->FallDuration <= CURSOR_MAX_FALL_DURATION;
        if (!keep) {
            c->Clean();
            c->SetActive(false, true);
        }
    }
}

// Can be called repeatedly, as happens in each locked frame. The map is emptied after the nodes
// are destroyed so that no pointer to them remains.
void PlayerScript::CleanCursors() {
    for (auto& [id, c] : cursors) {
        c->Clean();
        c->SetActive(false, false);
        Engine::App::Destroy(c->node());
    }
    if (grid != nullptr && grid->TheGrid() != nullptr) {
        grid->TheGrid()->OnLineUp.Unsubscribe(lineUpHandle_);
    }
    // UpdatePad subscribes only when this is 0, so the reset lets the next pad cursor follow the
    // board again.
    lineUpHandle_ = 0;
    cursors.clear();
}

// Settles the cursor as soon as the board raises the event, without waiting for the next
// UpdatePad.
void PlayerScript::LineUp() {
    if (input == InputType::GamepadKeyboard) {
        UpdateCursorPadLoc();
    }
}

void PlayerScript::Vibrate(float left, float right, float seconds) {
    // Start sets the rumbler, so requests made before it are dropped.
    if (rumbler_ != nullptr) {
        rumbler_->Vibrate(left, right, seconds);
    }
}

void PlayerScript::UnlockAchievement(std::string_view id) {
    OnAchievementUnlocked.Raise(id);
}

}  // namespace Kel
