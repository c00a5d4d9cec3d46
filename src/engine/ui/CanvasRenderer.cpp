// Canvas drawing.
#include "engine/ui/CanvasRenderer.h"

#include <optional>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Graphic.h"

namespace Kel::Engine {

void CanvasRenderer::Draw(Canvas& canvas, VideoOutput& video, GeometryBatch& batch,
                          TextCache& text) {
    const PixelSize output = video.OutputSize();
    const CanvasLayout layout(canvas, output);
    if (layout.Elements().empty()) {
        return;
    }
    batch.Flush();  // what came before was drawn under the previous clip
    if (canvas.renderMode == Canvas::RenderMode::ScreenSpaceCamera) {
        // Laid out means the camera is there.
        video.SetClip(canvas.GetCamera()->PixelViewport(output));
    }
    // Screen pixels are y up from the bottom; the output's rows run down from the top.
    const Transform2D flip{1, 0, 0, -1, 0, static_cast<float>(output.height)};
    for (const CanvasElement& element : layout.Elements()) {
        if (element.graphic != nullptr) {
            element.graphic->DrawInRect(
                {flip * element.toScreen, Color::White().WithAlpha(element.alpha), batch, text},
                element.rect);
        }
    }
    batch.Flush();
    video.SetClip(std::nullopt);
}

void CanvasRenderer::Draw(std::span<Canvas* const> canvases, VideoOutput& video,
                          GeometryBatch& batch, TextCache& text) {
    for (Canvas* canvas : canvases) {
        Draw(*canvas, video, batch, text);
    }
}

}  // namespace Kel::Engine
