// One character's tile on the lobby's character page: its face and name ("???" over a black
// picture while locked), and an arrow in the colour of the panel that holds it. A pointer that
// comes over it raises OnHover, a click OnClick.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "support/Event.h"

namespace Kel {

class Character;
class VersusPlayerWidget;

class VersusPortrait : public Engine::Button {
public:
    static constexpr float SIZE = 118.0f;
    static constexpr float LINKED_SCALE = 1.1f;
    static constexpr float UNLINKED_SCALE = 1.0f;
    static constexpr float LINK_SECONDS = 0.3f;

    // A tile on a new child of `parent`, centred at `position`; `face` is its icon.
    static VersusPortrait& Create(Engine::Node& parent, const Character* character,
                                  Engine::Sprite face, bool locked, Vec2 position);

    const Character* character = nullptr;
    bool locked = false;

    Event<VersusPortrait&> OnHover;
    Event<VersusPortrait&> OnClick;

    VersusPlayerWidget* LinkedPlayer() const { return linked_; }
    // Held by a panel (null releases it), the arrow in the panel's colour.
    void Link(VersusPlayerWidget* panel, Color color);
    bool Available() const { return character != nullptr && !locked && linked_ == nullptr; }

    void OnPointerClick() override { OnClick.Raise(*this); }

protected:
    void LateUpdate() override;

private:
    VersusPlayerWidget* linked_ = nullptr;
    Engine::Node* arrow_ = nullptr;
    Engine::UIText* arrowText_ = nullptr;
    Engine::UIImage* frame_ = nullptr;
    bool wasHovered_ = false;
};

}  // namespace Kel
