/*
 * Checks that the generator repeats itself from a seed and keeps to its ranges, then that the
 * easing curves hit their fixed points and their names parse back. Fixed seeds make the
 * statistical checks give the same result on each run.
 */
#include "support/Random.h"

#include <gtest/gtest.h>

#include "support/Easing.h"

namespace Kel {
namespace {

TEST(Random, SameSeedSameSequenceAndReseedRestarts) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int va = a.Range(0, 1000);
        EXPECT_EQ(va, b.Range(0, 1000));
        // One difference in 100 draws is enough, since two seeds may agree on single draws by
        // chance.
        differs |= va != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
    Random d(42);
    const int first = d.Range(0, 1000);
    // A further draw moves the state on, so the match below can only come from the reseeding.
    d.Range(0, 1000);
    d.SetSeed(42);
    EXPECT_EQ(d.Range(0, 1000), first);
}

TEST(Random, RangesStayInBoundsAndCoverThem) {
    Random r(7);
    int seen[5] = {};
    for (int i = 0; i < 1000; ++i) {
        const int v = r.Range(2, 7);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 7);
        ++seen[v - 2];
        const int w = r.RangeInclusive(0, 3);
        ASSERT_GE(w, 0);
        ASSERT_LE(w, 3);
        const float f = r.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LT(f, 1.0f);
    }
    for (int count : seen) {
        // Five values share 1000 draws, about 200 each; 150 leaves room for an uneven spread.
        EXPECT_GT(count, 150);
    }
    // An empty or reversed range gives its first argument.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
}

// Seeds whose first draw is the lowest and the highest 32-bit value, worked back from the
// generator's output function and seeding steps.
constexpr std::uint64_t SEED_FIRST_DRAW_ZERO = 9624256412291681990ULL;
// Both seeds depend on the exact seeding and output steps: a change to either needs new seeds, and
// the NextUInt checks below fail first to show it.
constexpr std::uint64_t SEED_FIRST_DRAW_ALL_ONES = 8160223694559104710ULL;

TEST(Random, AnInclusiveFloatRangeReachesBothEnds) {
    EXPECT_EQ(Random(SEED_FIRST_DRAW_ZERO).NextUInt(), 0u);
    EXPECT_EQ(Random(SEED_FIRST_DRAW_ALL_ONES).NextUInt(), 0xFFFFFFFFu);
    EXPECT_EQ(Random(SEED_FIRST_DRAW_ZERO).RangeInclusive(4.5f, 9.0f), 4.5f);
    EXPECT_EQ(Random(SEED_FIRST_DRAW_ALL_ONES).RangeInclusive(4.5f, 9.0f), 9.0f);
    Random r(11);
    for (int i = 0; i < 1000; ++i) {
        const float f = r.RangeInclusive(-2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 3.0f);
    }
}

TEST(Easing, CurvesStartAtZeroEndAtOneAndKnownMidpoints) {
    // The loop walks the enum by number, so a curve placed after InOutBack would not be covered
    // until this bound moves.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBack); ++e) {
        const auto ease = static_cast<Ease>(e);
        EXPECT_FLOAT_EQ(Evaluate(ease, 0.0f), 0.0f) << ToString(ease);
        EXPECT_FLOAT_EQ(Evaluate(ease, 1.0f), 1.0f) << ToString(ease);
        Ease parsed{};
        EXPECT_TRUE(TryParseEase(ToString(ease), parsed));
        EXPECT_EQ(parsed, ease);
    }
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
    // OutCubic at 0.5 is 1 - 0.5^3 = 0.875.
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutCubic, 0.5f), 0.875f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutQuart, 0.5f), 0.5f);
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);   // pulls back first
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);  // overshoots
    Ease unused{};
    EXPECT_FALSE(TryParseEase("Bouncy", unused));
}

}  // namespace
}  // namespace Kel
