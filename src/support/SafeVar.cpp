// Arithmetic of the masked numbers. SafeLong works in unsigned 64-bit arithmetic, so a result
// that leaves the signed range wraps around instead of being undefined.
#include "support/SafeVar.h"

namespace Kel {

Random& MaskRandom() {
    static Random random(0x5AFE);
    return random;
}

namespace {
std::int64_t Wrap(std::uint64_t bits) {
    return static_cast<std::int64_t>(bits);
}
std::uint64_t Bits(std::int64_t value) {
    return static_cast<std::uint64_t>(value);
}
}  // namespace

SafeLong operator+(const SafeLong& a, std::int64_t b) {
    return SafeLong(Wrap(Bits(a.Value()) + Bits(b)));
}

SafeLong operator-(const SafeLong& a, std::int64_t b) {
    return SafeLong(Wrap(Bits(a.Value()) - Bits(b)));
}

SafeLong operator*(const SafeLong& a, std::int64_t b) {
    return SafeLong(Wrap(Bits(a.Value()) * Bits(b)));
}

SafeLong operator/(const SafeLong& a, std::int64_t b) {
    if (b == 0) {
        return SafeLong(0);
    }
    // The one quotient outside the range: the minimum divided by -1 wraps to itself.
    if (b == -1) {
        return SafeLong(Wrap(0 - Bits(a.Value())));
    }
    return SafeLong(a.Value() / b);
}

float SafeFloat::DrawOffset(Random& random) {
    return random.RangeInclusive(0.0f, OFFSET_LIMIT);
}

}  // namespace Kel
