// Output numbers are written one way only, so event logs compare as text.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/verbs/JsonLine.h"

namespace Kel {
namespace {

TEST(JsonLineTest, FormatsNumbersTheSameWayEveryTime) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {3, "3"},
        {0.1f, "0.1"},  // a float's binary noise is rounded away
        {90.000946, "90.0009"},
        {2.5, "2.5"},
        {-0.00001, "0"},  // never "-0"
        {-1.25, "-1.25"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonLine::FormatNumber(c.value), c.text) << c.value;
    }
}

TEST(JsonLineTest, KeepsKeyOrderAndEscapesText) {
    const std::string line = JsonLine()
                                 .Int("frame", -3)
                                 .Text("grid", "1 0\n\"x\"\\\t")
                                 .Bool("isChain", true)
                                 .Append(JsonLine().Number("charge", 0.35f))
                                 .Str();
    EXPECT_EQ(line, R"({"frame":-3,"grid":"1 0\n\"x\"\\\t","isChain":true,"charge":0.35})");
}

}  // namespace
}  // namespace Kel
