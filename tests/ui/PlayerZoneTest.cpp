// Player zones: the rectangle and angle of every player for each player count, device and
// opponent mix, and the pause button's place between two boards.
#include "ui/PlayerZone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kel {
namespace {

// Compares the zones that PlayerZone computes with tables of expected ones, then checks the total
// area and the pause button rule. A rectangle is x, y, width and height as fractions of the screen
// with y growing upwards, so {0, 0.5f, 1, 0.5f} is the upper half. The calls share no state:
// ForPlayers returns one zone per player in index order. Its last argument selects between the
// layouts that may turn a board by 180 degrees and the side by side ones, where all stay upright.
struct ZoneCase {
    const char* name;
    int players;
    int computers;
    ScreenMode mode;
    std::vector<PlayerZone> zones;
};

// Layouts depend on the orientation alone; the device names are shorthand for it in these tests.
const ScreenMode PHONE = ScreenMode::Portrait;
const ScreenMode TABLET = ScreenMode::Landscape;

// Computers are included in the player count, so 2 and 1 mean one human and one computer. Against
// a computer the phone's split is uneven, 0.62 + 0.38 = 1, and on a tablet the computer's board
// stays upright while a second human's is turned. With three or four players, neither the device
// nor the number of computers changes the expected zones. Four players run clockwise from the
// lower left, whereas five fill rows from the upper left.
const std::vector<ZoneCase> ZONE_CASES = {
    {"one player on a tablet", 1, 0, TABLET, {{0, 0, {0, 0, 1, 1}}}},
    {"one player on a phone", 1, 0, PHONE, {{0, 0, {0, 0, 1, 1}}}},
    {"phone against the computer",
     2,
     1,
     PHONE,
     {{0, 0, {0, 0, 1, 0.62f}}, {1, 180, {0, 0.62f, 1, 0.38f}}}},
    {"phone, two humans", 2, 0, PHONE, {{0, 0, {0, 0, 1, 0.5f}}, {1, 180, {0, 0.5f, 1, 0.5f}}}},
    {"tablet against the computer",
     2,
     1,
     TABLET,
     {{0, 0, {0, 0, 0.5f, 1}}, {1, 0, {0.5f, 0, 0.5f, 1}}}},
    {"tablet, two humans", 2, 0, TABLET, {{0, 0, {0, 0, 0.5f, 1}}, {1, 180, {0.5f, 0, 0.5f, 1}}}},
    {"three players on a phone",
     3,
     0,
     PHONE,
     {{0, 0, {0, 0, 1, 0.5f}},
      {1, 180, {0, 0.5f, 0.5f, 0.5f}},
      {2, 180, {0.5f, 0.5f, 0.5f, 0.5f}}}},
    {"three players on a tablet",
     3,
     2,
     TABLET,
     {{0, 0, {0, 0, 1, 0.5f}},
      {1, 180, {0, 0.5f, 0.5f, 0.5f}},
      {2, 180, {0.5f, 0.5f, 0.5f, 0.5f}}}},
    {"four players: 1 and 2 upside down above",
     4,
     0,
     TABLET,
     {{0, 0, {0, 0, 0.5f, 0.5f}},
      {1, 180, {0, 0.5f, 0.5f, 0.5f}},
      {2, 180, {0.5f, 0.5f, 0.5f, 0.5f}},
      {3, 0, {0.5f, 0, 0.5f, 0.5f}}}},
    {"four players on a phone",
     4,
     3,
     PHONE,
     {{0, 0, {0, 0, 0.5f, 0.5f}},
      {1, 180, {0, 0.5f, 0.5f, 0.5f}},
      {2, 180, {0.5f, 0.5f, 0.5f, 0.5f}},
      {3, 0, {0.5f, 0, 0.5f, 0.5f}}}},
    {"five players: three columns, upper half first",
     5,
     0,
     TABLET,
     {{0, 0, {0, 0.5f, 1 / 3.0f, 0.5f}},
      {1, 0, {1 / 3.0f, 0.5f, 1 / 3.0f, 0.5f}},
      {2, 0, {2 / 3.0f, 0.5f, 1 / 3.0f, 0.5f}},
      {3, 0, {0, 0, 1 / 3.0f, 0.5f}},
      {4, 0, {1 / 3.0f, 0, 1 / 3.0f, 0.5f}}}},
};

TEST(PlayerZoneTest, ZonesForEveryPlayerCountAndDevice) {
    for (const ZoneCase& c : ZONE_CASES) {
        SCOPED_TRACE(c.name);
        const std::vector<PlayerZone> zones =
            PlayerZone::ForPlayers(c.players, c.computers, c.mode, true);
        // Has to stop the test on a mismatch, since the loop indexes both lists by the same i.
        ASSERT_EQ(zones.size(), c.zones.size());
        for (std::size_t i = 0; i < zones.size(); ++i) {
            EXPECT_EQ(zones[i].index, c.zones[i].index) << i;
            EXPECT_FLOAT_EQ(zones[i].angle, c.zones[i].angle) << i;
            EXPECT_FLOAT_EQ(zones[i].rect.x, c.zones[i].rect.x) << i;
            EXPECT_FLOAT_EQ(zones[i].rect.y, c.zones[i].rect.y) << i;
            EXPECT_FLOAT_EQ(zones[i].rect.width, c.zones[i].rect.width) << i;
            EXPECT_FLOAT_EQ(zones[i].rect.height, c.zones[i].rect.height) << i;
        }
    }
}

TEST(PlayerZoneTest, ZonesTileTheScreenWithoutOverlap) {
    for (int players = 1; players <= 6; ++players) {
        for (ScreenMode mode : {PHONE, TABLET}) {
            float area = 0;
            for (const PlayerZone& z : PlayerZone::ForPlayers(players, 0, mode, true)) {
                area += z.rect.width * z.rect.height;
                EXPECT_GE(z.rect.x, 0);
                // The small slack absorbs rounding: with three columns, x + width adds thirds that
                // have no exact float value.
                EXPECT_LE(z.rect.XMax(), 1.0001f);
                EXPECT_LE(z.rect.YMax(), 1.0001f);
            }
            // Odd counts above four leave one cell of the grid free.
            const float expected = players > 4 && players % 2 == 1
                                       ? 1 - 0.5f / static_cast<float>((players + 1) / 2)
                                       : 1.0f;
            // Five players use a grid of (5 + 1) / 2 = 3 columns and two rows. One cell covers 0.5
            // / 3 of the screen, so the expected area is about 0.8333. Six players fill the same
            // grid and reach 1.
            EXPECT_NEAR(area, expected, 1e-5f) << players;
        }
    }
}

TEST(PlayerZoneTest, PauseButtonMovesBetweenBoardsOnlyOnAPhoneAgainstTheComputer) {
    // The one combination that centres the button. The four calls below each change a single
    // argument of it, so a failure points at the condition that was lost.
    EXPECT_TRUE(PlayerZone::CentresPauseButton(2, 1, PHONE, true));
    EXPECT_FALSE(PlayerZone::CentresPauseButton(2, 0, PHONE, true));
    EXPECT_FALSE(PlayerZone::CentresPauseButton(2, 1, TABLET, true));
    EXPECT_FALSE(PlayerZone::CentresPauseButton(3, 1, PHONE, true));
    EXPECT_FALSE(PlayerZone::CentresPauseButton(2, 1, PHONE, false));
}

// Before a desktop's screen every board is upright: columns side by side on a landscape screen,
// rows of two from the top on a portrait one.
TEST(PlayerZoneTest, SideBySideEveryBoardIsUprightAndTheZonesTileTheScreen) {
    // Index and angle are left out because they are the same rule for all rows: list position and
    // 0. On a portrait screen player 0 is at the top here, not at the bottom, and a third board
    // keeps half the width, leaving the lower right cell free.
    const struct {
        int players;
        ScreenMode mode;
        std::vector<Rect> rects;
    } cases[] = {
        {2, TABLET, {{0, 0, 0.5f, 1}, {0.5f, 0, 0.5f, 1}}},
        {3, TABLET, {{0, 0, 1 / 3.0f, 1}, {1 / 3.0f, 0, 1 / 3.0f, 1}, {2 / 3.0f, 0, 1 / 3.0f, 1}}},
        {4,
         TABLET,
         {{0, 0, 0.25f, 1}, {0.25f, 0, 0.25f, 1}, {0.5f, 0, 0.25f, 1}, {0.75f, 0, 0.25f, 1}}},
        {2, PHONE, {{0, 0.5f, 1, 0.5f}, {0, 0, 1, 0.5f}}},
        {3, PHONE, {{0, 0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}, {0, 0, 0.5f, 0.5f}}},
        {4,
         PHONE,
         {{0, 0.5f, 0.5f, 0.5f},
          {0.5f, 0.5f, 0.5f, 0.5f},
          {0, 0, 0.5f, 0.5f},
          {0.5f, 0, 0.5f, 0.5f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.players) + (c.mode == PHONE ? " portrait" : " landscape"));
        // One computer is passed throughout, yet two portrait boards still get equal halves: the
        // 0.62 split belongs to the other layout.
        const std::vector<PlayerZone> zones = PlayerZone::ForPlayers(c.players, 1, c.mode, false);
        ASSERT_EQ(zones.size(), c.rects.size());
        for (std::size_t i = 0; i < zones.size(); ++i) {
            EXPECT_EQ(zones[i].index, static_cast<int>(i));
            EXPECT_EQ(zones[i].angle, 0.0f);
            EXPECT_NEAR(zones[i].rect.x, c.rects[i].x, 1e-6f) << i;
            EXPECT_NEAR(zones[i].rect.y, c.rects[i].y, 1e-6f) << i;
            EXPECT_NEAR(zones[i].rect.width, c.rects[i].width, 1e-6f) << i;
            EXPECT_NEAR(zones[i].rect.height, c.rects[i].height, 1e-6f) << i;
        }
    }
}

}  // namespace
}  // namespace Kel
