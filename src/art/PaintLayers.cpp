// Laying one picture over another.
#include "art/PaintLayers.h"

namespace Kel::PaintLayers {

// Source pixels that are fully clear are skipped, so the target keeps its exact bytes there.
void Over(Engine::Image& target, const Engine::Image& source, int left, int top) {
    for (int y = 0; y < source.Height(); ++y) {
        for (int x = 0; x < source.Width(); ++x) {
            const Engine::Rgba8 layer = source.GetPixel(x, y);
            if (layer.a == 0) {
                continue;
            }
            Color color = ColorOf(target.GetPixel(left + x, top + y));
            const Color over = ColorOf(layer);
            // Blend ignores the alpha of the layer it is given, so that alpha is passed separately
            // as the opacity.
            Blend(color, over, over.a);
            target.SetPixel(left + x, top + y, Engine::Rgba8::From(color));
        }
    }
}

}  // namespace Kel::PaintLayers
