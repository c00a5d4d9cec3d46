// The frame times' window and its figures.
#include "engine/render/FrameTimes.h"

#include <algorithm>
#include <numeric>

namespace Kel::Engine {

// Keeps recent frames in a ring: next_ is the slot to overwrite, and count_ grows until it reaches
// WINDOW. Until then the filled slots are the first count_ ones, and afterwards all are filled, so
// the figures can read from the start without caring about age. Negative times are stored as zero.
void FrameTimes::Add(double seconds, int ticks) {
    frames_[next_] = {static_cast<float>(std::max(seconds, 0.0)), std::max(ticks - 1, 0)};
    next_ = (next_ + 1) % WINDOW;
    count_ = std::min(count_ + 1, WINDOW);
}

double FrameTimes::LastSeconds() const {
    // Adding WINDOW - 1 steps back one slot without going below zero: next_ = 0 reads slot 299.
    return count_ == 0 ? 0.0 : frames_[(next_ + WINDOW - 1) % WINDOW].seconds;
}

double FrameTimes::Percentile99Seconds() const {
    if (count_ == 0) {
        return 0.0;
    }
    std::array<float, WINDOW> sorted;
    std::transform(frames_.begin(), frames_.begin() + static_cast<std::ptrdiff_t>(count_),
                   sorted.begin(), [](const Frame& f) { return f.seconds; });
    // Nearest rank: the ceil(0.99 n)-th smallest.
    const std::size_t rank = (99 * count_ + 99) / 100;
    // For 300 frames the rank is 29799 / 100 = 297, at index 296; a single frame gives rank 1, so
    // the index never goes below zero.
    const auto at = sorted.begin() + static_cast<std::ptrdiff_t>(rank - 1);
    // Reorders the local copy, so the ring keeps its order; a full sort is not needed for one
    // rank.
    std::nth_element(sorted.begin(), at, sorted.begin() + static_cast<std::ptrdiff_t>(count_));
    return *at;
}

int FrameTimes::TicksBehind() const {
    return std::accumulate(frames_.begin(), frames_.begin() + static_cast<std::ptrdiff_t>(count_),
                           0, [](int sum, const Frame& f) { return sum + f.ticksBehind; });
}

}  // namespace Kel::Engine
