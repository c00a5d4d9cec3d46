// Draws a character's portrait: its head and shoulders in its colours, its crest and markings,
// and a face in one expression, in the soft, outlined style of the blocks. Shapes are signed
// distances evaluated per pixel, so every edge is anti-aliased at any size.
#pragma once

#include "art/PortraitLook.h"
#include "engine/render/Image.h"

namespace Kel {

class PortraitPainter {
public:
    static constexpr int MIN_SIZE = 8;

    explicit PortraitPainter(const PortraitLook& look) : look_(look) {}

    // A size by size picture with a transparent background; empty below MIN_SIZE.
    Engine::Image Paint(PortraitExpression expression, int size) const;
    // The light a speaker stands in: white, opaque in the middle and fading to nothing at the
    // edge of the picture, to be tinted.
    static Engine::Image PaintSpot(int size);

private:
    // p: -1 to 1 across the picture, y down; pixel: the width of one pixel in those units.
    Color At(Vec2 p, PortraitExpression expression, float pixel) const;
    float HeadDistance(Vec2 p) const;
    void PaintCrest(Vec2 p, float pixel, Color& color) const;
    void PaintMark(Vec2 p, float pixel, Color& color) const;
    void PaintEyes(Vec2 p, PortraitExpression expression, float pixel, Color& color) const;
    void PaintMouth(Vec2 p, PortraitExpression expression, float pixel, Color& color) const;

    PortraitLook look_;
};

}  // namespace Kel
