// Who sits in the lobby: players joining on their devices, computers added for them, panels whose
// controller went away, and the tiles they choose.
#include "ui/menus/VersusPanel.h"

#include <algorithm>

#include "engine/input/BindingSource.h"
#include "engine/input/Devices.h"
#include "players/ButtonDisplay.h"
#include "players/TextLookup.h"

namespace Kel {

// Runs one tick of the character page, and the order matters. Absent controllers leave first, then
// each panel reads its presses, and only then may new devices join. The press that seats a player
// is therefore not also handled by the new panel in the same tick. The checks at the end work on
// the resulting seats.
void VersusPanel::HandleCharacterPage(const Engine::InputState& input) {
    DropMissingDevices(input);
    for (VersusPlayerWidget* panel : widgets_) {
        panel->HandleInput(input);
    }
    Join(input);
    AddRequestedCPUs();
    // The computers a player added go when that player is no longer ready.
    for (VersusPlayerWidget* panel : widgets_) {
        if (panel->HasHumanPlayer() && !panel->IsReady() && panel->widgetAfter != nullptr) {
            EmptyWithChain(*panel->widgetAfter);
            // The link is cut as well, so that the player's next computer is not chained behind an
            // emptied panel.
            panel->widgetAfter = nullptr;
        }
    }
    VersusPlayerWidget* first = FirstHuman();
    // Re-arms the automatic opponent: each time the first player goes back to choosing, the next
    // time they are ready alone brings a computer again.
    if (first != nullptr && !first->IsReady()) {
        autoAddUsed_ = false;
    }
    // A lone player who is ready meets a computer at once; once that computer is sent away, the
    // player is left alone until it is ready again.
    if (ShouldAddAI() && first != nullptr && first->IsReady() && !autoAddUsed_ && CanAddCPU()) {
        autoAddUsed_ = true;
        AddCPUPlayer(first);
    }
    nextButton_->node().SetActive(CanStart());
    // The lobby closes once nobody is left, but not in a tick where a panel used its input. A
    // player who just backed out thus leaves an empty lobby for that tick, and it closes on a
    // later one.
    if (PlayersCount() == 0 && !AnyUsedInputs()) {
        Hide();
        return;
    }
    // Only the first human moves the lobby on. CanStart is false while any panel used its input
    // this tick, so the press that made a player ready cannot also open the rules.
    if (first != nullptr && CanStart() && first->Presses().confirm) {
        Ready();
    }
}

void VersusPanel::DropMissingDevices(const Engine::InputState& input) {
    for (VersusPlayerWidget* panel : widgets_) {
        if (panel->HasHumanPlayer() && !panel->Device().IsPresent(input)) {
            // The computers behind this player go too, since they are set up with the device that
            // has just disappeared.
            EmptyWithChain(*panel);
        }
    }
}

void VersusPanel::EmptyWithChain(VersusPlayerWidget& panel) {
    // The link is read before SetState and again before each following one, so the walk does not
    // depend on what emptying a panel does to its `widgetAfter`.
    VersusPlayerWidget* next = panel.widgetAfter;
    panel.SetState(VersusState::Empty, -1);
    while (next != nullptr) {
        VersusPlayerWidget* after = next->widgetAfter;
        next->SetState(VersusState::Empty, -1);
        next = after;
    }
}

// Only humans count. A computer carries its owner's device as well, but that does not mean the
// device has a seat of its own.
bool VersusPanel::IsSeated(const VersusDevice& device) const {
    return std::ranges::any_of(widgets_, [&device](const VersusPlayerWidget* w) {
        return w->HasHumanPlayer() && w->Device() == device;
    });
}

// Seats at most one device per tick, in the first empty panel; each branch returns because `empty`
// is then taken. The keyboard is tried before the controllers, and controllers in the order of the
// input list.
void VersusPanel::Join(const Engine::InputState& input) {
    VersusPlayerWidget* empty = FirstEmpty();
    if (empty == nullptr) {
        return;
    }
    using Engine::Key;
    const Engine::Keyboard& keys = input.keyboard;
    const VersusDevice main = VersusDevice::Keyboard();
    const VersusDevice second = VersusDevice::Keyboard(KeySet::Second);
    if (!IsSeated(main) && (keys.WasPressed(Key::Return) || keys.WasPressed(Key::Space))) {
        SetHumanPlayer(*empty, main);
        return;
    }
    // The second key set can join only while the main one is seated, so a single keyboard player
    // starts on the main keys.
    if (IsSeated(main) && !IsSeated(second) && keys.WasPressed(Key::LeftShift)) {
        SetHumanPlayer(*empty, second);
        return;
    }
    for (const Engine::Gamepad& pad : input.gamepads) {
        const VersusDevice device = VersusDevice::Pad(pad.id);
        if (pad.connected && pad.buttons.WasPressed(Engine::PadButton::A) && !IsSeated(device)) {
            SetHumanPlayer(*empty, device);
            return;
        }
    }
}

void VersusPanel::AddRequestedCPUs() {
    // Space is both `next` and `request` on the main keys. If a panel already used a press this
    // tick, it must not add a computer too.
    if (AnyUsedInputs()) {
        return;
    }
    for (VersusPlayerWidget* panel : widgets_) {
        if (!panel->HasHumanPlayer() || !CanAddCPU()) {
            continue;
        }
        const VersusPresses& p = panel->Presses();
        VersusPlayerWidget* end = ChainEnd(*panel);
        // The last panel of the chain must be ready, so one computer is finished before the next
        // is added. `confirm` asks for a computer only when the player is alone; with two or more
        // seated it leads to the rules instead.
        if (end->IsReady() && (p.request || (p.confirm && PlayersCount() == 1))) {
            AddCPUPlayer(panel);
            return;
        }
    }
}

// Stops before an empty panel as well as at a null link, so a leftover link to an emptied panel
// does not lengthen the chain. A panel with nothing behind it is its own end.
VersusPlayerWidget* VersusPanel::ChainEnd(VersusPlayerWidget& panel) const {
    VersusPlayerWidget* end = &panel;
    while (end->widgetAfter != nullptr && !end->widgetAfter->IsEmpty()) {
        end = end->widgetAfter;
    }
    return end;
}

void VersusPanel::SetHumanPlayer(VersusPlayerWidget& panel, const VersusDevice& device) {
    panel.SetPlayer(false, device);
}

void VersusPanel::SetAIPlayer(VersusPlayerWidget& panel, VersusPlayerWidget& owner) {
    // New computers go at the end: if the owner already has one behind it, the new panel is linked
    // from that computer and not from the owner.
    VersusPlayerWidget* end = ChainEnd(owner);
    panel.SetPlayer(true, owner.Device());
    end->widgetAfter = &panel;
}

void VersusPanel::AddCPUPlayer(VersusPlayerWidget* owner) {
    if (owner == nullptr) {
        owner = FirstHuman();
    }
    VersusPlayerWidget* empty = FirstEmpty();
    // With no human to own it or no free panel, the request is dropped silently.
    if (owner != nullptr && empty != nullptr) {
        SetAIPlayer(*empty, *owner);
    }
}

// It is the first human who has to be ready, whichever player asks for the computer.
bool VersusPanel::CanAddCPU() const {
    const VersusPlayerWidget* first = FirstHuman();
    return first != nullptr && first->IsReady() && PlayersCount() < MaxPlayers();
}

bool VersusPanel::CanStart() const {
    const bool settled = std::ranges::all_of(widgets_, [](const VersusPlayerWidget* w) {
        // Empty panels count as settled, so a lobby with two ready players and two empty panels
        // can start. An input used this tick blocks the start until the next one.
        return (w->IsReady() || w->IsEmpty()) && !w->HasUsedInputsThisFrame();
    });
    return settled && PlayersCount() >= 2 && FirstHuman() != nullptr;
}

int VersusPanel::PlayersCount() const {
    return static_cast<int>(
        std::ranges::count_if(widgets_, [](const VersusPlayerWidget* w) { return !w->IsEmpty(); }));
}

bool VersusPanel::AnyUsedInputs() const {
    return std::ranges::any_of(
        widgets_, [](const VersusPlayerWidget* w) { return w->HasUsedInputsThisFrame(); });
}

VersusPlayerWidget* VersusPanel::FirstEmpty() const {
    // Bounded by MaxPlayers and not by the list, because a phone keeps inactive panels in
    // `widgets_` that must not be filled.
    for (int i = 0; i < MaxPlayers(); ++i) {
        if (widgets_[static_cast<std::size_t>(i)]->IsEmpty()) {
            return widgets_[static_cast<std::size_t>(i)];
        }
    }
    return nullptr;
}

VersusPlayerWidget* VersusPanel::FirstHuman() const {
    const auto found = std::ranges::find_if(
        widgets_, [](const VersusPlayerWidget* w) { return w->HasHumanPlayer(); });
    return found != widgets_.end() ? *found : nullptr;
}

// The mouse belongs with the keyboard: the first keyboard panel choosing its character.
VersusPlayerWidget* VersusPanel::PointerPanel() const {
    // Tiles can still receive pointer events while their page fades out, so hover and click are
    // ignored from here once the mode page or a launch has begun.
    if (onModePage_ || isLaunching_) {
        return nullptr;
    }
    const auto found = std::ranges::find_if(widgets_, [](const VersusPlayerWidget* w) {
        return !w->IsEmpty() && w->IsKeyboard() && !w->IsNotListeningToInputs() &&
               w->State() == VersusState::Character;
    });
    return found != widgets_.end() ? *found : nullptr;
}

VersusPortrait* VersusPanel::FirstAvailablePortrait() const {
    const auto found = std::ranges::find_if(portraits_, &VersusPortrait::Available);
    return found != portraits_.end() ? *found : nullptr;
}

VersusPortrait* VersusPanel::NextAvailablePortrait(VersusPortrait* from, int direction) const {
    const int count = static_cast<int>(portraits_.size());
    const auto at = std::ranges::find(portraits_, from);
    // A tile that is not in the list, null included, makes the search start from index 0, which
    // itself is tried last.
    const int start = at != portraits_.end() ? static_cast<int>(at - portraits_.begin()) : 0;
    for (int step = 1; step < count + 1; ++step) {
        // Adding `count` after the first remainder keeps the index from going negative: with five
        // tiles, one step back from 0 gives (-1 + 5) % 5 = 4. The last step lands on the starting
        // tile itself.
        VersusPortrait* tile = portraits_[static_cast<std::size_t>(
            ((start + direction * step) % count + count) % count)];
        if (tile->Available()) {
            return tile;
        }
    }
    return from;
}

// A null result means either that the character has no tile or that its tile is not available now.
VersusPortrait* VersusPanel::PortraitOf(const Character* character) const {
    const auto found = std::ranges::find_if(portraits_, [character](const VersusPortrait* p) {
        return p->character == character && p->Available();
    });
    return found != portraits_.end() ? *found : nullptr;
}

std::string VersusPanel::JoinHint() const {
    const Engine::InputState& input = Engine::Devices::CurrentState();
    std::vector<std::string> ways;
    // Names at most one keyboard way, in the same order as Join: the second set is offered only
    // once the main one is seated.
    if (!IsSeated(VersusDevice::Keyboard())) {
        ways.push_back(TextLookup::GetOr("Input_Return", "Enter"));
    } else if (!IsSeated(VersusDevice::Keyboard(KeySet::Second))) {
        ways.push_back(
            ButtonDisplay::Name(Engine::BindingSource::FromKey(Engine::Key::LeftShift), {}));
    }
    for (const Engine::Gamepad& pad : input.gamepads) {
        if (pad.connected && !IsSeated(VersusDevice::Pad(pad.id))) {
            ways.push_back(ButtonDisplay::Name(
                Engine::BindingSource::FromPadButton(Engine::PadButton::A), pad.style));
            // One controller is enough for the hint, so it shows the button in the style of the
            // first connected pad without a seat.
            break;
        }
    }
    std::string joined;
    for (const std::string& way : ways) {
        joined += (joined.empty() ? "" : " / ") + ("<b>" + way + "</b>");
    }
    return TextLookup::Format("Versus_Join", {joined});
}

}  // namespace Kel
