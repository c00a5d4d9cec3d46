// Laying out and drawing rich text through the font.
#include "engine/render/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RichText.h"

namespace Kel::Engine {
namespace {

// Below this many pixels per em the text is too small to see and is skipped.
constexpr float MIN_VISIBLE_PIXELS = 0.5f;

// Rounds to the nearest whole pixel size, so 12.4 becomes 12, and holds it within 1 to
// MAX_PIXEL_SIZE. Callers undo the difference through unitsPerPixel.
int RasterSize(float fontSize, float pixelsPerUnit) {
    return std::clamp(static_cast<int>(std::lround(fontSize * pixelsPerUnit)), 1,
                      TextRenderer::MAX_PIXEL_SIZE);
}

int LineWidth(Font& font, const TextLine& line, int pixelSize) {
    int width = 0;
    for (const TextRun& run : line) {
        width += font.Measure(run.text, run.bold, pixelSize).width;
    }
    return width;
}

}  // namespace

// The widest line by the line count, added up in raster pixels and scaled back to local units. The
// result matches what Draw lays out only when pixelsPerUnit is the scale Draw derives from its
// transform.
Vec2 TextRenderer::Measure(Font& font, float pixelsPerUnit) const {
    if (fontSize * pixelsPerUnit < MIN_VISIBLE_PIXELS || !font.IsAvailable()) {
        return {};
    }
    const int pixelSize = RasterSize(fontSize, pixelsPerUnit);
    const std::vector<TextLine> lines = ParseRichText(text);
    int width = 0;
    for (const TextLine& line : lines) {
        width = std::max(width, LineWidth(font, line, pixelSize));
    }
    // Divides by the clamped size, not the wanted one: font size 2 at 300 pixels per unit wants
    // 600, rasterises at 256, and each raster pixel then spans 2/256 units.
    const float unitsPerPixel = fontSize / static_cast<float>(pixelSize);
    return Vec2{static_cast<float>(width),
                static_cast<float>(font.LineHeight(pixelSize) * static_cast<int>(lines.size()))} *
           unitsPerPixel;
}

void TextRenderer::Draw(const DrawContext& context) const {
    Font& font = context.text.GetFont();
    // The determinant is an area scale, so its root is a mean linear scale: axes scaled by 4 and 9
    // give 6. A mirroring transform has a negative determinant, hence the abs.
    const float pixelsPerUnit = std::sqrt(std::abs(context.toPixels.Determinant()));
    if (text.empty() || fontSize * pixelsPerUnit < MIN_VISIBLE_PIXELS || !font.IsAvailable()) {
        return;
    }
    const int pixelSize = RasterSize(fontSize, pixelsPerUnit);
    const float unitsPerPixel = fontSize / static_cast<float>(pixelSize);
    const std::vector<TextLine> lines = ParseRichText(text);
    const float lineHeight = static_cast<float>(font.LineHeight(pixelSize)) * unitsPerPixel;
    const Color tinted = color * context.tint;
    const Transform2D& m = context.toPixels;

    // Local y points up: three lines of height 2 start at 3 and end at -3.
    float top = lineHeight * static_cast<float>(lines.size()) / 2;
    std::vector<float> advances;
    for (const TextLine& line : lines) {
        advances.clear();
        float width = 0;
        for (const TextRun& run : line) {
            // Every run is measured before the first quad, because centre and right alignment need
            // the whole line's width to place its left edge.
            advances.push_back(
                static_cast<float>(font.Measure(run.text, run.bold, pixelSize).width) *
                unitsPerPixel);
            width += advances.back();
        }
        float left = alignment == TextAlignment::Left     ? 0.0f
                     : alignment == TextAlignment::Center ? -width / 2
                                                          : -width;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const Texture texture = context.text.Get(line[i].text, line[i].bold, pixelSize);
            if (texture.IsValid()) {
                const float right = left + static_cast<float>(texture.width) * unitsPerPixel;
                const float bottom = top - static_cast<float>(texture.height) * unitsPerPixel;
                context.batch.AddQuad(texture, {{
                                                   {m.Apply({left, top}), tinted, {0, 0}},
                                                   {m.Apply({right, top}), tinted, {1, 0}},
                                                   {m.Apply({right, bottom}), tinted, {1, 1}},
                                                   {m.Apply({left, bottom}), tinted, {0, 1}},
                                               }});
            }
            // Moves on by the measured width even when the run had no texture, so later runs keep
            // their places.
            left += advances[i];
        }
        top -= lineHeight;
    }
}

}  // namespace Kel::Engine
