// A participant's panel: its states, its choices and what it shows of them.
#include "ui/menus/VersusPlayerWidget.h"

#include "audio/SoundBank.h"
#include "campaign/Character.h"
#include "campaign/CharactersData.h"
#include "engine/NodeTweens.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "orchestration/VersusData.h"
#include "players/TextLookup.h"
#include "powers/Power.h"
#include "ui/PowerIcons.h"
#include "ui/Theme.h"
#include "ui/menus/VersusPanel.h"
#include "ui/menus/VersusPortrait.h"

namespace Kel {

namespace {
// Runs one seat of the versus lobby as a state machine, from an empty panel to a ready one. Device
// presses, arrow clicks and the pointer on a tile end in a choice (OnLeft, OnRight, SetCharacter)
// or in a step, which goes through SetState. Choices and steps then call UpdateInfos, which copies
// what the rows and the tile hold into cached fields, and CreateGridSettings builds the match's
// player from those fields, not from the rows. Init has to follow Create before a player is set,
// since a panel with a player reads the rows' current items.
constexpr float STEP_WIDTH = 396.0f;
constexpr float FACE_SIZE = 200.0f;

// Unscaled time keeps the input guards running while game time is slowed or stopped.
float Now() {
    return Engine::Time::Current().unscaledTime;
}
}  // namespace

VersusPlayerWidget& VersusPlayerWidget::Create(Engine::Node& parent, VersusPanel& versus, int index,
                                               Vec2 position) {
    Engine::Node& slot =
        Theme::Place(parent, "Panel " + std::to_string(index), {0.5f, 0.5f}, SIZE, position);
    auto& panel = slot.AddBehaviour<VersusPlayerWidget>();
    panel.versus_ = &versus;
    panel.index_ = index;
    panel.Build();
    return panel;
}

// Positions are measured from the card's centre: with a height of 640, top is 320, so the title
// sits at 280 and the hints at -296. The card and the join prompt are siblings, so Pop can scale
// one without the other.
void VersusPlayerWidget::Build() {
    Engine::Node& slot = node();
    join_ = &Theme::Box(slot, "Join", {0.5f, 0.5f}, SIZE, {}, Theme::PANEL.WithAlpha(0.45f));
    joinText_ =
        &Theme::Label(*join_, "Text", "", Theme::BODY_FONT, Theme::MUTED, {SIZE.x - 40, 200});

    card_ = &Theme::Place(slot, "Card", {0.5f, 0.5f}, SIZE);
    Engine::Node& body = Theme::Panel(*card_, "Body", SIZE);
    const float top = SIZE.y / 2;
    title_ = &Theme::Label(body, "Title", "", Theme::HEADING_FONT - 20, Theme::TEXT,
                           {SIZE.x - 20, 56}, {0, top - 40});
    title_->SetBold(true);
    deviceText_ = &Theme::Text(body, "Device", "", Theme::SMALL_FONT - 6, Theme::MUTED,
                               {SIZE.x - 20, 30}, {0, top - 82});
    wins_ = &Theme::Label(body, "Wins", "", Theme::SMALL_FONT - 4, Theme::ACCENT, {SIZE.x - 20, 30},
                          {0, top - 112});
    face_ = &Theme::Place(body, "Face", {0.5f, 0.5f}, {FACE_SIZE, FACE_SIZE}, {0, 84});
    faceImage_ = &face_->AddBehaviour<Engine::UIImage>(Color::White());
    faceImage_->pointerTarget = false;
    name_ =
        &Theme::Text(body, "Name", "", Theme::BODY_FONT, Theme::TEXT, {SIZE.x - 20, 44}, {0, -40});
    const auto step = [&body](const std::string& name, const std::string& key, float y) {
        Engine::Node& row = body.CreateChild(name);
        row.position = {0, y, 0};
        auto& picker = row.AddBehaviour<VersusPlayerWidgetStep>();
        picker.Build(key, STEP_WIDTH);
        return &picker;
    };
    selectPower_ = step("Power", "Versus_Power", -98);
    selectSpeed_ = step("Speed", "Versus_Speed", -164);
    selectDifficulty_ = step("Difficulty", "Versus_Difficulty", -230);
    for (VersusPlayerWidgetStep* picker : {selectPower_, selectSpeed_, selectDifficulty_}) {
        // A click on an arrow does not pass through HandleInput, so the listening check is
        // repeated here.
        picker->OnArrow.Subscribe([this](int direction) {
            if (!IsNotListeningToInputs()) {
                direction < 0 ? OnLeft() : OnRight();
            }
        });
    }
    ready_ = &Theme::Box(body, "Ready", {0.5f, 0.5f}, {SIZE.x - 40, 64}, {0, 10},
                         Theme::ACCENT.WithAlpha(0.92f));
    Theme::Label(*ready_, "Text", "Versus_Ready", Theme::BUTTON_FONT, Theme::PANEL,
                 {SIZE.x - 40, 64})
        .SetBold(true);
    hints_ = &Theme::Text(body, "Hints", "", Theme::SMALL_FONT - 8, Theme::MUTED, {SIZE.x - 24, 30},
                          {0, -top + 24});
    hints_->shrinkToFit = true;
}

// Each list is cleared before it is filled, so a second call does not double the items. The state
// is assigned directly and not through SetState, which hides the card at once with no closing
// animation.
void VersusPlayerWidget::Init(const CharactersData* cast) {
    selectPower_->items.clear();
    PowerIcons* icons = PowerIcons::Find();
    const auto addPower = [this, icons](PowerType power) {
        const std::string key = "Power_" + Power::NameOf(power);
        selectPower_->items.push_back(
            {key, icons != nullptr ? icons->Get(power) : Engine::Sprite{}, key, power, true});
    };
    addPower(PowerType::None);
    for (const auto& [power, name] : Power::Kinds()) {
        addPower(power);
    }
    selectPower_->loop = true;
    selectPower_->SetIndex(1);
    selectSpeed_->items.clear();
    for (int speed = 1; speed <= MAX_SPEED; ++speed) {
        selectSpeed_->items.push_back(
            {std::to_string(speed), {}, std::to_string(speed), speed, false});
    }
    selectSpeed_->SetIndex(0);
    selectDifficulty_->items.clear();
    if (cast != nullptr) {
        // The items keep the address of each preset, so the presets must stay in place while the
        // rows are in use.
        for (const DifficultySettings& preset : cast->DifficultyPresets()) {
            selectDifficulty_->items.push_back({preset.nameKey, {}, preset.nameKey, &preset, true});
        }
    }
    // The row clamps this: a single preset gives index 0, and an empty list ignores the call.
    selectDifficulty_->SetIndex(1);
    state_ = VersusState::Empty;
    card_->SetActive(false);
    card_->scale = {0, 0};
    UpdateInfos();
}

// Fills a new record and stores it as player_ or ai_, the one GetPlayer then returns. The record's
// index is 0-based and the panel's 1-based, so panel 2 makes player 1. hasHumanPlayer_ must be set
// before SetState, because UpdateInfos chooses the title, the wins line and the difficulty row
// from it.
void VersusPlayerWidget::SetPlayer(bool isAI, const VersusDevice& device) {
    device_ = device;
    Player p = Player::GetLocal(GridSettings(1), PowerType::None);
    p.index = index_ - 1;
    p.type = isAI ? PlayerType::AI : PlayerType::Local;
    p.allowGridAngle = true;
    p.device = isAI ? std::optional<Engine::InputDevice>() : device.Device();
    p.keys = isAI ? KeySet::Main : device.keys;
    p.deviceChangePermissions = device.IsKeyboard() ? DeviceChangePermissions::KeyboardMouse
                                                    : DeviceChangePermissions::None;
    hasHumanPlayer_ = !isAI;
    if (isAI) {
        ai_ = p;
        node().SetName("Panel - AI");
    } else {
        player_ = p;
        node().SetName("Panel - " + std::to_string(index_));
    }
    widgetAfter = nullptr;
    SetState(VersusState::Character, 1);
}

VersusPlayerWidgetStep* VersusPlayerWidget::StepOf(VersusState state) const {
    switch (state) {
        case VersusState::Power:
            return selectPower_;
        case VersusState::Speed:
            return selectSpeed_;
        case VersusState::Difficulty:
            return selectDifficulty_;
        default:
            return nullptr;
    }
}

// Does not check the step guard itself; NextStep and PreviousStep do. That lets RestoreConfig go
// from Character to Ready within one call.
void VersusPlayerWidget::SetState(VersusState state, int direction) {
    // A human has no difficulty: the panel passes through it in the direction of travel.
    if (state == VersusState::Difficulty && hasHumanPlayer_) {
        // A human's NextStep from Speed asks for Difficulty with 1 and lands on Ready;
        // PreviousStep from Ready asks for it with -1 and lands on Speed.
        state = direction >= 0 ? VersusState::Ready : VersusState::Speed;
    }
    // The old state is kept to choose the animation. state_ changes before the switch because
    // SetCharacter calls UpdateInfos, which reads it.
    const VersusState from = state_;
    state_ = state;
    for (VersusPlayerWidgetStep* picker : {selectPower_, selectSpeed_, selectDifficulty_}) {
        picker->SetActive(picker == StepOf(state));
    }
    switch (state) {
        case VersusState::Empty:
            SetCharacter(nullptr);
            widgetAfter = nullptr;
            hasHumanPlayer_ = false;
            device_ = {};
            if (from != VersusState::Empty) {
                Pop(1, 0, Ease::InBack);
            }
            break;
        case VersusState::Character:
            if (from == VersusState::Empty) {
                Pop(0, 1, Ease::OutBack);
            } else if (from == VersusState::Power) {
                PunchPortrait(-PUNCH);
            }
            // A tile still held, as after stepping back from Power, stays chosen.
            if (portrait_ == nullptr) {
                SetCharacter(versus_->FirstAvailablePortrait());
            }
            break;
        case VersusState::Power:
        case VersusState::Speed:
            if (from == VersusState::Character) {
                PunchPortrait(PUNCH);
            }
            break;
        case VersusState::Difficulty:
        case VersusState::Ready:
            break;
    }
    steppedAt_ = Now();
    UpdateInfos();
}

// Ends the card's running tween first, so that an opening and a closing do not both drive its
// scale. The card is active even for a closing, so that the shrink is seen, and is hidden once it
// reaches 0.
void VersusPlayerWidget::Pop(float from, float to, Ease ease) {
    Engine::Node& card = *card_;
    Engine::TweenManager::Instance().KillTarget(&card);
    card.SetActive(true);
    card.scale = {from, from};
    auto tween =
        Engine::NodeTweens::Scale(card, {to, to}, POP_SECONDS).SetEase(ease).SetUpdate(true);
    if (to == 0) {
        tween.OnComplete([&card] { card.SetActive(false); });
    }
}

// The scale returns to 1 first, since a punch ended halfway leaves the face off size and the next
// would start from there. SetState passes a positive amount when leaving the tile choice for a row
// and a negative one when coming back.
void VersusPlayerWidget::PunchPortrait(float amount) {
    Engine::Node& face = *face_;
    Engine::TweenManager::Instance().KillTarget(&face);
    face.scale = {1, 1};
    Engine::Tween::Punch<Vec2>([&face] { return face.scale; }, [&face](Vec2 s) { face.scale = s; },
                               {amount, amount}, PUNCH_SECONDS)
        .SetUpdate(true)
        .SetTarget(&face)
        .SetLink(face.Watch());
}

void VersusPlayerWidget::MarkUsed() {
    usedAt_ = Now();
}

// The window is INPUT_GUARD seconds, not one frame: a use at 10.00 still counts at 10.10 but not
// at 10.20. A negative usedAt_ means no use yet.
bool VersusPlayerWidget::HasUsedInputsThisFrame() const {
    return usedAt_ >= 0 && Now() - usedAt_ < INPUT_GUARD;
}

// Both panels read the same device, so without this one press could move both.
bool VersusPlayerWidget::IsNotListeningToInputs() const {
    return widgetAfter != nullptr &&
           (!widgetAfter->IsEmpty() || widgetAfter->HasUsedInputsThisFrame());
}

// SetState starts this guard, joining included: after a join at 5.00, a step asked for at 5.10 is
// dropped, not queued.
bool VersusPlayerWidget::SteppedJustNow() const {
    return steppedAt_ >= 0 && Now() - steppedAt_ < INPUT_GUARD;
}

// Adds one to the state's number, so VersusState has to list its states in walking order. Stopping
// at Ready here, and at Empty in PreviousStep, keeps the result inside the enum.
void VersusPlayerWidget::NextStep() {
    if (IsReady() || SteppedJustNow()) {
        return;
    }
    SoundBank::Play("block_select");
    SetState(static_cast<VersusState>(static_cast<int>(state_) + 1), 1);
}

// From Character this reaches Empty, which releases the tile and closes the card.
void VersusPlayerWidget::PreviousStep() {
    if (IsEmpty() || SteppedJustNow()) {
        return;
    }
    SoundBank::Play("convert");
    SetState(static_cast<VersusState>(static_cast<int>(state_) - 1), -1);
}

// A step that changes nothing, such as one below speed 1, skips UpdateInfos and so does not count
// as a use of inputs. In Ready nothing matches, which keeps the choices fixed until the panel
// steps back.
void VersusPlayerWidget::OnLeft() {
    if (VersusPlayerWidgetStep* picker = StepOf(state_)) {
        if (picker->Step(-1)) {
            UpdateInfos();
        }
    } else if (state_ == VersusState::Character) {
        SetCharacter(versus_->NextAvailablePortrait(portrait_, -1));
    }
}

void VersusPlayerWidget::OnRight() {
    if (VersusPlayerWidgetStep* picker = StepOf(state_)) {
        if (picker->Step(1)) {
            UpdateInfos();
        }
    } else if (state_ == VersusState::Character) {
        SetCharacter(versus_->NextAvailablePortrait(portrait_, 1));
    }
}

// The held tile is unlinked before the new one is linked, so the panel marks one tile at a time.
// Null passes the first test even when no tile is held, and then just refreshes the panel.
void VersusPlayerWidget::SetCharacter(VersusPortrait* portrait) {
    if (portrait == portrait_ && portrait != nullptr) {
        return;
    }
    if (portrait_ != nullptr) {
        portrait_->Link(nullptr, {});
    }
    portrait_ = portrait;
    if (portrait_ != nullptr) {
        portrait_->Link(this, VersusPanel::SeatColor(index_ - 1));
    }
    UpdateInfos();
}

// The panel's own tile is let through even if it is not available, so a click on it still
// confirms: SetCharacter returns at once and NextStep moves on.
void VersusPlayerWidget::SetCharacterMouse(VersusPortrait& portrait, bool click) {
    if (state_ != VersusState::Character || (!portrait.Available() && &portrait != portrait_)) {
        return;
    }
    SetCharacter(&portrait);
    if (click) {
        NextStep();
    }
}

Player VersusPlayerWidget::CreateGridSettings() const {
    Player p = GetPlayer();
    p.gridSettings = GridSettings(speedLevel_);
    p.power = power_;
    p.character = character_;
    p.name = character_ != nullptr ? character_->characterName : std::string();
    if (!hasHumanPlayer_) {
        p.difficultySettings = difficulty_;
    }
    return p;
}

// SetPlayer comes first, as it sets the device and makes sure a tile is sought; the stored
// character's tile then replaces it, or the first available one if there is no match. SetValue
// moves only the rows, and the closing SetState runs the UpdateInfos that copies them into the
// cached fields.
void VersusPlayerWidget::RestoreConfig(const VersusConfig& seat) {
    SetPlayer(seat.isAI, seat.device && seat.device->IsPad() ? VersusDevice{seat.device, seat.keys}
                                                             : VersusDevice::Keyboard(seat.keys));
    SetCharacter(versus_->PortraitOf(seat.character));
    if (portrait_ == nullptr) {
        SetCharacter(versus_->FirstAvailablePortrait());
    }
    selectSpeed_->SetValue(seat.speedLevel, std::to_string(seat.speedLevel));
    selectPower_->SetValue(seat.power, Power::NameOf(seat.power));
    if (seat.difficulty != nullptr) {
        selectDifficulty_->SetValue(seat.difficulty, seat.difficulty->nameKey);
    }
    // SetPlayer opens the card only when the panel was empty; this covers a panel already in use.
    Pop(0, 1, Ease::OutBack);
    SetState(VersusState::Ready, 1);
}

// An empty panel stops after the join prompt, before the rows are read and before MarkUsed.
// std::get throws if an item holds another type, so each row's items must keep the value type Init
// gives them.
void VersusPlayerWidget::UpdateInfos() {
    join_->SetActive(IsEmpty());
    if (IsEmpty()) {
        return;
    }
    character_ = portrait_ != nullptr ? portrait_->character : nullptr;
    faceImage_->sprite = character_ != nullptr ? versus_->Face(*character_) : Engine::Sprite{};
    faceImage_->color = faceImage_->sprite.IsValid() ? Color::White() : Color::Clear();
    name_->text = character_ != nullptr ? "<b>" + character_->characterName + "</b>" : "";
    speedLevel_ = std::get<int>(selectSpeed_->Value());
    power_ = std::get<PowerType>(selectPower_->Value());
    difficulty_ = selectDifficulty_->items.empty()
                      ? nullptr
                      : std::get<const DifficultySettings*>(selectDifficulty_->Value());
    selectDifficulty_->node().SetActive(!hasHumanPlayer_);
    title_->Set(hasHumanPlayer_ ? "Versus_Player" : "Versus_CPU", {{std::to_string(index_)}});
    title_->Text().color = VersusPanel::SeatColor(index_ - 1);
    wins_->node().SetActive(hasHumanPlayer_);
    if (hasHumanPlayer_) {
        const VersusConfig* seat = VersusData::Get(index_ - 1);
        wins_->Set("Versus_Wins", {{std::to_string(seat != nullptr ? seat->score : 0)}});
    }
    ready_->SetActive(IsReady());
    // A refresh counts as a use of inputs, which holds back the panel that has this one as its
    // widgetAfter.
    MarkUsed();
}

// Called on each tick of a panel in use, so a text is written only when it differs from the one
// shown. Ready leaves out the change hint, having nothing to change.
void VersusPlayerWidget::ShowHints(const Engine::InputState& input) {
    const VersusInput::Glyphs glyphs = VersusInput::GlyphsOf(input, device_);
    const std::string device =
        hasHumanPlayer_
            ? VersusInput::NameOf(input, device_)
            : TextLookup::Format("Versus_Driven", {VersusInput::NameOf(input, device_)});
    if (deviceText_->text != device) {
        deviceText_->text = device;
    }
    std::string line = "<b>" + glyphs.next + "</b> " + UILocalizedText::Lookup("Hint_Next") +
                       "    <b>" + glyphs.back + "</b> " + UILocalizedText::Lookup("back");
    if (StepOf(state_) != nullptr || state_ == VersusState::Character) {
        line = "<b>" + glyphs.change + "</b> " + UILocalizedText::Lookup("Hint_Change") + "    " +
               line;
    }
    if (hints_->text != line) {
        hints_->text = std::move(line);
    }
}

void VersusPlayerWidget::HandleInput(const Engine::InputState& input) {
    if (IsEmpty()) {
        presses_ = {};
        std::string hint = versus_->JoinHint();
        if (hint != joinShown_) {
            joinShown_ = std::move(hint);
            joinText_->SetPlain(joinShown_);
        }
        return;
    }
    // Read before the listening check, so Presses() stays current while a chained panel has the
    // device.
    presses_ = input_.Read(input, device_);
    ShowHints(input);
    if (IsNotListeningToInputs()) {
        return;
    }
    // Past the check above, a chained panel is empty and its guard has run out, so the link can
    // go.
    if (widgetAfter != nullptr && widgetAfter->IsEmpty()) {
        widgetAfter = nullptr;
    }
    // The choice comes before the step, so a tick with both stores the choice and then moves on.
    // Left wins over right and next over back, but on a ready panel next is passed over and back
    // still works.
    if (presses_.left) {
        OnLeft();
    } else if (presses_.right) {
        OnRight();
    }
    if (presses_.next && !IsReady()) {
        NextStep();
    } else if (presses_.back) {
        PreviousStep();
    }
}

}  // namespace Kel
