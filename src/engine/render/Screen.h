// The size of the picture being drawn, in output pixels (with high-DPI, the renderer's output, not
// the window's size in points). The video back end sets it when it opens and at every frame; camera
// conversions read it unless given a size.
#pragma once

#include "engine/render/Pixels.h"

namespace Kel::Engine {

class Screen {
public:
    // The reference size until a back end says otherwise.
    static constexpr PixelSize DEFAULT_SIZE{1920, 1080};

    static PixelSize Size() { return size_; }
    // Sizes below one pixel become one, so conversions never divide by zero.
    static void SetSize(PixelSize size) {
        size_ = {size.width > 0 ? size.width : 1, size.height > 0 ? size.height : 1};
    }

private:
    static inline PixelSize size_ = DEFAULT_SIZE;
};

}  // namespace Kel::Engine
