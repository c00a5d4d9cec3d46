// A corner of a textured triangle as the back end draws it: output pixels from the top-left
// (y down), a colour that multiplies the texture, and texture coordinates in [0, 1].
#pragma once

#include "support/Math.h"

namespace Kel::Engine {

struct Vertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

}  // namespace Kel::Engine
