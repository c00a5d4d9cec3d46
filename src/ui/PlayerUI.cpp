// Building one player's display and keeping its gauges, strip and button in step with the board.
#include "ui/PlayerUI.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "audio/SoundBank.h"
#include "engine/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "i18n/UILocalizedText.h"
#include "match/GridScript.h"
#include "orchestration/MatchHud.h"
#include "players/TextLookup.h"
#include "ui/HudText.h"
#include "ui/PowerIcons.h"

namespace Kel {

namespace {
// Every box fits a column beside the board or a row of the strip above it (HudLayout).
constexpr Vec2 PANEL_SIZE{HudLayout::COLUMN_WIDTH, HudLayout::STRIP_ROW_HEIGHT};
constexpr Vec2 NAME_SIZE{HudLayout::COLUMN_WIDTH, 48.0f};
constexpr Vec2 OBJECTIVE_SIZE{HudLayout::COLUMN_WIDTH, 76.0f};
// A gauge is lower than the panels: inside the inset of 8 on each side, its fill is 44 high.
constexpr Vec2 GAUGE_SIZE{HudLayout::COLUMN_WIDTH, 60.0f};
// The icon of the power carried sits at the gauge's left end; the fill starts after it.
constexpr float GAUGE_INSET = 8.0f;
constexpr float POWER_ICON_SIZE = 56.0f;
constexpr float POWER_ICON_LEFT = 4.0f;
constexpr Vec2 SPEED_BUTTON_SIZE{200.0f, HudLayout::STRIP_ROW_HEIGHT};
constexpr float LABEL_FONT = 24.0f;
constexpr float NAME_FONT = 26.0f;
constexpr float VALUE_FONT = 44.0f;
constexpr float MULTIPLIER_FONT = 28.0f;
// Inside a panel: the label's and the value's distances from the bottom and the top.
constexpr float LABEL_BOTTOM = 62.0f;
// An objective's instruction over its progress, in a taller box.
constexpr float OBJECTIVE_LABEL_BOTTOM = 40.0f;
// In a box 76 high, the instruction takes the rows from 6 to 36 below the top and the progress
// those from 36 to 72, so they meet without overlapping.
constexpr float OBJECTIVE_VALUE_TOP = 36.0f;
constexpr float OBJECTIVE_VALUE_FONT = 34.0f;
constexpr Color MET_COLOR = Color::FromRgb(0x7BE08A);
constexpr float LABEL_TOP = 6.0f;
constexpr float VALUE_BOTTOM = 4.0f;
constexpr float VALUE_TOP = 36.0f;
// A piece is drawn as wide as its garbage: three cells make 66 units.
constexpr float PIECE_UNITS_PER_CELL = 22.0f;
constexpr float PIECE_HEIGHT = 34.0f;
constexpr float PIECE_GAP = 6.0f;
constexpr float CLOCK_PUNCH_DURATION = 0.5f;

constexpr Color PANEL_COLOR = Color::FromRgb(0x10141F, 0.78f);
constexpr Color GAUGE_BACK_COLOR = Color::FromRgb(0x1B2233, 0.9f);
constexpr Color GAUGE_FILL_COLOR = Color::FromRgb(0xF2B632);
constexpr Color GAUGE_READY_COLOR = Color::FromRgb(0xFFE07A, 0.85f);
constexpr Color GARBAGE_COLOR = Color::FromRgb(0x8A8F99);
constexpr Color CHAIN_GARBAGE_COLOR = Color::FromRgb(0xE0569B);
constexpr Color LABEL_COLOR = Color::FromRgb(0x9FB0D0);
constexpr Color BUTTON_COLOR = Color::FromRgb(0x2B3A5C, 0.9f);
constexpr Color BUTTON_LIT_COLOR = Color::FromRgb(0x4F7BD9, 0.95f);
constexpr Color GLYPH_COLOR = Color::FromRgb(0xFFFFFF);

// A box of the display, placed later from its top-left corner; or a part inside one.
Engine::Node& Box(Engine::Node& parent, const std::string& name, Vec2 size) {
    Engine::Node& node = parent.CreateChild(name);
    auto& layout = node.AddBehaviour<Engine::RectTransform>();
    // Pivot and anchor are both the top-left corner, so anchoredPosition is the distance between
    // the parent's corner and the box's. Its y grows upwards, which is why Arrange negates the
    // layout's.
    layout.pivot = {0, 1};
    layout.Pin({0, 1}, size);
    return node;
}

// One point serves as both anchor and pivot, so the part keeps to that spot of its parent: {0,
// 0.5} holds the power icon at the middle of the left edge.
Engine::Node& Element(Engine::Node& parent, const std::string& name, Vec2 anchor, Vec2 size,
                      Vec2 position) {
    Engine::Node& node = parent.CreateChild(name);
    auto& layout = node.AddBehaviour<Engine::RectTransform>();
    layout.pivot = anchor;
    layout.Pin(anchor, size, position);
    return node;
}

// Stretches over the parent with 16 units free on each side; `bottom` and `top` are distances from
// those edges, not coordinates, and bottom comes first.
Engine::UIText& Text(Engine::Node& parent, const std::string& name, std::string text, float size,
                     Engine::TextAlignment alignment, float bottom, float top, Color color) {
    Engine::Node& node = parent.CreateChild(name);
    node.AddBehaviour<Engine::RectTransform>().Stretch(16, bottom, 16, top);
    auto& shown = node.AddBehaviour<Engine::UIText>(std::move(text), size);
    // A long word of another language, or a big score, shrinks to stay inside its panel.
    shown.shrinkToFit = true;
    shown.alignment = alignment;
    shown.color = color;
    shown.pointerTarget = false;
    return shown;
}

Engine::UIImage& Image(Engine::Node& node, Color color) {
    auto& image = node.AddBehaviour<Engine::UIImage>(color);
    // Backgrounds and fills leave the pointer to others; the speed button makes its own image
    // because it has to be pressed.
    image.pointerTarget = false;
    return image;
}

// A dark panel with a small label on top and a large value below; returns the value.
Engine::UIText& Panel(Engine::Node& hud, Engine::Node*& panel, const std::string& name,
                      const std::string& labelKey) {
    panel = &Box(hud, name, PANEL_SIZE);
    Image(*panel, PANEL_COLOR);
    UILocalizedText::Attach(Text(*panel, "Label", "", LABEL_FONT, Engine::TextAlignment::Left,
                                 LABEL_BOTTOM, LABEL_TOP, LABEL_COLOR),
                            labelKey);
    panel->SetActive(false);
    return Text(*panel, "Value", "", VALUE_FONT, Engine::TextAlignment::Right, VALUE_BOTTOM,
                VALUE_TOP, Color::White());
}

}  // namespace

// Creates every box once. It has to run before Bind and the setters, which use the pointers kept
// here without checking them. All boxes start hidden; Bind, ShowInformation and SetObjective then
// choose which ones the match needs.
void PlayerUI::Build(float topClearance) {
    topClearance_ = topClearance;
    Engine::Node& root = node();
    canvas_ = &root.AddBehaviour<Engine::Canvas>();
    canvas_->renderMode = Engine::Canvas::RenderMode::ScreenSpaceCamera;
    // One size of text on a screen whatever the zone: Arrange sets the scale from its height.
    canvas_->scaleMode = Engine::Canvas::ScaleMode::ConstantPixelSize;

    hud_ = &root.CreateChild("HUD");
    hud_->AddBehaviour<Engine::RectTransform>().Stretch();
    // The whole display fades through this one group, and turns with this node in SetAngle.
    group_ = &hud_->AddBehaviour<Engine::CanvasGroup>();

    nameTag_ = &Box(*hud_, "Name", NAME_SIZE);
    Image(*nameTag_, PANEL_COLOR);
    nameText_ =
        &Text(*nameTag_, "Label", "", NAME_FONT, Engine::TextAlignment::Left, 4, 4, Color::White());
    nameTag_->SetActive(false);

    // Panel stores the box in the pointer passed by reference and returns its value text, so one
    // call fills both members.
    scoreText_ = &Panel(*hud_, scorePanel_, "Score", "Hud_Score");
    movesText_ = &Panel(*hud_, movesPanel_, "Moves", "Hud_Moves");
    timeText_ = &Panel(*hud_, timePanel_, "Time", "Hud_Time");
    levelText_ = &Panel(*hud_, levelPanel_, "Level", "Hud_Level");
    time2Text_ = &Panel(*hud_, time2Panel_, "Time 2", "Hud_Time");
    difficultyText_ = &Panel(*hud_, difficultyPanel_, "Difficulty", "Hud_Difficulty");
    // The value here is a fixed localized word, so its text is not kept for a setter.
    UILocalizedText::Attach(Panel(*hud_, clearPanel_, "Clear", "Hud_Goal"), "Hud_Clear", true);
    // Each clock has its own panel, text and last whole second, so the two timers count and warn
    // independently.
    clock_ = {timePanel_, timeText_};
    clock2_ = {time2Panel_, time2Text_};

    // Slots are named and addressed from 1, while the array starts at 0.
    for (int i = 0; i < OBJECTIVE_SLOTS; ++i) {
        Engine::Node& slot = Box(*hud_, "Objective " + std::to_string(i + 1), OBJECTIVE_SIZE);
        Image(slot, PANEL_COLOR);
        ObjectiveSlot& shown = objectives_[static_cast<std::size_t>(i)];
        shown.box = &slot;
        shown.label = &Text(slot, "Label", "", LABEL_FONT, Engine::TextAlignment::Left,
                            OBJECTIVE_LABEL_BOTTOM, LABEL_TOP, LABEL_COLOR);
        shown.value = &Text(slot, "Value", "", OBJECTIVE_VALUE_FONT, Engine::TextAlignment::Right,
                            VALUE_BOTTOM, OBJECTIVE_VALUE_TOP, Color::White());
        slot.SetActive(false);
    }

    garbageStrip_ = &Box(*hud_, "Garbage", PANEL_SIZE);
    Image(*garbageStrip_, PANEL_COLOR);
    UILocalizedText::Attach(Text(*garbageStrip_, "Label", "", LABEL_FONT,
                                 Engine::TextAlignment::Left, LABEL_BOTTOM, LABEL_TOP, LABEL_COLOR),
                            "Hud_Incoming");
    // The pieces are made once and stay hidden; UpdateGarbageStrip sizes, colours and places as
    // many as it needs.
    for (int i = 0; i < GARBAGE_SLOTS; ++i) {
        Engine::Node& piece = Element(*garbageStrip_, "Piece " + std::to_string(i), {0, 0},
                                      {PIECE_UNITS_PER_CELL, PIECE_HEIGHT}, {16, 12});
        Image(piece, GARBAGE_COLOR);
        piece.SetActive(false);
        garbagePieces_[static_cast<std::size_t>(i)] = &piece;
    }
    garbageStrip_->SetActive(false);

    powerBar_ = &Box(*hud_, "Power", GAUGE_SIZE);
    Image(*powerBar_, GAUGE_BACK_COLOR);
    Engine::Node& fill = powerBar_->CreateChild("Fill");
    fill.AddBehaviour<Engine::RectTransform>().Stretch(GAUGE_INSET, GAUGE_INSET, GAUGE_INSET,
                                                       GAUGE_INSET);
    powerFill_ = &Image(fill, GAUGE_FILL_COLOR);
    // The charge drives fillAmount from 0 to 1, so the gauge fills without its node being resized.
    powerFill_->fillMethod = Engine::UIImage::FillMethod::Horizontal;
    powerFill_->fillAmount = 0;
    powerReady_ = &powerBar_->CreateChild("Ready");
    powerReady_->AddBehaviour<Engine::RectTransform>().Stretch();
    Image(*powerReady_, GAUGE_READY_COLOR);
    UILocalizedText::Attach(Text(*powerReady_, "Label", "", LABEL_FONT,
                                 Engine::TextAlignment::Center, 0, 0, Color::FromRgb(0x2B1A00)),
                            "Hud_Ready", true);
    powerReady_->SetActive(false);
    powerBar_->SetActive(false);

    speedButtonNode_ = &Box(*hud_, "Speed up", SPEED_BUTTON_SIZE);
    // Made directly and not through Image, which turns pointerTarget off: the player holds this
    // button with the pointer.
    speedImage_ = &speedButtonNode_->AddBehaviour<Engine::UIImage>(BUTTON_COLOR);
    speedButton_ = &speedButtonNode_->AddBehaviour<Engine::Button>();
    speedButton_->pointerOnly = true;
    UILocalizedText::Attach(Text(*speedButtonNode_, "Label", "", LABEL_FONT,
                                 Engine::TextAlignment::Left, LABEL_BOTTOM, LABEL_TOP, LABEL_COLOR),
                            "Hud_Rise");
    multiplierText_ = &Text(*speedButtonNode_, "Multiplier", "", MULTIPLIER_FONT,
                            Engine::TextAlignment::Right, VALUE_BOTTOM, VALUE_TOP, Color::White());
    // Bottom left, where the multiplier shows during a combo: the label's row is too short for a
    // key's name.
    speedGlyph_ = &Text(*speedButtonNode_, "Glyph", "", LABEL_FONT, Engine::TextAlignment::Left,
                        VALUE_BOTTOM, VALUE_TOP, GLYPH_COLOR);
    speedButtonNode_->SetActive(false);
    powerGlyph_ =
        &Text(*powerBar_, "Glyph", "", LABEL_FONT, Engine::TextAlignment::Right, 0, 0, GLYPH_COLOR);
    // Over the ready glow, which pulses under it.
    Engine::Node& icon = Element(*powerBar_, "Icon", {0, 0.5f}, {POWER_ICON_SIZE, POWER_ICON_SIZE},
                                 {POWER_ICON_LEFT, 0});
    powerIcon_ = &Image(icon, Color::White());
    icon.SetActive(false);
    // The sizes wanted are noted before the first Arrange, which overwrites sizeDelta. Reading
    // them back later would start from sizes already adjusted for another screen.
    for (const Engine::Node* box : Boxes()) {
        boxSizes_.push_back(box->GetBehaviour<Engine::RectTransform>()->sizeDelta);
    }
}

// Gives the display its board, camera and zone. It needs Build first, and until it has run Arrange
// and Update do nothing.
void PlayerUI::Bind(GridScript& board, const Engine::Camera* camera, const PlayerZone& zone) {
    board_ = &board;
    zone_ = zone;
    isComputer_ = board.player.type == GridOwnerInfo::Type::AI;
    canvas_->SetCamera(camera);
    SetAngle(zone.angle);
    nameText_->text = "<b>" + board.player.label + "</b>";
    Want(*nameTag_, !board.player.label.empty());
    // A board without settings counts as scrolling. The computer gets no button in any case, as
    // nobody would press it.
    const bool scrolls = !board.settings || !board.settings->noScrolling;
    Want(*speedButtonNode_, scrolls && !isComputer_);
    Want(*powerBar_, board.enablePower);
    ShowPowerIcon(board.player.power);
    // Once, after all the Want calls: they change what is wanted but place nothing.
    Arrange();
}

std::vector<Engine::Node*> PlayerUI::Boxes() const {
    // In the order they keep their place when room runs out: the last ones go first.
    std::vector<Engine::Node*> boxes{nameTag_,      scorePanel_, movesPanel_, timePanel_,
                                     garbageStrip_, levelPanel_, time2Panel_, difficultyPanel_,
                                     clearPanel_,   powerBar_};
    // A box's index in this list is also its index in boxSizes_, so a box added here has to be
    // added before Build takes the sizes, and the order must be the same at each call.
    for (const ObjectiveSlot& slot : objectives_) {
        boxes.push_back(slot.box);
    }
    boxes.push_back(speedButtonNode_);
    return boxes;
}

// Turns a zone given in fractions of the screen into pixels. The right half of 1920 x 1080 becomes
// 960 x 1080 with its centre at 0.75, so its outer side is Right. A zone over the full width has
// its centre at exactly 0.5 and also gets Right.
HudLayout::Zone PlayerUI::LayoutZone(const PlayerZone& zone, Engine::PixelSize screen,
                                     Vec2 boardCells, float topClearance) {
    HudLayout::Zone z;
    z.pixels = {zone.rect.width * static_cast<float>(screen.width),
                zone.rect.height * static_cast<float>(screen.height)};
    z.screenHeight = static_cast<float>(screen.height);
    z.boardCells = boardCells;
    z.topClearance = topClearance;
    z.outer =
        zone.rect.x + zone.rect.width / 2 < 0.5f ? HudLayout::Side::Left : HudLayout::Side::Right;
    return z;
}

// Lays out the boxes that are wanted and hides those that find no place, remembering them in
// dropped_ so that a later call can try them again. Call it after any change to what is shown;
// Update calls it when the screen's size changes.
void PlayerUI::Arrange() {
    if (board_ == nullptr) {
        return;
    }
    arrangedFor_ = Engine::Screen::Size();
    const GridSettings* s = board_->settings ? &*board_->settings : nullptr;
    // The preview lines count in the board's height: 12 rows and 1 preview line make 13 cells.
    // Without settings a board of 6 by 12 is assumed.
    const Vec2 cells = s != nullptr ? Vec2{static_cast<float>(s->width),
                                           static_cast<float>(s->height + s->previewLines)}
                                    : Vec2{6, 12};
    // What the mode shows, with what an earlier arrangement had to leave out.
    std::vector<Engine::Node*> wanted;
    std::vector<HudLayout::Box> boxes;
    const std::vector<Engine::Node*> all = Boxes();
    for (std::size_t i = 0; i < all.size(); ++i) {
        Engine::Node* box = all[i];
        // A dropped box is inactive but still wanted. Testing only the active state would lose it
        // for good, even after the window grows.
        if (box->IsActiveSelf() || std::ranges::find(dropped_, box) != dropped_.end()) {
            wanted.push_back(box);
            // The things the player fills, receives or presses go to the right side, the figures
            // and objectives to the left.
            const bool right = box == garbageStrip_ || box == powerBar_ || box == speedButtonNode_;
            boxes.push_back({boxSizes_[i], right ? HudLayout::Side::Right : HudLayout::Side::Left});
        }
    }
    const HudLayout::Result arranged =
        HudLayout::Arrange(LayoutZone(zone_, arrangedFor_, cells, topClearance_), boxes);
    canvas_->scaleFactor = arranged.scale;
    // Cleared only now because the loop above still needed the earlier drops; the list is rebuilt
    // from this arrangement alone.
    dropped_.clear();
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        // Positions and sizes come back in the order of the boxes passed in, so they are read with
        // the index in `wanted`, not the one in Boxes.
        const std::optional<Vec2>& at = arranged.positions[i];
        wanted[i]->SetActive(at.has_value());
        if (at) {
            auto& layout = *wanted[i]->GetBehaviour<Engine::RectTransform>();
            layout.anchoredPosition = {at->x, -at->y};
            layout.sizeDelta = arranged.sizes[i];
        } else {
            dropped_.push_back(wanted[i]);
        }
    }
}

// At most one primary and one secondary panel is on at a time; a value that matches none of them
// hides the whole group. Everything is set again at each call, so nothing stays from an earlier
// mode.
void PlayerUI::ShowInformation(PrimaryInformationType primary, SecondaryInformationType secondary,
                               int objectiveWidgets, bool garbage) {
    Want(*scorePanel_, primary == PrimaryInformationType::Score);
    Want(*movesPanel_, primary == PrimaryInformationType::Moves);
    Want(*timePanel_, primary == PrimaryInformationType::Time);
    Want(*levelPanel_, secondary == SecondaryInformationType::Level);
    Want(*clearPanel_, secondary == SecondaryInformationType::Clear);
    Want(*time2Panel_, secondary == SecondaryInformationType::Time);
    Want(*difficultyPanel_, secondary == SecondaryInformationType::Difficulty);
    for (int i = 0; i < OBJECTIVE_SLOTS; ++i) {
        // A count of 2 shows slots 1 and 2 and hides the rest.
        Want(*objectives_[static_cast<std::size_t>(i)].box, objectiveWidgets > i);
    }
    Want(*garbageStrip_, garbage);
    Arrange();
}

void PlayerUI::ShowSpeedUpButton(bool shown) {
    Want(*speedButtonNode_, shown);
    Arrange();
}

void PlayerUI::ShowPowerBar(bool shown) {
    Want(*powerBar_, shown);
    Arrange();
}

// Switches a box on or off by choice, as opposed to by lack of room. Taking it out of dropped_
// matters when it is switched off: Arrange would otherwise bring it back. The caller has to call
// Arrange afterwards, since a box switched on keeps its old position until then.
void PlayerUI::Want(Engine::Node& box, bool wanted) {
    box.SetActive(wanted);
    std::erase(dropped_, &box);
}

// Slots count from 1: slot 1 is the array's first element, while 0 or a number past the last gives
// null, which the callers ignore.
PlayerUI::ObjectiveSlot* PlayerUI::Slot(int slot) {
    return slot >= 1 && slot <= OBJECTIVE_SLOTS ? &objectives_[static_cast<std::size_t>(slot - 1)]
                                                : nullptr;
}

void PlayerUI::SetObjective(int slot, const Objective& target, int startLines) {
    ObjectiveSlot* shown = Slot(slot);
    if (shown == nullptr) {
        return;
    }
    shown->target = target;
    // Forgetting the last figure and the completion lets a slot be used for a new target: its
    // first update has nothing to compare with and plays no progress sound.
    shown->shownFigure.reset();
    shown->completed = false;
    shown->label->text = target.Instructions(startLines);
    shown->value->text.clear();
    // Only a box that is not on screen needs a new layout; changing the text of a visible one does
    // not move the others.
    if (!shown->box->IsActiveSelf()) {
        Want(*shown->box, true);
        Arrange();
    }
}

// Refreshes a slot's figure from the player's current stats and plays a sound when it gets closer
// or is met. It does nothing until SetObjective has given the slot a target and Bind a board.
void PlayerUI::UpdateObjective(int slot, const ObjectiveStats& current) {
    ObjectiveSlot* shown = Slot(slot);
    // A target met once stays met on screen.
    if (shown == nullptr || !shown->target || shown->completed || board_ == nullptr) {
        return;
    }
    const std::vector<TargetProgress> progress = shown->target->Progress(*board_, current);
    if (progress.empty()) {
        return;
    }
    // One slot shows one figure, so only the target's first progress entry counts.
    const TargetProgress& p = progress.front();
    // What is still missing; a multiplier and a speed level show the one to reach, a depth the
    // lines left to dig.
    double figure = std::max(0.0, p.goal - p.value);
    std::string prefix;
    std::string suffix;
    switch (p.type) {
        case ObjectiveStatType::Score:
            suffix = " PTS";
            break;
        case ObjectiveStatType::Time:
            // Rounded up, so 12.3 seconds left read 13 and 0 appears only when no time is left.
            figure = std::ceil(figure);
            suffix = "'";
            break;
        case ObjectiveStatType::HighestMultiplier:
            figure = p.goal;
            prefix = "x";
            break;
        case ObjectiveStatType::Level:
            figure = p.goal;
            break;
        case ObjectiveStatType::Height:
            figure = p.value;
            break;
        default:
            break;
    }
    shown->value->text =
        "<b>" + prefix + HudText::Grouped(static_cast<std::int64_t>(figure)) + "</b>" + suffix;
    shown->value->color = p.met ? MET_COLOR : Color::White();
    // Points, combos, chains and lines come closer with the player's moves; time on its own.
    const bool advanced =
        shown->shownFigure && figure < *shown->shownFigure && p.type != ObjectiveStatType::Time;
    // The last step plays the completion sound alone, and only once: later updates return early
    // for a completed slot.
    if (p.met) {
        shown->completed = true;
        SoundBank::Play("objective_completed");
    } else if (advanced) {
        SoundBank::Play("objective_progress");
    }
    shown->shownFigure = figure;
}

// The slot's instruction and figure as one string, such as "label | value"; empty for a slot out
// of range or one without a target.
std::string PlayerUI::ObjectiveText(int slot) const {
    if (slot < 1 || slot > OBJECTIVE_SLOTS) {
        return {};
    }
    const ObjectiveSlot& shown = objectives_[static_cast<std::size_t>(slot - 1)];
    return shown.target ? shown.label->text + " | " + shown.value->text : std::string();
}

void PlayerUI::SetScore(std::int64_t score) {
    scoreText_->text = "<b>" + HudText::Grouped(score) + "</b>";
}

void PlayerUI::SetMoves(int moves) {
    movesText_->text = "<b>" + std::to_string(moves) + "</b>";
}

void PlayerUI::SetLevel(int level) {
    // Going from 3 to 4 plays the sound; going from 0 to 1 or back from 4 to 1 does not, so a
    // first level or a new start stays silent.
    if (shownLevel_ > 0 && level > shownLevel_) {
        SoundBank::Play("level_up");
    }
    shownLevel_ = level;
    levelText_->text = "<b>" + std::to_string(level) + "</b>";
}

void PlayerUI::SetDifficulty(int difficulty) {
    difficultyText_->text = "<b>" + std::to_string(difficulty) + "</b>";
}

void PlayerUI::SetTimer(float seconds, float limit) {
    ShowClock(clock_, seconds, limit);
}

void PlayerUI::SetTimer2(float seconds, float limit) {
    ShowClock(clock2_, seconds, limit);
}

// Writes the time, colours it by how close the limit is, and during the warning makes the text
// jump once per second.
void PlayerUI::ShowClock(Clock& clock, float seconds, float limit) {
    clock.text->text = HudText::Clock(seconds);
    // A time that gives no text leaves the colour and the last second as they were.
    if (clock.text->text.empty()) {
        return;
    }
    const float warning = HudText::ClockWarning(seconds, limit);
    clock.text->color = HudText::ClockColor(warning);
    // The fraction is cut off, so 9.8 and 9.1 are both second 9 and the ticks between them start
    // no new punch.
    const long long whole = static_cast<long long>(seconds);
    if (whole != clock.lastWholeSecond) {
        // A negative last second means that no time has been shown yet; the first one is noted
        // without a punch.
        const bool first = clock.lastWholeSecond < 0;
        clock.lastWholeSecond = whole;
        if (!first && warning > 0 && clock.panel->IsActiveInHierarchy()) {
            Engine::Node& shown = clock.text->node();
            // Back to full size first, so that a punch still under way does not leave its
            // stretched scale as the starting point of the next.
            shown.scale = {1, 1};
            const float punch = HudText::ClockPunch(warning);
            Engine::Tween::Punch<Vec2>([&shown] { return shown.scale; },
                                       [&shown](Vec2 s) { shown.scale = s; }, {punch, punch},
                                       CLOCK_PUNCH_DURATION)
                .SetLink(shown.Watch());
        }
    }
}

void PlayerUI::SetAngle(float degrees) {
    hud_->rotation = degrees;
}

void PlayerUI::SetAlpha(float alpha, float duration) {
    // The earlier fade has to stop first, or both would write the same alpha, and it would also
    // undo a value set at once.
    alphaTween_.Kill();
    if (duration <= 0) {
        group_->alpha = alpha;
        return;
    }
    Engine::CanvasGroup* group = group_;
    alphaTween_ = Engine::Tween::To<float>([group] { return group->alpha; },
                                           [group](float a) { group->alpha = a; }, alpha, duration)
                      .SetUpdate(true)
                      .SetLink(node().Watch());
}

void PlayerUI::SetMultiplier(int multiplier) {
    // The running combo's score multiplier; nothing between combos. It takes the key's name's
    // place in the row while it shows: the row is too short for both.
    multiplierText_->text =
        multiplier > 0
            ? TextLookup::Format("Hud_Combo", {"<b>x" + std::to_string(multiplier) + "</b>"})
            : std::string();
    // The key's name comes back when the multiplier drops to 0 or below.
    speedGlyph_->node().SetActive(multiplier <= 0);
}

void PlayerUI::SetPowerCharge(float charge) {
    // Out-of-range charges are limited, 1.4 to 1 for example. Infinite values and NaN become 0;
    // NaN has to be caught first because clamp would pass it through.
    charge = std::isfinite(charge) ? std::clamp(charge, 0.0f, 1.0f) : 0.0f;
    // Compared with the last charge set, not with the fill on screen, which may still be moving
    // towards it.
    const bool wasFull = powerCharge_ >= 1;
    powerCharge_ = charge;
    powerTween_.Kill();
    Engine::UIImage* fill = powerFill_;
    powerTween_ =
        Engine::Tween::To<float>([fill] { return fill->fillAmount; },
                                 [fill](float f) { fill->fillAmount = f; }, charge,
                                 charge >= 1 ? POWER_FILL_DURATION : POWER_FILL_DURATION_BELOW_FULL)
            .SetLink(node().Watch());
    const bool full = charge >= 1;
    // The ready glow changes only when the gauge becomes full or stops being full. Setting a full
    // charge again leaves the pulse running instead of starting it over.
    if (full == wasFull) {
        return;
    }
    // The pulse loops without end, so it must be stopped before the scale is reset, or it would go
    // on changing it.
    readyTween_.Kill();
    Engine::Node& ready = *powerReady_;
    ready.scale = {1, 1};
    ready.SetActive(full);
    if (full) {
        readyTween_ = Engine::Tween::To<Vec2>(
                          [&ready] { return ready.scale; }, [&ready](Vec2 s) { ready.scale = s; },
                          {POWER_READY_SCALE, POWER_READY_SCALE}, POWER_READY_LOOP / 2)
                          .SetEase(Ease::InOutQuad)
                          .SetLoops(Engine::INFINITE_LOOPS, Engine::LoopType::Yoyo)
                          .SetLink(ready.Watch());
    }
}

// Shows the power's icon and moves the fill's left end to make room. With an icon the fill starts
// at 4 + 56 = 60; without icons, or without a valid sprite for this power, it starts at the plain
// inset of 8.
void PlayerUI::ShowPowerIcon(PowerType power) {
    PowerIcons* icons = PowerIcons::Find();
    powerIcon_->sprite = icons != nullptr ? icons->Get(power) : Engine::Sprite{};
    const bool shown = powerIcon_->sprite.IsValid();
    powerIcon_->node().SetActive(shown);
    const float left = shown ? POWER_ICON_LEFT + POWER_ICON_SIZE : GAUGE_INSET;
    powerFill_->node().GetBehaviour<Engine::RectTransform>()->Stretch(left, GAUGE_INSET,
                                                                      GAUGE_INSET, GAUGE_INSET);
}

void PlayerUI::SetSpeedActivated(bool activated) {
    speedLit_ = activated;
    speedImage_->color = activated ? BUTTON_LIT_COLOR : BUTTON_COLOR;
}

void PlayerUI::ShowButtonGlyphs(const PlayerActions* actions) {
    // The pointer is kept and read at each update, so the actions have to live as long as they are
    // shown here. Passing null removes the names.
    glyphActions_ = actions;
    powerDisplay_.reset();
    speedDisplay_.reset();
    if (actions != nullptr) {
        // Keys too: a keyboard player needs to see them as much as a pad player.
        powerDisplay_.emplace(actions->Power);
        speedDisplay_.emplace(actions->Speed);
        powerDisplay_->displayPC = speedDisplay_->displayPC = true;
        powerDisplay_->Show(actions->ActiveDevice());
        speedDisplay_->Show(actions->ActiveDevice());
    }
    // Fills the texts now, without waiting for the next Update.
    UpdateGlyphs();
}

void PlayerUI::UpdateGlyphs() {
    const auto show = [](Engine::UIText& text, const std::optional<ButtonDisplay>& display) {
        // Without a display the text is emptied and made transparent, so this also clears the
        // names after ShowButtonGlyphs gets null.
        text.text = display ? display->Label() : std::string();
        text.color.a = display ? display->Alpha() : 0.0f;
    };
    // ShowButtonGlyphs sets or clears the actions and both displays together, so a non-null
    // pointer here means that both displays exist.
    if (glyphActions_ != nullptr) {
        // Unscaled time, so a change of the game's time scale does not slow the names' display.
        const float delta = Engine::Time::Current().unscaledDeltaTime;
        powerDisplay_->Update(delta, glyphActions_->ActiveDevice());
        speedDisplay_->Update(delta, glyphActions_->ActiveDevice());
    }
    show(*powerGlyph_, powerDisplay_);
    show(*speedGlyph_, speedDisplay_);
}

// The box of a slot counted from 1, or null for a slot out of range. The display keeps the node.
Engine::Node* PlayerUI::GetWidget(int slot) const {
    if (slot < 1 || slot > OBJECTIVE_SLOTS) {
        return nullptr;
    }
    return objectives_[static_cast<std::size_t>(slot - 1)].box;
}

int PlayerUI::ShownGarbage() const {
    // Counts the pieces' own active state, so they count even while the strip around them is
    // hidden.
    return static_cast<int>(std::ranges::count_if(
        garbagePieces_, [](const Engine::Node* piece) { return piece->IsActiveSelf(); }));
}

// Brings the parts that follow the board and the input up to date at each tick; scores, clocks and
// objectives change only through their setters. Before Bind there is no board to follow and it
// returns.
void PlayerUI::Update() {
    if (board_ == nullptr) {
        return;
    }
    if (Engine::Screen::Size() != arrangedFor_) {
        Arrange();
    }
    UpdateGarbageStrip();
    UpdateSpeedButton();
    UpdateGlyphs();
    if (isComputer_ && board_->IsGameOver()) {
        speedButtonNode_->SetActive(false);
        powerBar_->SetActive(false);
        // A bar left out for lack of room would otherwise still count as wanted and come back at
        // the next Arrange.
        std::erase(dropped_, powerBar_);
    }
}

// Redraws the waiting garbage from the board's list at each tick, left to right in its order,
// reusing the pieces made in Build.
void PlayerUI::UpdateGarbageStrip() {
    // The strip's current width, which Arrange may have changed, less 16 on each side.
    const float room = garbageStrip_->GetBehaviour<Engine::RectTransform>()->sizeDelta.x - 32;
    float x = 16;
    std::size_t shown = 0;
    for (const GarbageStored& garbage : board_->Garbages()) {
        // A width below 1 is drawn as one cell. After a piece of three cells, 66 units wide, the
        // next one starts at 16 + 66 + 6 = 88.
        const float width = PIECE_UNITS_PER_CELL * static_cast<float>(std::max(1, garbage.width));
        // Stops at the first piece that does not fit, even if a narrower one follows, so the strip
        // shows the start of the queue with no gaps in it.
        if (shown == garbagePieces_.size() || x + width > 16 + room) {
            break;
        }
        Engine::Node& piece = *garbagePieces_[shown++];
        auto& layout = *piece.GetBehaviour<Engine::RectTransform>();
        layout.sizeDelta = {width, PIECE_HEIGHT};
        layout.anchoredPosition = {x, 16};
        piece.GetBehaviour<Engine::UIImage>()->color =
            garbage.isFromChain ? CHAIN_GARBAGE_COLOR : GARBAGE_COLOR;
        piece.SetActive(true);
        x += width + PIECE_GAP;
    }
    // Pieces used at an earlier tick and not needed now have to be hidden, or they would show
    // garbage that is gone.
    for (std::size_t i = shown; i < garbagePieces_.size(); ++i) {
        garbagePieces_[i]->SetActive(false);
    }
}

// The match acts on the hold when the input brings it (see ScreenButtonPresses).
void PlayerUI::UpdateSpeedButton() {
    // A button that gets hidden while pressed counts as released, so the hold cannot outlast it.
    const bool held = speedButtonNode_->IsActiveInHierarchy() &&
                      speedButton_->State() == Engine::SelectionState::Pressed;
    // Sent at each tick of the hold and once more when it ends: speedHeld_ is then still true from
    // the tick before, which lets the release through. After that nothing is sent until the next
    // press.
    if (MatchHud* hud = MatchHud::Instance(); hud != nullptr && (held || speedHeld_)) {
        // Each player has a button of their own, counted from RISE by index: index 1 holds RISE +
        // 1.
        hud->OnScreen().Hold(static_cast<std::uint8_t>(MatchButtons::RISE + board_->player.index),
                             held);
    }
    speedHeld_ = held;
}

}  // namespace Kel
