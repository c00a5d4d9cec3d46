// Masked numbers: exact round trips, offsets in range and fresh per result, wrapping arithmetic.
#include "support/SafeVar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace Kel {
namespace {

// The ends of the range, where masking and arithmetic have to wrap.
constexpr std::int64_t MIN = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();

TEST(SafeLong, HoldsTheValueUnderADrawnOffset) {
    Random random(3);
    std::set<std::int64_t> offsets;
    for (int i = 0; i < 200; ++i) {
        const SafeLong five(5, random);
        EXPECT_EQ(five.Value(), 5);
        ASSERT_GE(five.Offset(), 0);
        ASSERT_LT(five.Offset(), SafeLong::OFFSET_LIMIT);
        // The sum is taken unsigned, where overflow wraps by definition; signed overflow would be
        // undefined.
        EXPECT_EQ(five.Masked(), 5u + static_cast<std::uint64_t>(five.Offset()));
        offsets.insert(five.Offset());
    }
    // Repeats among 200 draws are allowed, but a constant or rarely changing offset fails.
    EXPECT_GT(offsets.size(), 150u);

    // The extremes survive masking: the stored field wraps, the value does not change.
    for (const std::int64_t value : {MIN, MIN + 1, std::int64_t{-1}, std::int64_t{0}, MAX}) {
        SafeLong masked(value, random);
        EXPECT_EQ(masked.Value(), value);
        // Setting a value on an existing object must survive the extremes as construction does.
        masked.SetValue(value);
        EXPECT_EQ(masked.Value(), value);
    }
}

TEST(SafeLong, SameSeedSameOffsets) {
    Random a(11), b(11);
    for (int i = 0; i < 20; ++i) {
        // Each pass builds one object from each generator, which keeps the two in step.
        EXPECT_EQ(SafeLong(i, a).Offset(), SafeLong(i, b).Offset());
    }
}

TEST(SafeLong, EveryResultIsAFreshlyMaskedObject) {
    const SafeLong five(5);
    std::set<std::int64_t> offsets;
    for (int i = 0; i < 50; ++i) {
        // The sum gets an offset of its own and leaves its operand as it was; an offset carried
        // over from five would leave a single entry in the set.
        const SafeLong eight = five + 3;
        EXPECT_EQ(eight.Value(), 8);
        EXPECT_EQ(five.Value(), 5);
        offsets.insert(eight.Offset());
    }
    EXPECT_GT(offsets.size(), 40u);
}

struct LongCase {
    std::int64_t a;
    char op;
    std::int64_t b;
    std::int64_t expected;
};

// The right operand is a template parameter, so one helper reaches both the plain and the masked
// overloads. Any operator other than +, - and * divides.
SafeLong Apply(const SafeLong& a, char op, const auto& b) {
    switch (op) {
        case '+':
            return a + b;
        case '-':
            return a - b;
        case '*':
            return a * b;
        default:
            return a / b;
    }
}

TEST(SafeLong, ArithmeticWithMaskedAndPlainRightOperands) {
    // Division by zero gives 0 instead of trapping. Overflow wraps modulo 2^64: MAX * 2 is 2^64 -
    // 2, which reads as -2, and MIN / -1 comes back as MIN.
    const LongCase cases[] = {
        {5, '+', 3, 8},      {5, '-', 8, -3},
        {-4, '*', 6, -24},   {7, '/', 2, 3},
        {-7, '/', 2, -3},  // toward zero, not down
        {7, '/', -2, -3},    {42, '/', 0, 0},
        {MIN, '/', 0, 0},    {MAX, '+', 1, MIN},  // wraps like the machine
        {MIN, '-', 1, MAX},  {MAX, '*', 2, -2},
        {MIN, '/', -1, MIN},  // the one quotient that does not fit
        {MIN, '/', 1, MIN},  {MIN, '*', -1, MIN},
    };
    for (const auto& c : cases) {
        const SafeLong a(c.a);
        EXPECT_EQ(Apply(a, c.op, c.b).Value(), c.expected) << c.a << ' ' << c.op << ' ' << c.b;
        EXPECT_EQ(Apply(a, c.op, SafeLong(c.b)).Value(), c.expected)
            << c.a << ' ' << c.op << " masked " << c.b;
    }
}

TEST(SafeFloat, OffsetsStayInRangeAndValuesRoundTripExactly) {
    Random random(5);
    for (int i = 0; i < 1000; ++i) {
        const SafeFloat f(0.0f, random);
        ASSERT_GE(f.Offset(), 0.0f);
        // The float limit itself may be drawn, unlike the SafeLong limit, which is exclusive.
        ASSERT_LE(f.Offset(), SafeFloat::OFFSET_LIMIT);
    }
    // Small, huge, negative and special values keep every bit, whatever the offset.
    const float values[] = {0.1f,
                            -0.0f,
                            1e-30f,
                            -123.456f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity()};
    for (const float value : values) {
        for (int i = 0; i < 20; ++i) {
            const SafeFloat f(value, random);
            // Bits are compared because -0.0f == 0.0f holds, so a lost sign would pass a plain
            // comparison.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(f.Value()), std::bit_cast<std::uint32_t>(value))
                << value;
        }
    }
    // NaN never equals itself, so only its being NaN is checked, not its bits.
    EXPECT_TRUE(std::isnan(SafeFloat(std::nanf(""), random).Value()));
}

TEST(SafeFloat, ArithmeticWithMaskedAndPlainRightOperands) {
    // These operands and results are exact in binary, which allows EXPECT_EQ without a tolerance.
    const SafeFloat a(1.5f);
    EXPECT_EQ((a + 0.25f).Value(), 1.75f);
    EXPECT_EQ((a - SafeFloat(2.0f)).Value(), -0.5f);
    EXPECT_EQ((a * 4.0f).Value(), 6.0f);
    EXPECT_EQ((a / SafeFloat(0.5f)).Value(), 3.0f);
    // Floats follow the usual rule and give infinity, where SafeLong gives 0.
    EXPECT_EQ((a / 0.0f).Value(), std::numeric_limits<float>::infinity());
}

}  // namespace
}  // namespace Kel
