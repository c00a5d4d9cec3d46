// Framing a board's camera, drawing its backdrop, and routing its pop-ups and effects.
#include "ui/BoardPresentation.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/Transform2D.h"
#include "engine/render/Screen.h"
#include "match/GridScript.h"
#include "ui/GameUIScript.h"
#include "ui/HudLayout.h"
#include "ui/PlayerUI.h"

namespace Kel {

namespace {
// Fits a camera to one board, builds the coloured rectangles around it, and passes effects along a
// chain. BuildBoard remembers the driver, frames the camera and then adds the backdrop, before
// handing the board to next_. The remembered driver_ later supplies the cameras and block
// positions that pop-ups and flights need. Those go to the GameUIScript instance when there is
// one, while other effects pass to next_, which may be null. The framing is worked out again when
// the screen size or the view shift changes.
constexpr Color PANEL_COLOR = Color::FromRgb(0x141A29);
constexpr Color STRIPE_COLOR = Color::FromRgb(0x1C2438);
constexpr Color PREVIEW_COLOR = Color::FromRgb(0x0B0E16);
constexpr Color RIM_COLOR = Color::FromRgb(0x3A4A6E);
// In board units, like the cells. The rim lies wholly outside the cells, so it uses up part of the
// FRAME_MARGIN room.
constexpr float RIM = 0.08f;
// Enough for the rows below the preview and a whole row of scroll.
constexpr float MASK_ROWS = 3.0f;
}  // namespace

// Works in board units, one per cell. For 6 columns, 12 rows and 1 preview row in the left half of
// a 1920 by 1080 screen, the aspect is 960 / 1080 = 0.89. Half the height is 6.5 and the width
// needs only 6 / (2 * 0.89) = 3.4, so 6.5 wins and the margin makes it 7.02.
BoardPresentation::Framing BoardPresentation::Frame(int width, int height, int previewLines,
                                                    Rect viewport, Engine::PixelSize screen) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height + previewLines);
    const float pixelsWide = viewport.width * static_cast<float>(screen.width);
    const float pixelsHigh = viewport.height * static_cast<float>(screen.height);
    const float aspect = pixelsHigh > 0 ? pixelsWide / pixelsHigh : 1.0f;
    // An orthographic size is half the visible height, so the width is turned into the height it
    // needs by dividing by the aspect. The larger of the two keeps both directions in view. A
    // viewport without width has aspect 0 and falls back to the height, which avoids the division.
    const float halfHeight = std::max(h / 2, aspect > 0 ? w / (2 * aspect) : h / 2);
    // Preview rows lie below y = 0, so the middle is halfway between -previewLines and height: 5.5
    // for 12 rows and 1 preview row.
    return {{w / 2, (static_cast<float>(height) - static_cast<float>(previewLines)) / 2},
            halfHeight * (1 + FRAME_MARGIN)};
}

// The search starts at the board's parent because the camera is not below the board itself. A
// board without a parent has no camera here, so callers must handle null.
Engine::Camera* BoardPresentation::CameraOf(const GridScript& board) {
    const Engine::Node* owner = board.node().Parent();
    return owner != nullptr ? owner->GetBehaviourInChildren<Engine::Camera>() : nullptr;
}

// The driver is kept as a plain pointer and used by later effects and reframing, so it must
// outlive those calls.
void BoardPresentation::BuildBoard(GridScript& driver) {
    driver_ = &driver;
    FrameCamera(driver);
    BuildBackdrop(driver);
    if (next_ != nullptr) {
        next_->BuildBoard(driver);
    }
}

// Both the display and this player's widgets must exist. Otherwise the board gets the whole
// viewport, {0, 0, 1, 1}.
Rect BoardPresentation::BoardArea(const GridScript& driver) {
    const GameUIScript* ui = GameUIScript::Instance();
    const PlayerUI* widgets = ui != nullptr ? ui->GetWidgets(driver.player.index) : nullptr;
    if (widgets == nullptr) {
        return {0, 0, 1, 1};
    }
    const GridSettings& s = driver.Settings();
    const Vec2 cells{static_cast<float>(s.width), static_cast<float>(s.height + s.previewLines)};
    return HudLayout::BoardArea(PlayerUI::LayoutZone(ui->GetPlayerZone(driver.player.index),
                                                     Engine::Screen::Size(), cells,
                                                     widgets->TopClearance()));
}

// Sets every camera value from scratch instead of adjusting the current ones, so it can run any
// number of times without drift.
void BoardPresentation::FrameCamera(GridScript& driver) {
    Engine::Camera* camera = CameraOf(driver);
    if (camera == nullptr) {
        return;
    }
    const Engine::PixelSize screen = Engine::Screen::Size();
    // Recorded only once a camera is found. Until then LateUpdate keeps trying as long as the
    // screen size differs from the recorded one.
    framedFor_ = screen;
    const GridSettings& s = driver.Settings();
    const Rect& view = s.gridViewport;
    camera->viewport = view;
    // The board fits the part of the viewport its player's display leaves it, seen the player's
    // way up; the camera covers the whole viewport around it.
    const Rect area = BoardArea(driver);
    // Turns fractions of the viewport into fractions of the screen. A view of {0.5, 0, 0.5, 1}
    // with an area of {0, 0, 1, 0.8} gives {0.5, 0, 0.5, 0.8}.
    const Rect part{view.x + area.x * view.width, view.y + area.y * view.height,
                    area.width * view.width, area.height * view.height};
    const Framing framing = Frame(s.width, s.height, s.previewLines, part, screen);
    // The framing's size fits the area alone, but the camera spans the whole viewport, so it grows
    // by the area's share of the height: 7.02 / 0.8 = 8.775. Without this the board would spill
    // out of its area.
    camera->orthographicSize =
        area.height > 0 ? framing.orthographicSize / area.height : framing.orthographicSize;
    const float viewHigh = view.height * static_cast<float>(screen.height);
    const float aspect =
        viewHigh > 0 ? view.width * static_cast<float>(screen.width) / viewHigh : 1.0f;
    const float worldHigh = 2 * camera->orthographicSize;
    // How far the area's centre lies from the viewport's centre, in world units. With the area {0,
    // 0, 1, 0.8} and a size of 8.775, the height is 17.55 and the offset is (0.4 - 0.5) * 17.55,
    // about -1.76 in y.
    const Vec2 areaOffset{(area.x + area.width / 2 - 0.5f) * worldHigh * aspect,
                          (area.y + area.height / 2 - 0.5f) * worldHigh};
    // The camera's node is the board's sibling: place it in their parent's space.
    Engine::Node& cameraNode = camera->node();
    // The camera moves against the offset, so an area below the middle pushes the camera up and
    // the board appears lower. The offset is measured the player's way up, so it must be turned by
    // the grid angle before it is used in the parent's space.
    const Vec2 centre = driver.node().LocalTransform().Apply(framing.centre) -
                        Engine::Transform2D::Rotation(s.gridAngle).ApplyVector(areaOffset);
    // The depth is left as it was. The shift is taken off the parent's x axis after the rotation,
    // so it does not turn with the grid.
    cameraNode.position = {centre.x - viewShift_, centre.y, cameraNode.position.z};
    cameraNode.rotation = s.gridAngle;
}

// Replaces the previous shift instead of adding to it. Before BuildBoard it is only stored, and
// the first framing applies it.
void BoardPresentation::SetViewShift(float shift) {
    viewShift_ = shift;
    if (driver_ != nullptr) {
        FrameCamera(*driver_);
    }
}

void BoardPresentation::LateUpdate() {
    // A window that changes size (or goes full screen) gets its boards framed again.
    if (driver_ != nullptr && Engine::Screen::Size() != framedFor_) {
        FrameCamera(*driver_);
    }
}

// Positions are local to the board: cells fill 0 to w across and 0 to h up, with the preview rows
// from -p to 0. Each call creates a new child node and appends to the tint lists, so it is meant
// to run once per board.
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
        // The pointer is taken before the shape is moved into its node, which owns it from then
        // on. The colour is stored at the same index, and SetBackdropColor relies on the two lists
        // staying in step.
        backdrop_.push_back(shape.get());
        backdropColors_.push_back(color);
        part.SetDrawable(std::move(shape));
    };
    // The orders stack the rim at -21, the panel at -20, and the stripes and preview at -19. The
    // panel goes in first because Backdrop() promises it at the front.
    add("Panel", {w / 2, (h - p) / 2}, {w, h + p}, PANEL_COLOR, BACKDROP_ORDER);
    // Only odd columns get a stripe; the panel shows through the others. A width of 6 gives
    // stripes centred at 1.5, 3.5 and 5.5.
    for (int x = 1; x < s.width; x += 2) {
        add("Column " + std::to_string(x), {static_cast<float>(x) + 0.5f, h / 2}, {1, h},
            STRIPE_COLOR, BACKDROP_ORDER + 1);
    }
    add("Preview", {w / 2, -p / 2}, {w, p}, PREVIEW_COLOR, BACKDROP_ORDER + 1);
    // The rim as four edges, not a rectangle under the panel: a software renderer pays for
    // every pixel it fills twice.
    const float top = h + RIM / 2;
    const float bottom = -p - RIM / 2;
    // The top and bottom edges are wider by a rim on each side, so they fill the corners and the
    // side edges need only the board's own height.
    add("Rim top", {w / 2, top}, {w + 2 * RIM, RIM}, RIM_COLOR, BACKDROP_ORDER - 1);
    add("Rim bottom edge", {w / 2, bottom}, {w + 2 * RIM, RIM}, RIM_COLOR, BACKDROP_ORDER - 1);
    add("Rim left", {-RIM / 2, (h - p) / 2}, {RIM, h + p}, RIM_COLOR, BACKDROP_ORDER - 1);
    add("Rim right", {w + RIM / 2, (h - p) / 2}, {RIM, h + p}, RIM_COLOR, BACKDROP_ORDER - 1);
    MaskBelowFrame(driver, root);
}

// These pieces are not added to backdrop_, so tinting the backdrop leaves them alone. With 1
// preview row the mask covers y from -4 to -1, which also hides the backdrop's own bottom edge.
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
    // The clear colour is read once, when the mask is built; a later change to the camera's colour
    // does not reach it. Without a camera or a clear colour the mask is black.
    add("Below frame", top - MASK_ROWS / 2, MASK_ROWS,
        camera != nullptr && camera->clearColor ? *camera->clearColor : Color::Black(), MASK_ORDER);
    // The frame's lower edge, drawn again over the mask.
    add("Rim bottom", top - RIM / 2, RIM, RIM_COLOR, MASK_ORDER + 1);
}

// Multiplies the stored original colours, not the current ones, so a new tint replaces the last
// instead of darkening it further.
void BoardPresentation::SetBackdropColor(Color color) {
    for (std::size_t i = 0; i < backdrop_.size(); ++i) {
        backdrop_[i]->color = backdropColors_[i] * color;
    }
    if (next_ != nullptr) {
        next_->SetBackdropColor(color);
    }
}

// The pop-up is the whole effect: nothing goes on to next_. The display may be given a null camera
// when the board has none or is not built yet.
void BoardPresentation::ShowChain(Vec3 worldPosition, int shownCount, Color color) {
    if (GameUIScript* ui = GameUIScript::Instance()) {
        ui->DisplayChainWidget(driver_ != nullptr ? CameraOf(*driver_) : nullptr, shownCount, color,
                               worldPosition);
    }
}

void BoardPresentation::ShowCombo(Vec3 worldPosition, int multiplier, int blockCount,
                                  std::int64_t points, const BlockDefinition* kind,
                                  std::span<const Vec3> blockPositions) {
    if (GameUIScript* ui = GameUIScript::Instance()) {
        ui->DisplayComboWidget(driver_ != nullptr ? CameraOf(*driver_) : nullptr, multiplier,
                               blockCount, points, kind, worldPosition);
    }
    // The next layer gets one coloured effect per block instead of the combo call itself. A combo
    // without a kind, or whose kind names no effect, shows only the pop-up.
    if (next_ != nullptr && kind != nullptr && !kind->comboFX.empty()) {
        for (const Vec3& position : blockPositions) {
            next_->PlayEffectAndSetColor(kind->comboFX, position, kind->color);
        }
    }
}

// This and the plain forwarding methods below do nothing when there is no next layer.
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

// This board is the receiver and sender is where the garbage comes from. A null sender still gets
// a flight, with a null source camera.
void BoardPresentation::GarbageSent(const GridScript* sender, Vec3 comboLocation, float scale) {
    GameUIScript* ui = GameUIScript::Instance();
    if (ui != nullptr && driver_ != nullptr) {
        const GridSettings& s = driver_->Settings();
        // The middle of the top row in block coordinates, counted from 0: {2.5, 11} for a board of
        // 6 by 12.
        const Vec3 top = driver_->BlockToWorld(
            {static_cast<float>(s.width - 1) / 2, static_cast<float>(s.height - 1)}, {});
        const Engine::Camera* own = CameraOf(*driver_);
        // A screen point for the display to use as the target's fallback, seen through this
        // board's own camera. It is the zero vector when there is no camera.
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

// The flight needs both boards, since it starts near the middle of the sender's and ends at a
// position seen by this one's camera. Without a sender it is skipped, yet the next layer is still
// told.
void BoardPresentation::PowerSent(std::string_view name, const GridScript* sender,
                                  Vec3 worldPosition, float duration) {
    GameUIScript* ui = GameUIScript::Instance();
    if (ui != nullptr && driver_ != nullptr && sender != nullptr) {
        const GridSettings& s = sender->Settings();
        const Vec3 from = sender->BlockToWorld(
            {static_cast<float>(s.width) * 0.5f, static_cast<float>(s.height) * 0.5f}, {});
        ui->DisplayPowerFlight(CameraOf(*sender), from, CameraOf(*driver_), worldPosition,
                               duration);
    }
    if (next_ != nullptr) {
        next_->PowerSent(name, sender, worldPosition, duration);
    }
}

void BoardPresentation::ShootFireworks(int count) {
    if (next_ != nullptr) {
        next_->ShootFireworks(count);
    }
}

}  // namespace Kel
