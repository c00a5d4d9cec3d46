// Garbage on its way: a marker for every piece a combo sends, flying over the screen from the
// sender's combo to the target's incoming strip for as long as the rules keep the piece in flight.
// It only draws; the piece arrives by the target board's own timer.
#pragma once

#include <cstddef>

#include "engine/Behaviour.h"
#include "support/Easing.h"
#include "support/Math.h"

namespace Kel {

class GarbageFlights : public Engine::Behaviour {
public:
    // Over the boards and their displays, under the match's buttons.
    static constexpr int SORTING_ORDER = 5;
    static constexpr Vec2 MARKER_SIZE{34.0f, 34.0f};
    // How high the flight arcs over the straight line, as a share of its length.
    static constexpr float ARC = 0.25f;

    // A child of parent with its own overlay canvas.
    static GarbageFlights& Create(Engine::Node& parent);

    // Screen pixels from the bottom-left, y up. A wider piece flies a larger marker (scale 0.5
    // to 1). A power's send effect flies the same way, on its own ease.
    void Launch(Vec2 from, Vec2 to, float scale, Color color, float duration,
                Ease ease = Ease::InQuad);
    std::size_t InFlight() const;

    // Where a flight stands after `t` of its way (0 to 1): along an arc bowed to the left of
    // the way from `from` to `to`.
    static Vec2 PointOnFlight(Vec2 from, Vec2 to, float t);
};

}  // namespace Kel
