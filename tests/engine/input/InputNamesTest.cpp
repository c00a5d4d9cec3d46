/*
 * Checks that names and input values convert both ways without loss. The key test walks the whole
 * numeric range and skips values that are no key, while buttons and axes are contiguous and need
 * no such check. Lookups that fail give nullopt, and a value without a name gives an empty string.
 */
#include "engine/input/InputNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Kel::Engine {
namespace {

TEST(InputNames, EveryKeyHasAUniqueNameThatLeadsBackToIt) {
    std::set<std::string, std::less<>> names;
    int keys = 0;
    for (int value = 0; value < static_cast<int>(KEY_COUNT); ++value) {
        const auto key = KeyFromValue(value);
        if (!key) {
            continue;
        }
        ++keys;
        const std::string_view name = KeyName(*key);
        ASSERT_FALSE(name.empty()) << value;
        // The insert fails on a duplicate, which would make one of the two keys impossible to read
        // back.
        EXPECT_TRUE(names.insert(std::string(name)).second) << name;
        EXPECT_EQ(KeyFromName(name), key) << name;
    }
    // Guards against a KeyFromValue that rejects too much, since skipped values are never tested.
    EXPECT_GT(keys, 100);
    EXPECT_EQ(KeyFromValue(0), std::nullopt);
    EXPECT_EQ(KeyFromValue(50), std::nullopt);  // a hole in the usage codes
    EXPECT_EQ(KeyFromValue(-1), std::nullopt);
    EXPECT_EQ(KeyFromValue(static_cast<int>(KEY_COUNT)), std::nullopt);
}

TEST(InputNames, NamesAreReadWhateverTheirCase) {
    EXPECT_EQ(KeyFromName("left arrow"), Key::LeftArrow);
    EXPECT_EQ(KeyFromName("KEYPAD ENTER"), Key::KeypadEnter);
    EXPECT_EQ(KeyFromName("1"), Key::Digit1);
    // Part of a name is no match, even though "left arrow" is one.
    EXPECT_EQ(KeyFromName("Left"), std::nullopt);
    EXPECT_EQ(KeyFromName(""), std::nullopt);
    EXPECT_EQ(PadButtonFromName("right shoulder"), PadButton::RightShoulder);
    EXPECT_EQ(PadAxisFromName("LEFT TRIGGER"), PadAxis::LeftTrigger);
    EXPECT_EQ(PadButtonFromName("Z"), std::nullopt);
}

TEST(InputNames, EveryControllerButtonAndAxisRoundTrips) {
    for (std::size_t i = 0; i < PAD_BUTTON_COUNT; ++i) {
        const auto button = static_cast<PadButton>(i);
        EXPECT_EQ(PadButtonFromName(PadButtonName(button)), button) << i;
    }
    for (std::size_t i = 0; i < PAD_AXIS_COUNT; ++i) {
        const auto axis = static_cast<PadAxis>(i);
        EXPECT_EQ(PadAxisFromName(PadAxisName(axis)), axis) << i;
    }
    EXPECT_EQ(PadStyleName(PadStyle::PlayStation), "PlayStation");
    // One past the last button must give an empty name, not read beyond the names.
    EXPECT_EQ(PadButtonName(static_cast<PadButton>(PAD_BUTTON_COUNT)), "");
}

}  // namespace
}  // namespace Kel::Engine
