// The drawables this renderer knows how to draw (sprites, shapes, texts). A node's drawable that
// is not a Renderable is not drawn.
#pragma once

#include "engine/Drawable.h"
#include "engine/Transform2D.h"
#include "engine/render/GeometryBatch.h"
#include "engine/render/TextCache.h"
#include "support/Math.h"

namespace Kel::Engine {

struct DrawContext {
    // From the drawable's local space (its node's) to output pixels, y down.
    Transform2D toPixels;
    // The item's tint and its groups' alpha, to multiply into the drawable's own colour.
    Color tint;
    GeometryBatch& batch;
    TextCache& text;
};

class Renderable : public Drawable {
public:
    virtual void Draw(const DrawContext& context) const = 0;
};

}  // namespace Kel::Engine
