// The default bindings of the game's actions, and their storage.
#include "players/PlayerActions.h"

#include "engine/App.h"
#include "support/Log.h"

namespace Kel {
namespace {

using Engine::BindingSource;
using Engine::Key;
using Engine::ModifierKey;
using Engine::PadAxis;
using Engine::PadButton;

// Builds the set of actions a player reads and keeps its bindings in the key-value store. Each
// factory follows the same order: add the default bindings, load the stored ones where the set can
// be customised, then limit the set to one kind of device if needed. CreateForDevice chooses the
// factory from the device and key set, then attaches the device. SaveBindings writes under the
// same key LoadStored reads, so saved controls reach sets created later. The store is fetched at
// each use and may be null, which leaves the defaults in place.
Engine::KeyValueStore* Store() {
    return Engine::App::Service<Engine::KeyValueStore>();
}

}  // namespace

PlayerActions::PlayerActions()
    : Left(CreateAction("Move Left")),
      Right(CreateAction("Move Right")),
      Up(CreateAction("Move Up")),
      Down(CreateAction("Move Down")),
      Move(Left, Right, Down, Up),
      Action(CreateAction("Action")),
      Pause(CreateAction("Pause")),
      Speed(CreateAction("Speed")),
      Power(CreateAction("Power")),
      Restart(CreateAction("Restart")),
      Screenshot(CreateAction("Screenshot")) {}

std::unique_ptr<PlayerActions> PlayerActions::CreateForKeyboardAndGamepad(bool loadMappings) {
    std::unique_ptr<PlayerActions> actions(new PlayerActions());
    actions->AddKeyboardDefaults();
    actions->AddGamepadDefaults();
    // Without loadMappings the set holds the pure defaults, whatever the player has saved.
    if (loadMappings) {
        actions->LoadStored();
    }
    return actions;
}

std::unique_ptr<PlayerActions> PlayerActions::CreateForKeyboard() {
    std::unique_ptr<PlayerActions> actions(new PlayerActions());
    actions->AddKeyboardDefaults();
    actions->LoadStored();
    // Limiting comes last so that it also covers what LoadStored brought in: the stored text can
    // come from a set that mixes keyboard and gamepad bindings.
    actions->LimitAll(Engine::BindingSourceType::Keyboard);
    return actions;
}

std::unique_ptr<PlayerActions> PlayerActions::CreateForGamepad() {
    std::unique_ptr<PlayerActions> actions(new PlayerActions());
    // Only pad defaults are added, so a pad player starts without key bindings; the limit below
    // does the same for stored ones.
    actions->AddGamepadDefaults();
    actions->LoadStored();
    actions->LimitAll(Engine::BindingSourceType::Gamepad);
    return actions;
}

// Loads nothing from the store, so the controls saved for the main set don't alter these keys.
std::unique_ptr<PlayerActions> PlayerActions::CreateForSecondKeySet() {
    std::unique_ptr<PlayerActions> actions(new PlayerActions());
    actions->AddSecondKeySet();
    return actions;
}

std::unique_ptr<PlayerActions> PlayerActions::CreateForDevice(
    const std::optional<Engine::InputDevice>& device, KeySet keys) {
    // No device means a lone player, who may use keyboard and gamepad alike. No device is attached
    // to that set.
    if (!device) {
        return CreateForKeyboardAndGamepad(true);
    }
    // The key set counts only for a device that is not a pad: a pad with KeySet::Second still gets
    // the gamepad set, while a keyboard with it gets W A S D.
    std::unique_ptr<PlayerActions> actions = device->IsPad()          ? CreateForGamepad()
                                             : keys == KeySet::Second ? CreateForSecondKeySet()
                                                                      : CreateForKeyboard();
    actions->SetDevice(*device);
    return actions;
}

// Bindings added to one action are alternatives: Escape and P both pause.
// ButtonDisplay::BindingName names the first one of the device's kind that it meets in the
// action's list.
void PlayerActions::AddKeyboardDefaults() {
    Left.AddDefaultBinding(BindingSource::FromKey(Key::LeftArrow));
    Right.AddDefaultBinding(BindingSource::FromKey(Key::RightArrow));
    Up.AddDefaultBinding(BindingSource::FromKey(Key::UpArrow));
    Down.AddDefaultBinding(BindingSource::FromKey(Key::DownArrow));
    Action.AddDefaultBinding(BindingSource::FromKey(Key::Space));
    Pause.AddDefaultBinding(BindingSource::FromKey(Key::Escape));
    Pause.AddDefaultBinding(BindingSource::FromKey(Key::P));
    Speed.AddDefaultBinding(BindingSource::FromKey(Key::LeftControl));
    Speed.AddDefaultBinding(BindingSource::FromKey(Key::RightControl));
    Speed.AddDefaultBinding(BindingSource::FromModifier(ModifierKey::Control));
    Power.AddDefaultBinding(BindingSource::FromKey(Key::RightAlt));
    Power.AddDefaultBinding(BindingSource::FromKey(Key::LeftAlt));
    Power.AddDefaultBinding(BindingSource::FromModifier(ModifierKey::Alt));
    Power.AddDefaultBinding(BindingSource::FromModifier(ModifierKey::AltGr));
    Restart.AddDefaultBinding(BindingSource::FromKey(Key::Backspace));
    Screenshot.AddDefaultBinding(BindingSource::FromKey(Key::F12));
    Screenshot.AddDefaultBinding(BindingSource::FromKey(Key::PrintScreen));
}

// None of these keys appears in AddKeyboardDefaults, so two players on the default keys don't
// trigger each other's actions. A key added to either set must keep them apart. Screenshot gets no
// key here.
void PlayerActions::AddSecondKeySet() {
    Left.AddDefaultBinding(BindingSource::FromKey(Key::A));
    Right.AddDefaultBinding(BindingSource::FromKey(Key::D));
    Up.AddDefaultBinding(BindingSource::FromKey(Key::W));
    Down.AddDefaultBinding(BindingSource::FromKey(Key::S));
    Action.AddDefaultBinding(BindingSource::FromKey(Key::LeftShift));
    Pause.AddDefaultBinding(BindingSource::FromKey(Key::Tab));
    Speed.AddDefaultBinding(BindingSource::FromKey(Key::Q));
    Power.AddDefaultBinding(BindingSource::FromKey(Key::E));
    Restart.AddDefaultBinding(BindingSource::FromKey(Key::R));
}

void PlayerActions::AddGamepadDefaults() {
    // The last argument is the direction along the axis: -1 on LeftX is left, 1 on LeftY is up.
    // Stick and D-pad are both bound for each direction.
    Left.AddDefaultBinding(BindingSource::FromPadAxis(PadAxis::LeftX, -1));
    Left.AddDefaultBinding(BindingSource::FromPadButton(PadButton::DpadLeft));
    Right.AddDefaultBinding(BindingSource::FromPadAxis(PadAxis::LeftX, 1));
    Right.AddDefaultBinding(BindingSource::FromPadButton(PadButton::DpadRight));
    Up.AddDefaultBinding(BindingSource::FromPadAxis(PadAxis::LeftY, 1));
    Up.AddDefaultBinding(BindingSource::FromPadButton(PadButton::DpadUp));
    Down.AddDefaultBinding(BindingSource::FromPadAxis(PadAxis::LeftY, -1));
    Down.AddDefaultBinding(BindingSource::FromPadButton(PadButton::DpadDown));
    Action.AddDefaultBinding(BindingSource::FromPadButton(PadButton::A));
    // The command button and the menu button are one button, Start, on our controller layout.
    Pause.AddDefaultBinding(BindingSource::FromPadButton(PadButton::Start));
    Speed.AddDefaultBinding(BindingSource::FromPadButton(PadButton::B));
    Speed.AddDefaultBinding(BindingSource::FromPadButton(PadButton::RightShoulder));
    Speed.AddDefaultBinding(BindingSource::FromPadButton(PadButton::LeftShoulder));
    // Either trigger works like the B button and the shoulders, by its positive direction.
    Speed.AddDefaultBinding(BindingSource::FromPadAxis(PadAxis::LeftTrigger, 1));
    Speed.AddDefaultBinding(BindingSource::FromPadAxis(PadAxis::RightTrigger, 1));
    Power.AddDefaultBinding(BindingSource::FromPadButton(PadButton::X));
    Restart.AddDefaultBinding(BindingSource::FromPadButton(PadButton::Y));
}

void PlayerActions::LoadStored() {
    const Engine::KeyValueStore* store = Store();
    // With no store or no saved entry, hasBindings keeps its earlier value; otherwise it takes the
    // result of Load.
    if (store != nullptr && store->HasKey(PLAYER_PREFS_KEY)) {
        hasBindings = Load(store->GetString(PLAYER_PREFS_KEY));
    }
}

// Goes through the whole list of actions, so one added to that list later is limited too.
void PlayerActions::LimitAll(Engine::BindingSourceType type) {
    for (const auto& action : Actions()) {
        LimitBindings(*action, type);
    }
}

void PlayerActions::LimitBindings(Engine::InputAction& action, Engine::BindingSourceType type) {
    action.LimitBindings(type);
}

void PlayerActions::SaveBindings(const PlayerActions& actions) {
    Engine::KeyValueStore* store = Store();
    // Without a store, as a headless run may have, the call gives up with a warning and the
    // actions themselves stay as they are.
    if (store == nullptr) {
        Log::Warning("INPUT - no settings store: the controls are not saved");
        return;
    }
    store->SetString(PLAYER_PREFS_KEY, actions.Save());
    // Setting the value and writing the store out are separate steps. A failed write is only
    // logged, so the caller doesn't learn of it.
    if (const Engine::StoreResult result = store->Save(); !result.success) {
        Log::Error("INPUT - the controls could not be written: " + result.error);
    }
}

bool PlayerActions::AnyWasPressed() const {
    // Covers the directions, Action and Speed. Pause, Power, Restart and Screenshot don't count,
    // so pressing one of those alone gives false.
    return Up.WasPressed() || Down.WasPressed() || Left.WasPressed() || Right.WasPressed() ||
           Action.WasPressed() || Speed.WasPressed();
}

}  // namespace Kel
