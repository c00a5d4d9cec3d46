// Touch phases, ids and tap counts.
#include "engine/input/TouchTracker.h"

#include <algorithm>

namespace Kel::Engine {
namespace {

// Moves touches held in the caller's InputState from Began through Moved to Ended or Canceled, and
// keeps a private record of where and when each one began. Begin adds both; End and Cancel drop
// the private record but leave the touch in the state with its final phase, so later calls for
// that id are turned away by Live. A quick lift close to the start is kept in lastTap_, which the
// next Begin reads to continue the count.
bool Near(Vec2 a, Vec2 b) {
    return (a - b).Length() <= TouchTracker::TAP_DISTANCE;
}

}  // namespace

std::optional<std::int32_t> TouchTracker::Begin(InputState& state, Vec2 position, TouchType type,
                                                std::int64_t tick) {
    if (state.touches.size() >= MAX_TOUCHES) {
        return std::nullopt;
    }
    // Takes the lowest id not in use: with 1 and 3 present, the new touch gets 2. A finished touch
    // still in the state keeps its id taken and counts towards MAX_TOUCHES.
    std::int32_t id = 1;
    while (state.FindTouch(id) != nullptr) {
        ++id;
    }
    std::int32_t tapCount = 1;
    // Both limits are inclusive: after a first tap lifted at tick 100, a touch at tick 118 gets
    // count 2, one at 119 starts again at 1.
    if (lastTap_ && tick - lastTap_->tick <= TAP_TICKS && Near(position, lastTap_->position)) {
        tapCount = lastTap_->count + 1;
    }
    state.touches.push_back(Touch{id, TouchPhase::Began, type, position, tapCount});
    starts_.push_back(Start{id, position, tick});
    return id;
}

void TouchTracker::Move(InputState& state, std::int32_t id, Vec2 position) {
    Touch* touch = Live(state, id);
    if (touch == nullptr) {
        return;
    }
    touch->position = position;
    // A touch still in Began keeps that phase and takes just the new position, so a move cannot
    // hide its start.
    if (touch->phase != TouchPhase::Began) {
        touch->phase = TouchPhase::Moved;
    }
}

void TouchTracker::End(InputState& state, std::int32_t id, Vec2 position, std::int64_t tick) {
    Touch* touch = Live(state, id);
    if (touch == nullptr) {
        return;
    }
    touch->position = position;
    touch->phase = TouchPhase::Ended;
    // Taken whether or not this proves a tap, so starts_ holds no entry for a finished touch.
    const auto start = TakeStart(id);
    if (start && tick - start->tick <= TAP_TICKS && Near(position, start->position)) {
        lastTap_ = Tap{position, tick, touch->tapCount};
    } else {
        lastTap_.reset();
    }
}

void TouchTracker::Cancel(InputState& state, std::int32_t id) {
    Touch* touch = Live(state, id);
    if (touch == nullptr) {
        return;
    }
    touch->phase = TouchPhase::Canceled;
    TakeStart(id);
    lastTap_.reset();
}

std::optional<TouchTracker::Start> TouchTracker::TakeStart(std::int32_t id) {
    const auto found =
        std::find_if(starts_.begin(), starts_.end(), [id](const Start& s) { return s.id == id; });
    if (found == starts_.end()) {
        return std::nullopt;
    }
    // Copied first, because erasing invalidates the iterator.
    const Start start = *found;
    starts_.erase(found);
    return start;
}

Touch* TouchTracker::Live(InputState& state, std::int32_t id) {
    Touch* touch = state.FindTouch(id);
    if (touch == nullptr || touch->phase == TouchPhase::Ended ||
        touch->phase == TouchPhase::Canceled) {
        return nullptr;
    }
    return touch;
}

}  // namespace Kel::Engine
