// The frame-time overlay: the last frame's time, the 99th percentile of the last five seconds and
// the ticks played without being drawn in them, in a small panel at the top left of the output,
// so a player can see stutter. Its text changes a few times a second, so it stays readable and
// is not made again every frame.
#pragma once

#include <string>

#include "engine/render/FrameTimes.h"
#include "engine/render/GeometryBatch.h"
#include "engine/render/TextCache.h"
#include "engine/render/VideoOutput.h"

namespace Kel::Engine {

class FrameTimeOverlay {
public:
    static constexpr int REFRESH_FRAMES = 15;
    // The text's em height in pixels on an output 720 pixels high; it grows with the output.
    static constexpr float FONT_PIXELS_AT_720 = 16.0f;

    bool visible = false;

    // Every frame, shown or not: the time since the frame before and the ticks played for it.
    void AddFrame(double seconds, int ticks);
    const FrameTimes& Times() const { return times_; }
    // "frame 16.7 ms  p99 17.1 ms  behind 0 ticks", as of the last refresh.
    const std::string& Text() const { return text_; }

    // Over everything drawn so far, when visible.
    void Draw(VideoOutput& video, GeometryBatch& batch, TextCache& text) const;

private:
    FrameTimes times_;
    int sinceRefresh_ = REFRESH_FRAMES;
    std::string text_;
};

}  // namespace Kel::Engine
