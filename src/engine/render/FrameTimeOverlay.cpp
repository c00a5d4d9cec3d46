// Refreshing and drawing the frame-time overlay.
#include "engine/render/FrameTimeOverlay.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/render/TextRenderer.h"

namespace Kel::Engine {
namespace {

// Turns frame timings into a short line of text and draws it on a dark panel in the output's top
// left corner. AddFrame records each frame but rewrites the text just once per REFRESH_FRAMES,
// while Draw lays out whatever text is current, sized to the output's height. Recording does not
// depend on visibility, so the figures already cover recent frames when the overlay is switched
// on.
constexpr Color PANEL_COLOR{0.0f, 0.0f, 0.0f, 0.7f};
constexpr Color TEXT_COLOR{1.0f, 1.0f, 0.6f, 1.0f};
// Around the text, in ems.
constexpr float MARGIN_EMS = 0.5f;
constexpr float PADDING_EMS = 0.4f;

}  // namespace

void FrameTimeOverlay::AddFrame(double seconds, int ticks) {
    times_.Add(seconds, ticks);
    // The counter starts at REFRESH_FRAMES, so the very first frame produces text; after that,
    // each 15th frame does.
    if (++sinceRefresh_ < REFRESH_FRAMES) {
        return;
    }
    sinceRefresh_ = 0;
    std::array<char, 96> line{};
    // snprintf cuts the line to the buffer's size and ends it with a null, which the assign below
    // relies on.
    std::snprintf(line.data(), line.size(), "frame %.1f ms  p99 %.1f ms  behind %d ticks",
                  times_.LastSeconds() * 1000.0, times_.Percentile99Seconds() * 1000.0,
                  times_.TicksBehind());
    text_.assign(line.data());
}

void FrameTimeOverlay::Draw(VideoOutput& video, GeometryBatch& batch, TextCache& text) const {
    const PixelSize output = video.OutputSize();
    if (!visible || text_.empty() || output.height <= 0) {
        return;
    }
    // An output 1080 pixels high gives 16 * 1080 / 720 = 24 pixels; tiny outputs stop at 1.
    const float em = std::max(1.0f, FONT_PIXELS_AT_720 * static_cast<float>(output.height) / 720);
    const TextRenderer renderer(text_, em, TEXT_COLOR, TextAlignment::Left);
    // The em is already in pixels, so measuring at scale 1 gives the panel's size in pixels too.
    const Vec2 size = renderer.Measure(text.GetFont(), 1.0f);
    const float margin = MARGIN_EMS * em;
    const float padding = PADDING_EMS * em;
    const float left = margin;
    const float top = margin;
    const float right = left + size.x + 2 * padding;
    const float bottom = top + size.y + 2 * padding;
    // Added before the text, because the batch keeps draw order and the panel must lie beneath it.
    // The default texture is passed, as the panel is plain colour.
    batch.AddQuad({}, {{
                          {{left, top}, PANEL_COLOR, {}},
                          {{right, top}, PANEL_COLOR, {}},
                          {{right, bottom}, PANEL_COLOR, {}},
                          {{left, bottom}, PANEL_COLOR, {}},
                      }});
    // The text's local space is y up, centred vertically on its origin; pixels run down.
    const Transform2D toPixels{1, 0, 0, -1, left + padding, (top + bottom) / 2};
    renderer.Draw({toPixels, Color::White(), batch, text});
    batch.Flush();
}

}  // namespace Kel::Engine
