// How many audio frames one 1/60 s tick is worth at a sample rate. Rates that are not a multiple
// of 60 give ticks of uneven length; the running total keeps every 60 ticks exactly one second.
#pragma once

#include <cstdint>

#include "engine/Time.h"

namespace Kel::Engine {

class TickFrames {
public:
    explicit TickFrames(int sampleRate) : sampleRate_(sampleRate) {}

    // The frames of the next tick.
    int Next() {
        ++ticks_;
        const std::int64_t total = ticks_ * sampleRate_ / TICKS_PER_SECOND;
        const auto frames = static_cast<int>(total - framesSoFar_);
        framesSoFar_ = total;
        return frames;
    }

private:
    std::int64_t sampleRate_;
    std::int64_t ticks_ = 0;
    std::int64_t framesSoFar_ = 0;
};

}  // namespace Kel::Engine
