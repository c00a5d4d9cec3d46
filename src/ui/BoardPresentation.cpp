// Framing a board's camera, drawing its backdrop, and routing its pop-ups and effects.
#include "ui/BoardPresentation.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/render/Screen.h"
#include "match/GridScript.h"
#include "ui/GameUIScript.h"

namespace Kel {

namespace {
constexpr Color PANEL_COLOR = Color::FromRgb(0x141A29);
constexpr Color STRIPE_COLOR = Color::FromRgb(0x1C2438);
constexpr Color PREVIEW_COLOR = Color::FromRgb(0x0B0E16);
constexpr Color RIM_COLOR = Color::FromRgb(0x3A4A6E);
constexpr float RIM = 0.08f;
// Enough for the rows below the preview and a whole row of scroll.
constexpr float MASK_ROWS = 3.0f;
}  // namespace

BoardPresentation::Framing BoardPresentation::Frame(int width, int height, int previewLines,
                                                    Rect viewport, Engine::PixelSize screen) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height + previewLines);
    const float pixelsWide = viewport.width * static_cast<float>(screen.width);
    const float pixelsHigh = viewport.height * static_cast<float>(screen.height);
    const float aspect = pixelsHigh > 0 ? pixelsWide / pixelsHigh : 1.0f;
    const float halfHeight = std::max(h / 2, aspect > 0 ? w / (2 * aspect) : h / 2);
    return {{w / 2, (static_cast<float>(height) - static_cast<float>(previewLines)) / 2},
            halfHeight * (1 + FRAME_MARGIN)};
}

Engine::Camera* BoardPresentation::CameraOf(const GridScript& board) {
    const Engine::Node* owner = board.node().Parent();
    return owner != nullptr ? owner->GetBehaviourInChildren<Engine::Camera>() : nullptr;
}

void BoardPresentation::BuildBoard(GridScript& driver) {
    driver_ = &driver;
    FrameCamera(driver);
    BuildBackdrop(driver);
    if (next_ != nullptr) {
        next_->BuildBoard(driver);
    }
}

void BoardPresentation::FrameCamera(GridScript& driver) {
    Engine::Camera* camera = CameraOf(driver);
    if (camera == nullptr) {
        return;
    }
    const GridSettings& s = driver.Settings();
    camera->viewport = s.gridViewport;
    const Framing framing =
        Frame(s.width, s.height, s.previewLines, s.gridViewport, Engine::Screen::Size());
    camera->orthographicSize = framing.orthographicSize;
    // The camera's node is the board's sibling: place it in their parent's space.
    Engine::Node& cameraNode = camera->node();
    const Vec2 centre = driver.node().LocalTransform().Apply(framing.centre);
    cameraNode.position = {centre.x, centre.y, cameraNode.position.z};
    cameraNode.rotation = s.gridAngle;
}

void BoardPresentation::BuildBackdrop(GridScript& driver) {
    const GridSettings& s = driver.Settings();
    const float w = static_cast<float>(s.width);
    const float h = static_cast<float>(s.height);
    const float p = static_cast<float>(s.previewLines);
    Engine::Node& root = driver.node().CreateChild("Backdrop");
    const auto add = [&](const std::string& name, Vec2 centre, Vec2 size, Color color, int order) {
        Engine::Node& part = root.CreateChild(name);
        part.position = {centre.x, centre.y, 0};
        part.sortingOrder = order;
        auto shape = std::make_unique<Engine::ShapeRenderer>(
            Engine::ShapeRenderer::Shape::Rectangle, size, color);
        backdrop_.push_back(shape.get());
        backdropColors_.push_back(color);
        part.SetDrawable(std::move(shape));
    };
    add("Panel", {w / 2, (h - p) / 2}, {w, h + p}, PANEL_COLOR, BACKDROP_ORDER);
    for (int x = 1; x < s.width; x += 2) {
        add("Column " + std::to_string(x), {static_cast<float>(x) + 0.5f, h / 2}, {1, h},
            STRIPE_COLOR, BACKDROP_ORDER + 1);
    }
    add("Preview", {w / 2, -p / 2}, {w, p}, PREVIEW_COLOR, BACKDROP_ORDER + 1);
    add("Rim", {w / 2, (h - p) / 2}, {w + 2 * RIM, h + p + 2 * RIM}, RIM_COLOR, BACKDROP_ORDER - 1);
    MaskBelowFrame(driver, root);
}

void BoardPresentation::MaskBelowFrame(GridScript& driver, Engine::Node& root) {
    // The rows made ahead of the preview rows rise into view while the board scrolls: the
    // camera's clear colour hides them below the frame, over every block.
    const GridSettings& s = driver.Settings();
    const float w = static_cast<float>(s.width) + 2 * RIM;
    const float top = -static_cast<float>(s.previewLines);
    const Engine::Camera* camera = CameraOf(driver);
    const auto add = [&](const std::string& name, float centreY, float height, Color color,
                         int order) {
        Engine::Node& part = root.CreateChild(name);
        part.position = {static_cast<float>(s.width) / 2, centreY, 0};
        part.sortingOrder = order;
        part.SetDrawable(std::make_unique<Engine::ShapeRenderer>(
            Engine::ShapeRenderer::Shape::Rectangle, Vec2{w, height}, color));
    };
    add("Below frame", top - MASK_ROWS / 2, MASK_ROWS,
        camera != nullptr && camera->clearColor ? *camera->clearColor : Color::Black(), MASK_ORDER);
    // The frame's lower edge, drawn again over the mask.
    add("Rim bottom", top - RIM / 2, RIM, RIM_COLOR, MASK_ORDER + 1);
}

void BoardPresentation::SetBackdropColor(Color color) {
    for (std::size_t i = 0; i < backdrop_.size(); ++i) {
        backdrop_[i]->color = backdropColors_[i] * color;
    }
    if (next_ != nullptr) {
        next_->SetBackdropColor(color);
    }
}

void BoardPresentation::ShowChain(Vec3 worldPosition, int shownCount, Color color) {
    if (GameUIScript* ui = GameUIScript::Instance()) {
        ui->DisplayChainWidget(shownCount, color, worldPosition);
    }
}

void BoardPresentation::ShowCombo(Vec3 worldPosition, int multiplier, int blockCount,
                                  std::int64_t points, const BlockDefinition* kind,
                                  std::span<const Vec3> blockPositions) {
    if (GameUIScript* ui = GameUIScript::Instance()) {
        ui->DisplayComboWidget(multiplier, blockCount, points, kind, worldPosition);
    }
    if (next_ != nullptr && kind != nullptr && !kind->comboFX.empty()) {
        for (const Vec3& position : blockPositions) {
            next_->PlayEffectAndSetColor(kind->comboFX, position, kind->color);
        }
    }
}

void BoardPresentation::PlayEffect(std::string_view name, Vec3 worldPosition) {
    if (next_ != nullptr) {
        next_->PlayEffect(name, worldPosition);
    }
}

void BoardPresentation::PlayEffectAndSetColor(std::string_view name, Vec3 worldPosition,
                                              Color color) {
    if (next_ != nullptr) {
        next_->PlayEffectAndSetColor(name, worldPosition, color);
    }
}

void BoardPresentation::ShakeBoard(float strength, float duration) {
    if (next_ != nullptr) {
        next_->ShakeBoard(strength, duration);
    }
}

void BoardPresentation::FlashColumn(int column) {
    if (next_ != nullptr) {
        next_->FlashColumn(column);
    }
}

void BoardPresentation::UpdateComboBackdrop(int multiplier, int chainCount) {
    if (next_ != nullptr) {
        next_->UpdateComboBackdrop(multiplier, chainCount);
    }
}

void BoardPresentation::StopComboBackdrop() {
    if (next_ != nullptr) {
        next_->StopComboBackdrop();
    }
}

void BoardPresentation::ShrinkColumns() {
    if (next_ != nullptr) {
        next_->ShrinkColumns();
    }
}

void BoardPresentation::GarbageSent(const GridScript* sender, Vec3 comboLocation, float scale) {
    GameUIScript* ui = GameUIScript::Instance();
    if (ui != nullptr && driver_ != nullptr) {
        const GridSettings& s = driver_->Settings();
        const Vec3 top = driver_->BlockToWorld(
            {static_cast<float>(s.width - 1) / 2, static_cast<float>(s.height - 1)}, {});
        const Engine::Camera* own = CameraOf(*driver_);
        const Vec2 fallback = own != nullptr ? own->WorldToScreenPoint({top.x, top.y}) : Vec2{};
        ui->DisplayGarbageFlight(sender != nullptr ? CameraOf(*sender) : nullptr, comboLocation,
                                 driver_->player.index, fallback, scale,
                                 GridScript::GARBAGE_FLIGHT_TIME);
    }
    if (next_ != nullptr) {
        next_->GarbageSent(sender, comboLocation, scale);
    }
}

void BoardPresentation::GarbageArrived(float scale) {
    if (next_ != nullptr) {
        next_->GarbageArrived(scale);
    }
}

void BoardPresentation::ShootFireworks(int count) {
    if (next_ != nullptr) {
        next_->ShootFireworks(count);
    }
}

}  // namespace Kel
