/*
 * Checks how a camera maps world points to screen points and back, and which pixels, points and
 * layers it covers. MakeCamera hangs a configured camera under the fixture's scene, and the tests
 * then question that camera directly, so nothing is drawn. The expected values are worked out by
 * hand for an 800 x 600 screen. Two vertical directions are in play: screen points count y up from
 * the bottom, while PixelViewport counts y down from the top.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Scene.h"

namespace Kel::Engine {
namespace {

constexpr PixelSize SCREEN{800, 600};

class CameraTest : public ::testing::Test {
protected:
    // Each call adds another node to the same scene and leaves the earlier cameras in place, so a
    // test may hold several of the returned references at once.
    Camera& MakeCamera(Vec2 position, float rotation, Rect viewport, float size) {
        Node& node = scene.Root().CreateChild("Camera");
        node.position = Vec3(position);
        node.rotation = rotation;
        Camera& camera = node.AddBehaviour<Camera>();
        camera.viewport = viewport;
        camera.orthographicSize = size;
        return camera;
    }

    Scene scene{"Test"};
};

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << actual << " vs " << expected;
}

TEST_F(CameraTest, WorldToScreenPlacesPointsByViewportRotationAndSize) {
    struct Case {
        std::string name;
        Vec2 position;
        float rotation;
        Rect viewport;
        Vec2 world;
        Vec2 screen;
    };
    // Size 5: the viewport's height shows 10 units; on the full 600-pixel-high screen 60 px each.
    const Case cases[] = {
        {"centre", {0, 0}, 0, {0, 0, 1, 1}, {0, 0}, {400, 300}},
        {"right and up", {0, 0}, 0, {0, 0, 1, 1}, {1, 2}, {460, 420}},
        {"moved camera", {3, -1}, 0, {0, 0, 1, 1}, {3, -1}, {400, 300}},
        // A camera turned a quarter counter-clockwise has world -x as its up: +x goes down the
        // screen.
        {"quarter turn", {0, 0}, 90, {0, 0, 1, 1}, {1, 0}, {400, 240}},
        {"half turn", {0, 0}, 180, {0, 0, 1, 1}, {1, 2}, {340, 180}},
        {"three quarters", {0, 0}, 270, {0, 0, 1, 1}, {1, 0}, {400, 360}},
        // Upper half of the screen: centre at y 450, 30 px per unit.
        {"upper half", {0, 0}, 0, {0, 0.5f, 1, 0.5f}, {1, 1}, {430, 480}},
        {"upper half turned", {0, 0}, 180, {0, 0.5f, 1, 0.5f}, {1, 1}, {370, 420}},
        {"right half", {0, 0}, 0, {0.5f, 0, 0.5f, 1}, {0, 0}, {600, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Camera& camera = MakeCamera(c.position, c.rotation, c.viewport, 5);
        // One row checks both directions, so a sign or scale mistake made alike in both
        // conversions, which a round trip would miss, still shows against the hand-worked pixels.
        ExpectNear(camera.WorldToScreenPoint(c.world, SCREEN), c.screen);
        ExpectNear(camera.ScreenToWorldPoint(c.screen, SCREEN), c.world);
    }
}

TEST_F(CameraTest, ConversionsRoundTripUnderAnyRotationAndViewport) {
    const float rotations[] = {0, 37, 90, 180, 270, -45};
    const Rect viewports[] = {{0, 0, 1, 1}, {0, 0.62f, 1, 0.38f}, {0.5f, 0, 0.5f, 1}};
    const Vec2 points[] = {{0, 0}, {4.5f, -2}, {-7, 11}};
    for (float rotation : rotations) {
        for (const Rect& viewport : viewports) {
            // Size 7.5 shows 15 units, 40 px each at full height. Unrotated, world x -7 lies 32
            // units left of the camera and lands at 400 - 1280 = -880, so points off the screen
            // must convert without clamping.
            const Camera& camera = MakeCamera({25, 3}, rotation, viewport, 7.5f);
            for (Vec2 world : points) {
                ExpectNear(
                    camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world, SCREEN), SCREEN),
                    world);
            }
        }
    }
}

TEST_F(CameraTest, FollowsItsParentButNotItsScale) {
    Node& player = scene.Root().CreateChild("Player");
    player.position = {10, 0, 0};
    player.rotation = 180;
    Node& node = player.CreateChild("Camera");
    node.position = {2, 0, -10};
    node.scale = {3, 3};
    const Camera& camera = node.AddBehaviour<Camera>();
    // The parent's half turn takes the local offset (2, 0) to (-2, 0), hence 10 - 2 = 8.
    ExpectNear(camera.Position(), {8, 0});
    EXPECT_NEAR(std::abs(camera.Rotation()), 180.0f, 1e-3f);
    // One unit right of the camera appears 60 px to the left because of the half turn: 400 - 60 =
    // 340. The node's scale of 3 must not alter that distance.
    ExpectNear(camera.WorldToScreenPoint({9, 0}, SCREEN), {340, 300});
}

TEST_F(CameraTest, PixelViewportCountsFromTheTopAndSharesEdges) {
    const Camera& lower = MakeCamera({}, 0, {0, 0, 1, 0.62f}, 5);
    const Camera& upper = MakeCamera({}, 0, {0, 0.62f, 1, 0.38f}, 5);
    // 0.62 of 601 rows is 372.62, so the shared edge falls inside a pixel. Both viewports must
    // round it to the same row, or a gap or an overlap would appear between them.
    const PixelSize odd{801, 601};
    const PixelRect l = lower.PixelViewport(odd), u = upper.PixelViewport(odd);
    EXPECT_EQ(u.y, 0);
    EXPECT_EQ(u.y + u.height, l.y);
    EXPECT_EQ(l.y + l.height, 601);
    EXPECT_EQ(l.width, 801);
}

TEST_F(CameraTest, ContainsOnlyPointsOfItsViewport) {
    const Camera& camera = MakeCamera({}, 0, {0.5f, 0, 0.5f, 1}, 5);
    EXPECT_TRUE(camera.ContainsScreenPoint({600, 10}, SCREEN));
    EXPECT_FALSE(camera.ContainsScreenPoint({399, 10}, SCREEN));
    // The viewport's rows run from 0 up to but not including 600, so a point at y 600 is already
    // outside.
    EXPECT_FALSE(camera.ContainsScreenPoint({600, 600}, SCREEN));
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
    Camera& camera = MakeCamera({}, 0, {0, 0, 1, 1}, 5);
    camera.cullingMask = Camera::ALL_LAYERS & ~Camera::LayerBit(5);
    EXPECT_TRUE(camera.DrawsLayer(0));
    EXPECT_FALSE(camera.DrawsLayer(5));
    EXPECT_FALSE(camera.DrawsLayer(-1));
    EXPECT_FALSE(camera.DrawsLayer(32));
}

}  // namespace
}  // namespace Kel::Engine
