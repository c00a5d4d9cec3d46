// Display texts: group separators, the clock (nothing for a negative time) and the warning look
// of the last seconds of a limit.
#include "ui/HudText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace Kel {
namespace {

// Checks the display formatting against tables of inputs and exact results: grouped numbers, the
// clock text, then the warning fraction of a limit. The last test feeds such fractions, 0 to 1,
// into the clock's colour and punch. The tables are walked with EXPECT and stream their input into
// the failure message, so a bad row names itself and the rows after it still run.
TEST(HudTextTest, NumbersGetThousandsSeparators) {
    const struct {
        std::int64_t value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {123456, "123,456"},
        {1234567, "1,234,567"},
        {-1234, "-1,234"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    // The smallest int64_t is in the table because its magnitude does not fit the type, so
    // negating it before grouping would overflow.
    for (const auto& c : cases) {
        EXPECT_EQ(HudText::Grouped(c.value), c.text) << c.value;
    }
}

TEST(HudTextTest, ClockShowsWholeMinutesAndSecondsAndNothingBelowZero) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {0, "00:00"},     {0.99f, "00:00"}, {59.5f, "00:59"}, {65.9f, "01:05"},    {180, "03:00"},
        {6000, "100:00"}, {-0.01f, ""},     {-90, ""},        {std::nanf(""), ""},
    };
    // Fractions are cut, not rounded: 59.5 stays 00:59. Cutting alone would turn -0.01 into 00:00,
    // so the sign has to be tested first. Minutes run past two digits: 6000 / 60 = 100.
    for (const auto& c : cases) {
        EXPECT_EQ(HudText::Clock(c.seconds), c.text) << c.seconds;
    }
}

TEST(HudTextTest, WarningCoversTheLastThirtySecondsOrAShorterLimit) {
    const struct {
        float seconds;
        float limit;
        float warning;
    } cases[] = {
        {90, 90, 0},    {31, 90, 0}, {30, 90, 0}, {15, 90, 0.5f}, {0, 90, 1},
        {10, 20, 0.5f}, {20, 20, 0}, {50, -1, 0}, {-5, 90, 1},
    };
    // The rows fit 1 - seconds / min(30, limit), held within 0 and 1: 15 of 90 gives 1 - 15/30 =
    // 0.5 and 10 of 20 gives 1 - 10/20 = 0.5. A limit of -1 gives no warning.
    for (const auto& c : cases) {
        EXPECT_NEAR(HudText::ClockWarning(c.seconds, c.limit), c.warning, 1e-5f)
            << c.seconds << " of " << c.limit;
    }
}

TEST(HudTextTest, WarningTurnsTheClockRedAndStrengthensThePunch) {
    EXPECT_EQ(HudText::ClockColor(0), Color::White());
    const Color end = HudText::ClockColor(1);
    EXPECT_NEAR(end.r, 1.0f, 1e-5f);
    EXPECT_NEAR(end.g, 0.098f, 1e-5f);
    EXPECT_NEAR(end.b, 0.098f, 1e-5f);
    // Ease-out: past the halfway blend at half the warning.
    EXPECT_LT(HudText::ClockColor(0.5f).g, (1.0f + 0.098f) / 2);
    EXPECT_FLOAT_EQ(HudText::ClockPunch(0), 0.05f);
    EXPECT_FLOAT_EQ(HudText::ClockPunch(1), 0.275f);
}

}  // namespace
}  // namespace Kel
