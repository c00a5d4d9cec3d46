// An orthographic camera on a node: it looks from its node's world position, turned by its
// node's world rotation, and draws the layers of its culling mask into its viewport.
// Screen points are in output pixels from the bottom-left corner, y up (viewports are given the
// same way, in fractions of the screen).
#pragma once

#include <cstdint>
#include <optional>

#include "engine/Behaviour.h"
#include "engine/Transform2D.h"
#include "engine/render/Pixels.h"
#include "engine/render/Screen.h"
#include "support/Math.h"

namespace Kel::Engine {

class Camera : public Behaviour {
public:
    static constexpr std::uint32_t ALL_LAYERS = 0xFFFFFFFFu;
    static constexpr int MAX_LAYERS = 32;
    static constexpr float DEFAULT_ORTHOGRAPHIC_SIZE = 5.0f;

    // Fractions of the screen, from the bottom-left corner.
    Rect viewport{0, 0, 1, 1};
    // Half the visible height, in world units.
    float orthographicSize = DEFAULT_ORTHOGRAPHIC_SIZE;
    // Bit n set: nodes of layer n are drawn.
    std::uint32_t cullingMask = ALL_LAYERS;
    // Cameras draw from the lowest depth up; equal depths in scene order.
    float depth = 0.0f;
    // Fills the viewport before drawing; none keeps what earlier cameras drew.
    std::optional<Color> clearColor = Color::Black();

    // The bit of a layer; layers outside [0, MAX_LAYERS) have none.
    static constexpr std::uint32_t LayerBit(int layer) {
        return layer >= 0 && layer < MAX_LAYERS ? 1u << layer : 0u;
    }
    bool DrawsLayer(int layer) const { return (cullingMask & LayerBit(layer)) != 0; }

    // From the node's world transform; the node's scale does not zoom the camera.
    Vec2 Position() const;
    float Rotation() const;

    // World units to screen pixels (y up) and back.
    Transform2D WorldToScreen(PixelSize screen = Screen::Size()) const;
    Vec2 WorldToScreenPoint(Vec2 world, PixelSize screen = Screen::Size()) const;
    Vec2 ScreenToWorldPoint(Vec2 point, PixelSize screen = Screen::Size()) const;
    // Whether a screen point lies inside the viewport.
    bool ContainsScreenPoint(Vec2 point, PixelSize screen = Screen::Size()) const;

    // What the renderer needs: world units to output pixels from the top-left (y down), and the
    // viewport in those pixels.
    Transform2D WorldToPixels(PixelSize output) const;
    PixelRect PixelViewport(PixelSize output) const;
};

}  // namespace Kel::Engine
