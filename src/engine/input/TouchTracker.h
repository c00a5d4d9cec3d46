// Keeps the touches of an InputState through their phases as a back end reports fingers going
// down, moving and lifting, hands out their ids and counts taps. Taps are timed in ticks, so a
// replayed or headless run counts them exactly as the live one did.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/input/InputState.h"
#include "support/Math.h"

namespace Kel::Engine {

class TouchTracker {
public:
    // A touch is a tap when it lifts within this many ticks (0.3 s) near where it began; the next
    // touch continues the series when it begins within this many ticks of that lift, near it.
    static constexpr std::int64_t TAP_TICKS = 18;
    // Window pixels.
    static constexpr float TAP_DISTANCE = 40.0f;

    // A new touch in the current tick `tick`; its id, or nullopt when MAX_TOUCHES are down.
    std::optional<std::int32_t> Begin(InputState& state, Vec2 position, TouchType type,
                                      std::int64_t tick);
    // Unknown ids and touches already ended are ignored by these.
    void Move(InputState& state, std::int32_t id, Vec2 position);
    void End(InputState& state, std::int32_t id, Vec2 position, std::int64_t tick);
    void Cancel(InputState& state, std::int32_t id);

private:
    struct Start {
        std::int32_t id;
        Vec2 position;
        std::int64_t tick;
    };
    struct Tap {
        Vec2 position;
        std::int64_t tick;
        std::int32_t count;
    };

    // Removes and returns where the touch began.
    std::optional<Start> TakeStart(std::int32_t id);
    static Touch* Live(InputState& state, std::int32_t id);

    std::vector<Start> starts_;
    std::optional<Tap> lastTap_;
};

}  // namespace Kel::Engine
