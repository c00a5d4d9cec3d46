// The timers every modifier shares.
#include "levels/Modifier.h"

#include "match/GridScript.h"

#include "engine/Time.h"

namespace Kel {

// Initialize loads the delay and life from the settings, Update runs them down by the frame time,
// and PeriodElapsed holds repeated actions back until the delay is over and the match is live.
bool ModifierMatch::IsLive() const {
    return !IsPaused() && !IsOver() && BoardCount() > 0 && Board(0).IsStarted();
}

float Modifier::FrameTime() {
    return Engine::Time::Current().deltaTime;
}

void Modifier::Initialize(ModifierMatch& /*game*/) {
    ttl = Common().duration;
    currentDelay = Common().delay;
}

void Modifier::Update(ModifierMatch& /*game*/) {
    // One timer moves per frame: the frame that ends the delay takes nothing from the life.
    if (currentDelay > 0) {
        currentDelay -= FrameTime();
    } else if (ttl > 0) {
        ttl -= FrameTime();
    }
}

bool Modifier::PeriodElapsed(const ModifierMatch& game, float& left, float period) const {
    if (currentDelay > 0 || !game.IsLive()) {
        return false;
    }
    // A `left` of 0 answers true on the first live frame.
    if (left > 0) {
        left -= FrameTime();
        return false;
    }
    left = period;
    return true;
}

}  // namespace Kel
