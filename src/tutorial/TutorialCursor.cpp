// The pointer's looks and how it follows its block.
#include "tutorial/TutorialCursor.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "engine/Drawable.h"
#include "engine/NodeTweens.h"
#include "engine/Time.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "match/BlockView.h"

namespace Kel {

namespace {
constexpr Color GOLD = Color::FromRgb(0xFFD23F);
constexpr Color SHADE = Color::FromRgb(0x000000, 0.45f);
// The hole is smaller than the frame by 0.2, which leaves a golden border of (1.18 - 0.98) / 2 =
// 0.1 units on every side.
constexpr float FRAME_SIZE = 1.18f;
constexpr float FRAME_HOLE = 0.98f;
constexpr float ARROW_FONT = 0.9f;
constexpr float ARROW_Y = 1.05f;
}  // namespace

TutorialCursor& TutorialCursor::Create(Engine::Node& parent) {
    Engine::Node& node = parent.CreateChild("Tutorial cursor");
    auto& cursor = node.AddBehaviour<TutorialCursor>();
    // The looks hang on a child of their own, so Show and Hide can scale and switch them without
    // touching the node that LateUpdate moves.
    Engine::Node& look = node.CreateChild("Look");
    look.layer = parent.layer;
    cursor.look_ = &look;
    const auto add = [](Engine::Node& parentNode, const char* name,
                        std::unique_ptr<Engine::Drawable> drawable, Vec2 at,
                        int order) -> Engine::Node& {
        Engine::Node& part = parentNode.CreateChild(name);
        part.layer = parentNode.layer;
        part.position = {at.x, at.y, 0};
        part.sortingOrder = order;
        if (drawable) {
            part.SetDrawable(std::move(drawable));
        }
        return part;
    };
    auto frame = std::make_unique<Engine::ShapeRenderer>(Engine::ShapeRenderer::Shape::Frame,
                                                         Vec2{FRAME_SIZE, FRAME_SIZE}, GOLD);
    frame->hole = {FRAME_HOLE, FRAME_HOLE};
    add(look, "Frame", std::move(frame), {}, SORTING_ORDER);
    // The arrow node draws nothing itself: it carries both glyphs, so bobbing it moves them
    // together.
    Engine::Node& arrow = add(look, "Arrow", nullptr, {0, ARROW_Y}, SORTING_ORDER);
    cursor.arrow_ = &arrow;
    // The same glyph at 0.9 * 1.25 = 1.125, one sorting order below the head, shows as a dark rim
    // around it.
    add(arrow, "Shade",
        std::make_unique<Engine::TextRenderer>("\xE2\x96\xBC", ARROW_FONT * 1.25f, SHADE), {},
        SORTING_ORDER);
    add(arrow, "Head", std::make_unique<Engine::TextRenderer>("\xE2\x96\xBC", ARROW_FONT, GOLD), {},
        SORTING_ORDER + 1);
    // This is the state Hide ends in, so the first Show also grows from nothing.
    look.scale = {0, 0};
    look.SetActive(false);
    return cursor;
}

void TutorialCursor::Show() {
    look_->SetActive(true);
    // A Hide still under way must be stopped here, or its completion would switch the looks off
    // again after they were shown.
    scale_.Kill();
    scale_ = Engine::NodeTweens::Scale(*look_, {1, 1}, SHOW_DURATION).SetEase(Ease::OutBack);
}

void TutorialCursor::Hide() {
    scale_.Kill();
    scale_ = Engine::NodeTweens::Scale(*look_, {0, 0}, SHOW_DURATION)
                 .SetEase(Ease::InCubic)
                 .OnComplete([look = look_] { look->SetActive(false); });
}

void TutorialCursor::LateUpdate() {
    // Without a target the pointer stays where it was, so it can shrink in place after its target
    // is cleared.
    if (target_ == nullptr || !look_->IsActiveSelf()) {
        return;
    }
    // The block's node lies under the board's block container: bring it into our parent's space.
    const Engine::Node& held = target_->node();
    const Vec2 at = node().Parent()->WorldTransform().Inverse().Apply(
        held.Parent()->WorldTransform().Apply(held.position.XY()));
    // A block's position is its corner: one at (1, 2) puts the pointer at (1.5, 2.5). The node's
    // own depth is kept.
    node().position = {at.x + 0.5f, at.y + 0.5f, node().position.z};
    // Unscaled time keeps the arrow bobbing when match time is slowed or stopped.
    bob_ += Engine::Time::Current().unscaledDeltaTime;
    const float wave = std::sin(bob_ / BOB_PERIOD * 2 * std::numbers::pi_v<float>);
    // The wave is mapped from -1..1 to 0..1, so the arrow moves between 1.05 and 1.30 and does not
    // dip into the frame: at 0.2 s it is at the top, at 0.6 s at the bottom.
    arrow_->position.y = ARROW_Y + BOB_HEIGHT * (0.5f + 0.5f * wave);
}

}  // namespace Kel
