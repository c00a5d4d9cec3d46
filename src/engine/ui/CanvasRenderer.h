// Draws canvases over what the cameras drew: each graphic inside its rectangle, with its groups'
// alpha, in tree order; a camera canvas is clipped to its camera's viewport.
#pragma once

#include <span>

#include "engine/render/GeometryBatch.h"
#include "engine/render/TextCache.h"
#include "engine/render/VideoOutput.h"

namespace Kel::Engine {

class Canvas;

class CanvasRenderer {
public:
    // Laid out for the video's output size. Leaves the batch flushed and the clip removed.
    static void Draw(Canvas& canvas, VideoOutput& video, GeometryBatch& batch, TextCache& text);
    // In the order given (Canvas::SortForDrawing gives the usual one).
    static void Draw(std::span<Canvas* const> canvases, VideoOutput& video, GeometryBatch& batch,
                     TextCache& text);
};

}  // namespace Kel::Engine
