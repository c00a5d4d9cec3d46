// The bubble's widgets, their fades and the control glyphs.
#include "tutorial/TutorialUI.h"

#include <cmath>
#include <utility>

#include "board/BlockDefinition.h"
#include "engine/NodeTweens.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "i18n/UILocalizedText.h"
#include "players/ButtonDisplay.h"
#include "players/PlayerActions.h"
#include "players/PlayerScript.h"
#include "players/TextLookup.h"
#include "players/UIControls.h"
#include "ui/Theme.h"

namespace Kel {

namespace {

// Builds the tutorial's bubble as a tree of widgets and keeps it in step with what its callers
// set. Create makes all the nodes once and stores pointers to them; the setters then only change
// texts, active flags and scales, or start fades on them. Each animated part has its own tween
// handle, which is killed before a new tween starts, so two tweens never write the same value.
// LateUpdate refreshes the control names and animates the "next" marker every tick, working from
// the controls that SetAction stored.
constexpr Color BUBBLE = Color::FromRgb(0xFDF6E3);
constexpr Color BUBBLE_EDGE = Color::FromRgb(0x3D5A80);
constexpr Color INK = Color::FromRgb(0x1B1B2F);
constexpr Color GLYPH_BACK = Color::FromRgb(0x22304F, 0.92f);

// Canvas units of a screen 1080 high, centred: the board stands right of the middle.
constexpr Vec2 BUBBLE_AT{-470, 0};
// Centred on BUBBLE_AT, the body covers x from -880 to -60 and y from -150 to 150. The action rows
// take their width and centre from the same two constants, so they follow when the bubble is moved
// or resized.
constexpr Vec2 BUBBLE_SIZE{820, 300};
constexpr float BUBBLE_FONT = 40.0f;
constexpr Vec2 PORTRAIT_AT{-700, 290};
constexpr float PORTRAIT_SIZE = 300.0f;
constexpr Vec2 COUNTER_AT{-180, 290};
constexpr float COUNTER_FONT = 72.0f;
// Rows are GLYPH_SIZE.y = 60 high and 74 apart, which leaves gaps of 14. The three centres are at
// -215, -289 and -363, so the lowest row ends at -393.
constexpr float FIRST_ACTION_Y = -215.0f;
constexpr float ACTION_STEP = 74.0f;
constexpr Vec2 GLYPH_SIZE{230, 60};
constexpr float ACTION_FONT = 34.0f;
// The "next" marker breathes once a second.
constexpr float NEXT_BLINK = 1.0f;

// Pins the node to its parent's centre, so every position in Create is an offset from the middle
// of the enclosing box, not from a corner.
Engine::Node& Box(Engine::Node& parent, const char* name, Vec2 size, Vec2 at) {
    Engine::Node& node = parent.CreateChild(name);
    node.AddBehaviour<Engine::RectTransform>().Pin({0.5f, 0.5f}, size, at);
    return node;
}

Engine::UIImage& Image(Engine::Node& parent, const char* name, Vec2 size, Vec2 at, Color color) {
    auto& image = Box(parent, name, size, at).AddBehaviour<Engine::UIImage>(color);
    // Pictures and texts are taken out of pointer picking so that taps over the bubble are not
    // caught by it.
    image.pointerTarget = false;
    return image;
}

Engine::UIText& Text(Engine::Node& parent, const char* name, Vec2 size, Vec2 at, float font,
                     Color color, Engine::TextAlignment alignment) {
    auto& text = Box(parent, name, size, at).AddBehaviour<Engine::UIText>("", font);
    text.color = color;
    text.alignment = alignment;
    text.pointerTarget = false;
    return text;
}

// Takes the present alpha through a getter, so a fade that replaces a killed one carries on from
// where that one stopped. The lambdas outlive this call and hold the group's address, so the group
// must live as long as the tween.
Engine::Tween FadeGroup(Engine::CanvasGroup& group, float alpha, float duration) {
    Engine::CanvasGroup* g = &group;
    return Engine::NodeTweens::Float(
        group.node(), [g] { return g->alpha; }, [g](float v) { g->alpha = v; }, alpha, duration);
}

}  // namespace

TutorialUI& TutorialUI::Create(Engine::Node& parent, Pictures pictures) {
    Engine::Node& root = parent.CreateChild("Landscape");
    Theme::MakeCanvas(root, SORTING_ORDER);
    auto& ui = root.AddBehaviour<TutorialUI>();
    ui.pictures_ = std::move(pictures);
    // Two nested groups: this one on the root belongs to SetVisibility, the one on "Faded" to
    // FadeIn. Hiding the interface during a fade therefore doesn't disturb the fade's own alpha.
    ui.visibility_ = &root.AddBehaviour<Engine::CanvasGroup>();
    ui.visibility_->blocksPointer = false;
    Engine::Node& faded = Box(root, "Faded", {1920, 1080}, {});
    ui.canvasGroup_ = &faded.AddBehaviour<Engine::CanvasGroup>();
    ui.canvasGroup_->blocksPointer = false;
    // Nothing can be seen until FadeIn is called, whatever the setters have filled in before.
    ui.canvasGroup_->alpha = 0;

    ui.pim_ =
        &Image(faded, "Portrait", {PORTRAIT_SIZE, PORTRAIT_SIZE}, PORTRAIT_AT, Color::White());
    ui.pimRestY_ = PORTRAIT_AT.y;

    // The edge is a larger box behind the body, wider by Theme::EDGE on each side. Body, text and
    // marker are its descendants, so scaling bubble_ resizes them all together.
    Engine::Node& edge =
        Image(faded, "Bubble", BUBBLE_SIZE + Vec2{2 * Theme::EDGE, 2 * Theme::EDGE}, BUBBLE_AT,
              BUBBLE_EDGE)
            .node();
    ui.bubble_ = &edge;
    Engine::Node& body = Image(edge, "Body", BUBBLE_SIZE, {}, BUBBLE).node();
    ui.bubbleText_ = &Text(body, "Text", BUBBLE_SIZE - Vec2{80, 70}, {0, 0}, BUBBLE_FONT, INK,
                           Engine::TextAlignment::Left);
    ui.bubbleText_->wrap = true;
    ui.bubbleText_->shrinkToFit = true;
    ui.bubbleLabel_ = &ui.bubbleText_->node().AddBehaviour<UILocalizedText>(*ui.bubbleText_);
    ui.next_ = &Text(body, "Next", {70, 60}, {BUBBLE_SIZE.x / 2 - 45, -BUBBLE_SIZE.y / 2 + 35},
                     BUBBLE_FONT, BUBBLE_EDGE, Engine::TextAlignment::Center)
                    .node();
    ui.next_->GetBehaviour<Engine::UIText>()->text = "\xE2\x96\xB6";
    ui.next_->SetActive(false);

    Engine::Node& counter = Box(faded, "Progression", {420, 120}, COUNTER_AT);
    ui.progression_ = &counter.AddBehaviour<Engine::CanvasGroup>();
    ui.progression_->alpha = 0;
    ui.progressionImage_ = &Image(counter, "Icon", {84, 84}, {-150, 0}, Color::White());
    // The right-aligned figure's box ends at x = -30 + 70 = 40 and the left-aligned objective's
    // box starts at 125 - 85 = 40, so "2" and "/4" meet there and read as one whatever their
    // lengths.
    ui.progressText_ = &Text(counter, "Current", {140, 110}, {-30, 0}, COUNTER_FONT, Theme::ACCENT,
                             Engine::TextAlignment::Right);
    ui.objectiveText_ = &Text(counter, "Objective", {170, 110}, {125, 0}, COUNTER_FONT, Theme::TEXT,
                              Engine::TextAlignment::Left);

    for (int i = 0; i < ACTION_SLOTS; ++i) {
        const float y = FIRST_ACTION_Y - ACTION_STEP * static_cast<float>(i);
        Engine::Node& row = Box(faded, "Action", {BUBBLE_SIZE.x, GLYPH_SIZE.y}, {BUBBLE_AT.x, y});
        Engine::Node& glyph =
            Image(row, "Glyph", GLYPH_SIZE, {-BUBBLE_SIZE.x / 2 + GLYPH_SIZE.x / 2, 0}, GLYPH_BACK)
                .node();
        ui.glyphs_[Slot(i)] = &glyph;
        ui.buttons_[Slot(i)] = &Text(glyph, "Name", GLYPH_SIZE - Vec2{16, 8}, {}, ACTION_FONT,
                                     Theme::ACCENT, Engine::TextAlignment::Center);
        ui.buttons_[Slot(i)]->shrinkToFit = true;
        // 820 - 230 - 30 = 560: the glyph box fills the row's left end, the text its right end,
        // and 30 units stay free between them.
        const float textWidth = BUBBLE_SIZE.x - GLYPH_SIZE.x - 30;
        ui.buttonsTexts_[Slot(i)] =
            &Text(row, "Text", {textWidth, GLYPH_SIZE.y}, {BUBBLE_SIZE.x / 2 - textWidth / 2, 0},
                  ACTION_FONT, Theme::TEXT, Engine::TextAlignment::Left);
        ui.buttonsTexts_[Slot(i)]->shrinkToFit = true;
        ui.buttonsLabels_[Slot(i)] =
            &ui.buttonsTexts_[Slot(i)]->node().AddBehaviour<UILocalizedText>(
                *ui.buttonsTexts_[Slot(i)]);
        ui.rows_[Slot(i)] = &row;
        row.SetActive(false);
    }
    ui.HidePortrait();
    // The bubble starts at no size, so the first SetText with a key makes it grow from nothing.
    ui.bubble_->scale = {0, 0};
    return ui;
}

void TutorialUI::SetVisibility(float alpha) {
    visibility_->alpha = alpha;
}

float TutorialUI::Visibility() const {
    return visibility_->alpha;
}

void TutorialUI::FadeIn() {
    fade_.Kill();
    fade_ = FadeGroup(*canvasGroup_, 1, SHOW_FADE).SetEase(Ease::OutCubic);
}

// An empty key clears the words at once and shrinks the bubble to nothing; any other key sets the
// words and brings the scale to 1. When the bubble is already open, only the words change.
void TutorialUI::SetText(const std::string& textKey) {
    bubbleTween_.Kill();
    if (textKey.empty()) {
        bubbleLabel_->SetPlain("");
        bubbleTween_ = Engine::NodeTweens::Scale(*bubble_, {0, 0}, BUBBLE_RESIZE);
        return;
    }
    bubbleLabel_->Set(textKey);
    bubbleTween_ = Engine::NodeTweens::Scale(*bubble_, {1, 1}, BUBBLE_RESIZE);
}

// An empty objective hides the counter: "/" goes at once and the current figure fades out with the
// group. Otherwise "2" and "4" show as "2/4".
void TutorialUI::SetProgress(const std::string& current, const std::string& objective) {
    progressText_->text = current;
    progressTween_.Kill();
    if (objective.empty()) {
        objectiveText_->text.clear();
        progressTween_ = FadeGroup(*progression_, 0, PROGRESS_FADE_OUT);
        return;
    }
    objectiveText_->text = "/" + objective;
    progressTween_ = FadeGroup(*progression_, 1, PROGRESS_FADE_IN).SetEase(Ease::OutCubic);
}

// Slots outside 0 to 2 are ignored. A row may have a text without a control, in which case only
// its glyph box is hidden; the whole row goes when both are absent.
void TutorialUI::SetAction(int slot, const std::string& textKey, TutorialControl control) {
    if (slot < 0 || slot >= ACTION_SLOTS) {
        return;
    }
    controls_[Slot(slot)] = control;
    actionKeys_[Slot(slot)] = textKey;
    glyphs_[Slot(slot)]->SetActive(control != TutorialControl::None);
    buttons_[Slot(slot)]->text = Glyph(control);
    if (textKey.empty()) {
        buttonsLabels_[Slot(slot)]->SetPlain("");
    } else {
        buttonsLabels_[Slot(slot)]->Set(textKey);
    }
    rows_[Slot(slot)]->SetActive(control != TutorialControl::None || !textKey.empty());
}

void TutorialUI::ShowNext(bool shown) {
    next_->SetActive(shown);
    // Restarting the phase makes the marker appear at full opacity rather than somewhere in its
    // cycle.
    nextBlink_ = 0;
}

void TutorialUI::ShowPortrait(const Character* presenter, PortraitFrame frame, bool flip) {
    if (presenter == nullptr || !pictures_.portrait) {
        HidePortrait();
        return;
    }
    pim_->sprite = pictures_.portrait(*presenter, frame);
    pim_->node().scale = {flip ? -1.0f : 1.0f, 1.0f};
    pim_->node().SetActive(true);
    Engine::RectTransform* rect = pim_->node().GetBehaviour<Engine::RectTransform>();
    punch_.Kill();
    // Back to the rest height before the new jump: a punch cut short leaves the portrait
    // displaced, and the next one would start from there, shifting it a little more each time.
    rect->anchoredPosition.y = pimRestY_;
    punch_ = Engine::Tween::Punch<float>([rect] { return rect->anchoredPosition.y; },
                                         [rect](float y) { rect->anchoredPosition.y = y; },
                                         PORTRAIT_PUNCH, PORTRAIT_PUNCH_DURATION)
                 .SetLink(pim_->node().Watch());
}

void TutorialUI::HidePortrait() {
    punch_.Kill();
    pim_->node().SetActive(false);
}

void TutorialUI::ShowProgressionIcon(const BlockDefinition* kind) {
    Engine::Node& icon = progressionImage_->node();
    icon.SetActive(kind != nullptr);
    if (kind == nullptr) {
        return;
    }
    // White leaves the sprite's own colours untinted. It has to be set again on each call, since
    // an earlier kind without a picture may have left its colour here.
    progressionImage_->sprite = pictures_.block ? pictures_.block(*kind) : Engine::Sprite{};
    // Without a picture the kind's colour stands for it.
    progressionImage_->color = progressionImage_->sprite.IsValid() ? Color::White() : kind->color;
}

// Gestures are named only if a pointer was seen and the player's input is TactileMouse. Otherwise
// the names come from the bindings of the player's own pad, or the menus' when there is no player
// or no pad, as they read on the active device.
std::string TutorialUI::Glyph(TutorialControl control) const {
    if (pointerSeen_ && player_ != nullptr && player_->input == InputType::TactileMouse) {
        switch (control) {
            case TutorialControl::None:
                return {};
            case TutorialControl::Move:
            case TutorialControl::Swap:
                return TextLookup::GetOr("Tuto_Glyph_Drag", "Drag");
            case TutorialControl::SpeedUp:
                return TextLookup::GetOr("Hud_Rise", "RISE");
            case TutorialControl::Power:
                return TextLookup::GetOr("Tuto_Glyph_Gauge", "Gauge");
            case TutorialControl::Tap:
                return TextLookup::GetOr("Tuto_Glyph_Tap", "Tap");
        }
        return {};
    }
    const Engine::DeviceInfo& device = UIControls::ActiveDevice();
    const PlayerActions* own = player_ != nullptr ? player_->Pad() : nullptr;
    const PlayerActions& actions = own != nullptr ? *own : UIControls::MenuActions();
    switch (control) {
        case TutorialControl::None:
            return {};
        case TutorialControl::Move:
            return device.device.IsPad() ? "\xE2\x97\x80 \xE2\x96\xB2 \xE2\x96\xBC \xE2\x96\xB6"
                                         : "\xE2\x86\x90 \xE2\x86\x91 \xE2\x86\x93 \xE2\x86\x92";
        case TutorialControl::Swap:
            return ButtonDisplay::BindingName(actions.Action, device);
        case TutorialControl::SpeedUp:
            return ButtonDisplay::BindingName(actions.Speed, device);
        case TutorialControl::Power:
            return ButtonDisplay::BindingName(actions.Power, device);
        case TutorialControl::Tap:
            // On a pad a tap is the Action button, the same name as Swap gives; on other devices
            // it is the localized word for the space key, not a binding.
            return device.device.IsPad() ? ButtonDisplay::BindingName(actions.Action, device)
                                         : TextLookup::GetOr("Input_Space", "Space");
    }
    return {};
}

void TutorialUI::LateUpdate() {
    const Engine::InputState& devices = PlayerScript::Devices();
    // Once set, this stays set: later use of keys or a pad doesn't clear it. Only touches and the
    // left button count, not mere mouse movement.
    pointerSeen_ = pointerSeen_ || !devices.touches.empty() ||
                   devices.mouse.buttons.WasPressed(Engine::MouseButton::Left);
    // The device in use, the bindings and the language may change at any tick.
    for (int i = 0; i < ACTION_SLOTS; ++i) {
        if (controls_[Slot(i)] != TutorialControl::None) {
            std::string glyph = Glyph(controls_[Slot(i)]);
            // The text is written only when the name differs, so an unchanged glyph leaves the
            // widget untouched.
            if (glyph != buttons_[Slot(i)]->text) {
                buttons_[Slot(i)]->text = std::move(glyph);
            }
        }
    }
    if (next_->IsActiveSelf()) {
        // Unscaled time keeps the marker breathing when the game's time is slowed or stopped.
        nextBlink_ += Engine::Time::Current().unscaledDeltaTime;
        const float t = std::fmod(nextBlink_, NEXT_BLINK) / NEXT_BLINK;
        // Opacity runs from 1 at the start of the second down to 0.35 at its middle and back to 1:
        // at a quarter, 0.35 + 0.65 * 0.5 = 0.675. It never reaches 0, so the marker stays visible
        // throughout.
        next_->GetBehaviour<Engine::UIText>()->color.a = 0.35f + 0.65f * std::abs(1 - 2 * t);
    }
}

}  // namespace Kel
