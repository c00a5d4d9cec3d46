/*
 * Steps a 64-bit state by a multiply and an add, and scrambles the state from before each step
 * into 32 output bits. The doubles and ranges are built from those draws, so a seed repeats its
 * results only while the calls come in the same order.
 */
#include "support/Random.h"

#include <limits>

namespace Kel {

namespace {
constexpr std::uint64_t MULTIPLIER = 6364136223846793005ULL;
constexpr std::uint64_t INCREMENT = 1442695040888963407ULL;
}  // namespace

void Random::SetSeed(std::uint64_t seed) {
    seed_ = seed;
    // The first draw takes the state from 0 to INCREMENT; the seed is added to that, and the
    // second draw mixes it through.
    state_ = 0;
    NextUInt();
    state_ += seed;
    NextUInt();
}

std::uint32_t Random::NextUInt() {
    const std::uint64_t old = state_;
    state_ = old * MULTIPLIER + INCREMENT;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // Rotates right by 0 to 31. The mask turns a left shift of 32, undefined when rot is 0, into
    // 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

double Random::NextDouble() {
    // 53 random bits from two draws.
    const std::uint64_t hi = NextUInt() >> 5;  // 27 bits
    const std::uint64_t lo = NextUInt() >> 6;  // 26 bits
    return static_cast<double>((hi << 26) | lo) * (1.0 / 9007199254740992.0);
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // Widened first, as the difference can exceed an int: -2000000000 to 2000000000 spans
    // 4000000000.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift maps a 32-bit draw onto [0, span) without a division.
    const auto offset = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(min + static_cast<std::int64_t>(offset));
}

float Random::Range(float min, float max) {
    return static_cast<float>(min + (static_cast<double>(max) - min) * NextDouble());
}

float Random::RangeInclusive(float min, float max) {
    const double unit = NextUInt() / static_cast<double>(std::numeric_limits<std::uint32_t>::max());
    return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

Random& Random::Global() {
    static Random global(1);
    return global;
}

}  // namespace Kel
