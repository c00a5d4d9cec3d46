// Building one player's display and keeping its gauges, strip and button in step with the board.
#include "ui/PlayerUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/RectTransform.h"
#include "match/GridScript.h"
#include "ui/HudText.h"

namespace Kel {

namespace {
constexpr float MARGIN = 24.0f;
constexpr Vec2 PANEL_SIZE{320.0f, 120.0f};
constexpr float PANEL_STEP = 144.0f;
constexpr Vec2 OBJECTIVE_SIZE{320.0f, 88.0f};
constexpr float OBJECTIVE_STEP = 100.0f;
constexpr Vec2 GAUGE_SIZE{320.0f, 72.0f};
constexpr Vec2 SPEED_BUTTON_SIZE{220.0f, 120.0f};
constexpr float LABEL_FONT = 28.0f;
constexpr float VALUE_FONT = 52.0f;
constexpr float PIECE_UNITS_PER_CELL = 14.0f;
constexpr float PIECE_HEIGHT = 36.0f;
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

Engine::Node& Element(Engine::Node& parent, const std::string& name, Vec2 anchor, Vec2 size,
                      Vec2 position) {
    Engine::Node& node = parent.CreateChild(name);
    auto& layout = node.AddBehaviour<Engine::RectTransform>();
    layout.pivot = anchor;
    layout.Pin(anchor, size, position);
    return node;
}

Engine::UIText& Text(Engine::Node& parent, const std::string& name, std::string text, float size,
                     Engine::TextAlignment alignment, float bottom, float top, Color color) {
    Engine::Node& node = parent.CreateChild(name);
    node.AddBehaviour<Engine::RectTransform>().Stretch(16, bottom, 16, top);
    auto& shown = node.AddBehaviour<Engine::UIText>(std::move(text), size);
    shown.alignment = alignment;
    shown.color = color;
    shown.pointerTarget = false;
    return shown;
}

Engine::UIImage& Image(Engine::Node& node, Color color) {
    auto& image = node.AddBehaviour<Engine::UIImage>(color);
    image.pointerTarget = false;
    return image;
}

// A dark panel with a small label on top and a large value below; returns the value.
Engine::UIText& Panel(Engine::Node& hud, Engine::Node*& panel, const std::string& name,
                      const std::string& label, Vec2 anchor, Vec2 position) {
    panel = &Element(hud, name, anchor, PANEL_SIZE, position);
    Image(*panel, PANEL_COLOR);
    Text(*panel, "Label", label, LABEL_FONT, Engine::TextAlignment::Left, 70, 8, LABEL_COLOR);
    panel->SetActive(false);
    return Text(*panel, "Value", "", VALUE_FONT, Engine::TextAlignment::Right, 6, 46,
                Color::White());
}

}  // namespace

void PlayerUI::Build(float topClearance) {
    // The two top columns, row by row.
    const auto LeftRow = [topClearance](float y) -> Vec2 {
        return {MARGIN, -MARGIN - topClearance - y};
    };
    const auto RightRow = [topClearance](float y) -> Vec2 {
        return {-MARGIN, -MARGIN - topClearance - y};
    };

    Engine::Node& root = node();
    canvas_ = &root.AddBehaviour<Engine::Canvas>();
    canvas_->renderMode = Engine::Canvas::RenderMode::ScreenSpaceCamera;
    // By width: side-by-side zones are narrow, and the panels must stay beside the board.
    canvas_->matchWidthOrHeight = 0.0f;

    hud_ = &root.CreateChild("HUD");
    hud_->AddBehaviour<Engine::RectTransform>().Stretch();
    group_ = &hud_->AddBehaviour<Engine::CanvasGroup>();

    const Vec2 topLeft{0, 1};
    const Vec2 topRight{1, 1};
    scoreText_ = &Panel(*hud_, scorePanel_, "Score", "SCORE", topLeft, LeftRow(0));
    movesText_ = &Panel(*hud_, movesPanel_, "Moves", "MOVES", topLeft, LeftRow(0));
    timeText_ = &Panel(*hud_, timePanel_, "Time", "TIME", topLeft, LeftRow(0));
    levelText_ = &Panel(*hud_, levelPanel_, "Level", "LEVEL", topLeft, LeftRow(PANEL_STEP));
    time2Text_ = &Panel(*hud_, time2Panel_, "Time 2", "TIME", topLeft, LeftRow(PANEL_STEP));
    difficultyText_ =
        &Panel(*hud_, difficultyPanel_, "Difficulty", "DIFFICULTY", topLeft, LeftRow(PANEL_STEP));
    Panel(*hud_, clearPanel_, "Clear", "GOAL", topLeft, LeftRow(PANEL_STEP)).text = "<b>CLEAR</b>";
    clock_ = {timePanel_, timeText_};
    clock2_ = {time2Panel_, time2Text_};

    for (int i = 0; i < OBJECTIVE_SLOTS; ++i) {
        Engine::Node& slot =
            Element(*hud_, "Objective " + std::to_string(i + 1), topLeft, OBJECTIVE_SIZE,
                    LeftRow(2 * PANEL_STEP + OBJECTIVE_STEP * static_cast<float>(i)));
        Image(slot, PANEL_COLOR);
        slot.SetActive(false);
        objectives_[static_cast<std::size_t>(i)] = &slot;
    }

    garbageStrip_ = &Element(*hud_, "Garbage", topRight, PANEL_SIZE, RightRow(0));
    Image(*garbageStrip_, PANEL_COLOR);
    Text(*garbageStrip_, "Label", "INCOMING", LABEL_FONT, Engine::TextAlignment::Left, 70, 8,
         LABEL_COLOR);
    for (int i = 0; i < GARBAGE_SLOTS; ++i) {
        Engine::Node& piece = Element(*garbageStrip_, "Piece " + std::to_string(i), {0, 0},
                                      {PIECE_UNITS_PER_CELL, PIECE_HEIGHT}, {16, 16});
        Image(piece, GARBAGE_COLOR);
        piece.SetActive(false);
        garbagePieces_[static_cast<std::size_t>(i)] = &piece;
    }

    powerBar_ = &Element(*hud_, "Power", topRight, GAUGE_SIZE, RightRow(PANEL_STEP));
    Image(*powerBar_, GAUGE_BACK_COLOR);
    Engine::Node& fill = powerBar_->CreateChild("Fill");
    fill.AddBehaviour<Engine::RectTransform>().Stretch(8, 8, 8, 8);
    powerFill_ = &Image(fill, GAUGE_FILL_COLOR);
    powerFill_->fillMethod = Engine::UIImage::FillMethod::Horizontal;
    powerFill_->fillAmount = 0;
    powerReady_ = &powerBar_->CreateChild("Ready");
    powerReady_->AddBehaviour<Engine::RectTransform>().Stretch();
    Image(*powerReady_, GAUGE_READY_COLOR);
    Text(*powerReady_, "Label", "<b>READY</b>", LABEL_FONT, Engine::TextAlignment::Center, 0, 0,
         Color::FromRgb(0x2B1A00));
    powerReady_->SetActive(false);
    powerBar_->SetActive(false);

    speedButtonNode_ = &Element(*hud_, "Speed up", {1, 0}, SPEED_BUTTON_SIZE, {-MARGIN, MARGIN});
    speedButtonNode_->AddBehaviour<Engine::UIImage>(BUTTON_COLOR);
    speedButton_ = &speedButtonNode_->AddBehaviour<Engine::Button>();
    speedButton_->pointerOnly = true;
    Text(*speedButtonNode_, "Label", "RISE", LABEL_FONT, Engine::TextAlignment::Left, 70, 8,
         LABEL_COLOR);
    multiplierText_ = &Text(*speedButtonNode_, "Multiplier", "", VALUE_FONT,
                            Engine::TextAlignment::Right, 6, 46, Color::White());
    speedButtonNode_->SetActive(false);
}

void PlayerUI::Bind(GridScript& board, const Engine::Camera* camera, const PlayerZone& zone) {
    board_ = &board;
    isComputer_ = board.player.type == GridOwnerInfo::Type::AI;
    canvas_->SetCamera(camera);
    SetAngle(zone.angle);
    const bool scrolls = !board.settings || !board.settings->noScrolling;
    speedButtonNode_->SetActive(scrolls && !isComputer_);
    powerBar_->SetActive(board.enablePower);
}

void PlayerUI::ShowInformation(PrimaryInformationType primary, SecondaryInformationType secondary,
                               int objectiveWidgets) {
    scorePanel_->SetActive(primary == PrimaryInformationType::Score);
    movesPanel_->SetActive(primary == PrimaryInformationType::Moves);
    timePanel_->SetActive(primary == PrimaryInformationType::Time);
    levelPanel_->SetActive(secondary == SecondaryInformationType::Level);
    clearPanel_->SetActive(secondary == SecondaryInformationType::Clear);
    time2Panel_->SetActive(secondary == SecondaryInformationType::Time);
    difficultyPanel_->SetActive(secondary == SecondaryInformationType::Difficulty);
    for (int i = 0; i < OBJECTIVE_SLOTS; ++i) {
        objectives_[static_cast<std::size_t>(i)]->SetActive(objectiveWidgets > i);
    }
}

void PlayerUI::SetScore(std::int64_t score) {
    scoreText_->text = "<b>" + HudText::Grouped(score) + "</b>";
}

void PlayerUI::SetMoves(int moves) {
    movesText_->text = "<b>" + std::to_string(moves) + "</b>";
}

void PlayerUI::SetLevel(int level) {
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

void PlayerUI::ShowClock(Clock& clock, float seconds, float limit) {
    clock.text->text = HudText::Clock(seconds);
    if (clock.text->text.empty()) {
        return;
    }
    const float warning = HudText::ClockWarning(seconds, limit);
    clock.text->color = HudText::ClockColor(warning);
    const long long whole = static_cast<long long>(seconds);
    if (whole != clock.lastWholeSecond) {
        const bool first = clock.lastWholeSecond < 0;
        clock.lastWholeSecond = whole;
        if (!first && warning > 0 && clock.panel->IsActiveInHierarchy()) {
            Engine::Node& shown = clock.text->node();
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
    multiplierText_->text = "<b>x" + std::to_string(multiplier) + "</b>";
}

void PlayerUI::SetPowerCharge(float charge) {
    charge = std::isfinite(charge) ? std::clamp(charge, 0.0f, 1.0f) : 0.0f;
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
    if (full == wasFull) {
        return;
    }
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

Engine::Node* PlayerUI::GetWidget(int slot) const {
    if (slot < 1 || slot > OBJECTIVE_SLOTS) {
        return nullptr;
    }
    return objectives_[static_cast<std::size_t>(slot - 1)];
}

int PlayerUI::ShownGarbage() const {
    return static_cast<int>(std::ranges::count_if(
        garbagePieces_, [](const Engine::Node* piece) { return piece->IsActiveSelf(); }));
}

void PlayerUI::Update() {
    if (board_ == nullptr) {
        return;
    }
    UpdateGarbageStrip();
    UpdateSpeedButton();
    if (isComputer_ && board_->IsGameOver()) {
        speedButtonNode_->SetActive(false);
        powerBar_->SetActive(false);
    }
}

void PlayerUI::UpdateGarbageStrip() {
    const float room = PANEL_SIZE.x - 32;
    float x = 16;
    std::size_t shown = 0;
    for (const GarbageStored& garbage : board_->Garbages()) {
        const float width = PIECE_UNITS_PER_CELL * static_cast<float>(std::max(1, garbage.width));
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
    for (std::size_t i = shown; i < garbagePieces_.size(); ++i) {
        garbagePieces_[i]->SetActive(false);
    }
}

void PlayerUI::UpdateSpeedButton() {
    const bool held = speedButtonNode_->IsActiveInHierarchy() &&
                      speedButton_->State() == Engine::SelectionState::Pressed;
    if (held) {
        board_->SpeedScrollingUp();
    } else if (speedHeld_) {
        board_->StopSpeedScrollingUp();
    }
    speedHeld_ = held;
}

}  // namespace Kel
