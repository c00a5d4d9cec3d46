// A small deterministic pseudo-random generator (PCG32: 64-bit state, 32-bit output), and the one
// engine-global instance that game code draws from when no seeded board generator is given. The
// global one is re-seeded per run and per match; nothing here reads the clock.
#pragma once

#include <cstdint>

namespace Kel {

class Random {
public:
    explicit Random(std::uint64_t seed = 0) { SetSeed(seed); }

    void SetSeed(std::uint64_t seed);
    std::uint64_t Seed() const { return seed_; }

    std::uint32_t NextUInt();
    // Uniform in [0, 1).
    double NextDouble();
    // Uniform integer in [min, max); min when max <= min.
    int Range(int min, int max);
    // Uniform integer in [min, max] (both ends included); min when max <= min.
    int RangeInclusive(int min, int max) { return max <= min ? min : Range(min, max + 1); }
    // min + (max - min) * a uniform double in [0, 1).
    float Range(float min, float max);
    // From min to max, both ends included: one full 32-bit draw scaled onto the range.
    float RangeInclusive(float min, float max);
    // Uniform in [0, 1).
    float Value() { return static_cast<float>(NextDouble()); }

    // The engine-global generator.
    static Random& Global();

private:
    std::uint64_t seed_ = 0;
    std::uint64_t state_ = 0;
};

}  // namespace Kel
