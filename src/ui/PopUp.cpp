// Pop-up motion: rise and grow at once, then a short wait and a fade.
#include "ui/PopUp.h"

#include <memory>
#include <utility>

#include "engine/App.h"
#include "engine/NodeTweens.h"
#include "engine/Sequence.h"
#include "engine/render/TextRenderer.h"

namespace Kel {

Engine::Node& PopUp::Spawn(Engine::Node& parent, const std::string& name, std::string text,
                           float fontSize, Color color, Vec3 position) {
    Engine::Node& node = parent.CreateChild(name);
    node.position = position;
    node.scale = {0, 0};
    node.sortingOrder = SORTING_ORDER;
    auto renderer = std::make_unique<Engine::TextRenderer>(std::move(text), fontSize, color);
    // Taken before the move below, which leaves the unique_ptr null; the fade needs it.
    Engine::TextRenderer* shown = renderer.get();
    node.SetDrawable(std::move(renderer));

    Engine::Node* self = &node;
    // The fade scales this starting alpha, not the current one, which would compound: 0.8 at half
    // fade gives 0.4.
    const Color opaque = color;
    Engine::Sequence::Create()
        .Insert(0, Engine::NodeTweens::Move(node, position + Vec3{0, RISE, 0}, RISE_DURATION)
                       .SetEase(Ease::OutQuad))
        .Insert(0, Engine::NodeTweens::Scale(node, {1, 1}, GROW_DURATION).SetEase(Ease::OutBack))
        .Insert(GROW_DURATION + FADE_WAIT,
                Engine::Tween::FromTo<float>(
                    [shown, opaque](float a) { shown->color = opaque.WithAlpha(opaque.a * a); },
                    1.0f, 0.0f, FADE_DURATION))
        .AppendCallback([self] { Engine::App::Destroy(*self); })
        .SetLink(node.Watch());
    return node;
}

}  // namespace Kel
