// Numbers kept in memory as value plus a random offset, so that a memory scanner searching for the
// score on screen does not find it. Only plain values are ever saved or sent; every arithmetic
// result is masked afresh.
#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

#include "support/Random.h"

namespace Kel {

// The generator of the masks: its own, so masking a score never moves the generators whose draws
// shape a match.
Random& MaskRandom();

template <typename T>
class SafeVar {
public:
    static_assert(sizeof(T) == 4 || sizeof(T) == 8);
    // The offset is added to the value's bit pattern with unsigned wrap-around: exact for every
    // value, floats included (adding it as a float would round small values away), and free of
    // signed overflow.
    using Bits = std::conditional_t<sizeof(T) == 8, std::uint64_t, std::uint32_t>;

    T Value() const {
        return std::bit_cast<T>(static_cast<Bits>(v_ - std::bit_cast<Bits>(offset_)));
    }
    void SetValue(T value) {
        v_ = static_cast<Bits>(std::bit_cast<Bits>(value) + std::bit_cast<Bits>(offset_));
    }

    // The stored form and its mask.
    Bits Masked() const { return v_; }
    T Offset() const { return offset_; }

protected:
    SafeVar(T value, T offset) : offset_(offset) { SetValue(value); }
    ~SafeVar() = default;
    SafeVar(const SafeVar&) = default;
    SafeVar& operator=(const SafeVar&) = default;

private:
    Bits v_{};
    T offset_{};
};

// A masked 64-bit signed integer; arithmetic wraps around like the machine's.
class SafeLong : public SafeVar<std::int64_t> {
public:
    // Offsets are integers in [0, OFFSET_LIMIT).
    static constexpr int OFFSET_LIMIT = 42000;

    explicit SafeLong(std::int64_t value = 0, Random& random = MaskRandom())
        : SafeVar(value, random.Range(0, OFFSET_LIMIT)) {}

    friend SafeLong operator+(const SafeLong& a, std::int64_t b);
    friend SafeLong operator-(const SafeLong& a, std::int64_t b);
    friend SafeLong operator*(const SafeLong& a, std::int64_t b);
    // Truncates toward zero; a zero divisor gives 0.
    friend SafeLong operator/(const SafeLong& a, std::int64_t b);

    friend SafeLong operator+(const SafeLong& a, const SafeLong& b) { return a + b.Value(); }
    friend SafeLong operator-(const SafeLong& a, const SafeLong& b) { return a - b.Value(); }
    friend SafeLong operator*(const SafeLong& a, const SafeLong& b) { return a * b.Value(); }
    friend SafeLong operator/(const SafeLong& a, const SafeLong& b) { return a / b.Value(); }
};

// A masked 32-bit float; arithmetic follows IEEE rules.
class SafeFloat : public SafeVar<float> {
public:
    // Offsets are floats in [0, OFFSET_LIMIT], both ends included.
    static constexpr float OFFSET_LIMIT = 42000.0f;

    explicit SafeFloat(float value = 0.0f, Random& random = MaskRandom())
        : SafeVar(value, DrawOffset(random)) {}

    friend SafeFloat operator+(const SafeFloat& a, float b) { return SafeFloat(a.Value() + b); }
    friend SafeFloat operator-(const SafeFloat& a, float b) { return SafeFloat(a.Value() - b); }
    friend SafeFloat operator*(const SafeFloat& a, float b) { return SafeFloat(a.Value() * b); }
    friend SafeFloat operator/(const SafeFloat& a, float b) { return SafeFloat(a.Value() / b); }

    friend SafeFloat operator+(const SafeFloat& a, const SafeFloat& b) { return a + b.Value(); }
    friend SafeFloat operator-(const SafeFloat& a, const SafeFloat& b) { return a - b.Value(); }
    friend SafeFloat operator*(const SafeFloat& a, const SafeFloat& b) { return a * b.Value(); }
    friend SafeFloat operator/(const SafeFloat& a, const SafeFloat& b) { return a / b.Value(); }

private:
    static float DrawOffset(Random& random);
};

}  // namespace Kel
