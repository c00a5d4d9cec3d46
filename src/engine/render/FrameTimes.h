// The windowed loop's recent frames: how long each took since the one before, and how many ticks
// were played for it beyond the one it shows (ticks the loop was behind and caught up without
// drawing them). Kept for the last WINDOW frames, without allocating.
#pragma once

#include <array>
#include <cstddef>

namespace Kel::Engine {

class FrameTimes {
public:
    // Five seconds at 60 frames a second.
    static constexpr std::size_t WINDOW = 300;

    // ticks: the ticks played since the frame before, the drawn one included.
    void Add(double seconds, int ticks);
    std::size_t Count() const { return count_; }
    // Zero before the first frame.
    double LastSeconds() const;
    // The smallest frame time that at least 99 % of the frames kept do not exceed.
    double Percentile99Seconds() const;
    // The ticks played without being drawn over the frames kept.
    int TicksBehind() const;

private:
    struct Frame {
        float seconds = 0.0f;
        int ticksBehind = 0;
    };

    std::array<Frame, WINDOW> frames_{};
    std::size_t next_ = 0;
    std::size_t count_ = 0;
};

}  // namespace Kel::Engine
