// Markers flown over an overlay canvas of one unit per pixel.
#include "ui/GarbageFlights.h"

#include <cmath>

#include "engine/App.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace Kel {

// Sets up a canvas drawn at one unit per pixel, so screen positions can be used as they come, and
// flies tweened square markers across it. Each launch adds a child node that follows a curve and
// is destroyed when its tween completes. No list of flights is kept: the child nodes are the
// record, and the count is read from them.
GarbageFlights& GarbageFlights::Create(Engine::Node& parent) {
    Engine::Node& holder = parent.CreateChild("Garbage flights");
    auto& canvas = holder.AddBehaviour<Engine::Canvas>();
    canvas.scaleMode = Engine::Canvas::ScaleMode::ConstantPixelSize;
    canvas.scaleFactor = 1.0f;
    canvas.sortingOrder = SORTING_ORDER;
    return holder.AddBehaviour<GarbageFlights>();
}

// Flying from (0, 0) to (100, 0), the control point is (50, 25) and the curve passes through (50,
// 12.5) at t = 0.5.
Vec2 GarbageFlights::PointOnFlight(Vec2 from, Vec2 to, float t) {
    const Vec2 way = to - from;
    const Vec2 bow = Vec2{-way.y, way.x} * ARC;
    const Vec2 control = from + way * 0.5f + bow;
    // A quadratic curve through the control point's pull.
    const float u = 1 - t;
    return from * (u * u) + control * (2 * u * t) + to * (t * t);
}

void GarbageFlights::Launch(Vec2 from, Vec2 to, float scale, Color color, float duration,
                            Ease ease) {
    Engine::Node& marker = node().CreateChild("GarbageFX_Send");
    auto& layout = marker.AddBehaviour<Engine::RectTransform>();
    layout.Pin({0, 0}, MARKER_SIZE * scale, from);
    marker.AddBehaviour<Engine::UIImage>(color);
    marker.rotation = 45;
    // The callbacks hold references to the marker and its layout, hence the link to the marker's
    // lifetime. The ease changes the pace along the curve, not its shape.
    Engine::Tween::FromTo<float>(
        [&layout, from, to](float t) { layout.anchoredPosition = PointOnFlight(from, to, t); },
        0.0f, 1.0f, duration)
        .SetEase(ease)
        .SetLink(marker.Watch())
        .OnComplete([&marker] { Engine::App::Destroy(marker); });
}

std::size_t GarbageFlights::InFlight() const {
    std::size_t count = 0;
    for (const auto& child : node().Children()) {
        // A marker already being destroyed can still be among the children, so it is not counted.
        count += child->IsDestroying() ? 0 : 1;
    }
    return count;
}

}  // namespace Kel
