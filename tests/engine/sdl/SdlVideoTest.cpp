/*
 * Renders through SdlVideo on SDL's dummy driver and checks the pixels read back, then covers text
 * measuring and PNG writing on their own. The fixture owns a window and a scene; its helpers add
 * nodes and cameras, each camera seeing a single layer, and SceneRenderer draws the tree into the
 * video. Expected pixel positions follow from the 320x240 output and 60 pixels per world unit,
 * with world (0, 0) at pixel (160, 120). The frame must be read before it is presented.
 */
#include "engine/sdl/SdlVideo.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/Scene.h"
#include "engine/render/AlphaGroup.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/sdl/PngWriter.h"

namespace Kel::Engine {
namespace {

constexpr int WIDTH = 320, HEIGHT = 240;
constexpr int WORLD_LAYER = 0, OVERLAY_LAYER = 1;
const Rgba8 RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255};

// Compares red, green and blue but not alpha; the tolerance is in steps of a 0 to 255 channel.
void ExpectColour(const Image& image, int x, int y, Rgba8 expected, int tolerance = 2) {
    const Rgba8 p = image.GetPixel(x, y);
    EXPECT_NEAR(p.r, expected.r, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(p.g, expected.g, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(p.b, expected.b, tolerance) << "at " << x << "," << y;
}

// Columns between the first and the last white pixel within rows [top, bottom) of the left half.
int LitWidth(const Image& image, int top, int bottom) {
    // If nothing is lit these values stay, and the result is negative (-1 - 320 + 1 = -320), so
    // the width checks fail.
    int first = image.Width(), last = -1;
    for (int y = top; y < bottom; ++y) {
        // The left half holds the two texts; the squares drawn on the right would otherwise widen
        // the span.
        for (int x = 0; x < image.Width() / 2; ++x) {
            if (image.GetPixel(x, y).g > 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return last - first + 1;
}

class SdlVideoTest : public ::testing::Test {
protected:
    // Runs before any fixture object is built. SetUp would be too late, since the member `video`
    // opens during construction.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 0); }

    // 60 pixels square, which at the 60 pixels per unit passed to the sprites makes one world
    // unit.
    Texture Solid(Rgba8 colour) { return video.CreateTexture(Image(60, 60, colour)); }

    Node& Add(std::string name, Vec2 position, int layer, std::unique_ptr<Drawable> drawable) {
        Node& node = scene.Root().CreateChild(std::move(name));
        node.position = Vec3(position);
        node.layer = layer;
        node.SetDrawable(std::move(drawable));
        return node;
    }

    Camera& AddCamera(std::string name, float rotation, int layer, float depth) {
        Node& node = scene.Root().CreateChild(std::move(name));
        node.rotation = rotation;
        Camera& camera = node.AddBehaviour<Camera>();
        camera.orthographicSize = 2;  // 60 pixels per unit on a 240-pixel-high screen
        // One layer per camera, so the rotated world camera leaves the overlay items alone and the
        // other way round.
        camera.cullingMask = Camera::LayerBit(layer);
        camera.depth = depth;
        return camera;
    }

    SdlVideo video{{"Tavrik", {false, false, WIDTH, HEIGHT}, {}, {}}};
    // Declared after `video`, so the nodes and their drawables are destroyed while the video still
    // exists.
    Scene scene{"Test"};
};

TEST_F(SdlVideoTest, DrawsARotatedCameraAnAnimationFrameBoldTextAndAFadedItem) {
    ASSERT_TRUE(video.IsOpen());
    ASSERT_TRUE(video.GetFont().IsAvailable()) << "fonts-dejavu-core is needed";
    Time::Reset();

    // The world camera is turned a quarter counter-clockwise: world +x goes down the screen.
    AddCamera("World camera", 90, WORLD_LAYER, 0);
    Add("Red", {1, 0}, WORLD_LAYER,
        std::make_unique<SpriteRenderer>(Sprite::FromTexture(Solid(RED), 60)));
    auto animated = std::make_unique<SpriteRenderer>();
    // At 10 frames a second each image lasts 0.1 s, so the six ticks below end on the blue one.
    animated->animator.SetAnimations(
        {{"cycle",
          {Sprite::FromTexture(Solid(GREEN), 60), Sprite::FromTexture(Solid(BLUE), 60)},
          10,
          true}});
    animated->animator.Play("cycle");
    Add("Animated", {0, 1}, WORLD_LAYER, std::move(animated));
    for (int tick = 0; tick < 6; ++tick) {
        Time::Current().Advance();  // 0.1 s: the second frame
    }

    Camera& overlay = AddCamera("Overlay camera", 0, OVERLAY_LAYER, 1);
    // Without this the overlay camera, drawn second because of its depth of 1, would clear away
    // the world camera's picture.
    overlay.clearColor.reset();
    // World (-1.5, 1.3) is pixel (160 - 90, 120 - 78) = (70, 42); the bold text lies as far below
    // the centre, at row 198. LitWidth's row ranges are set around these two.
    Add("Regular", {-1.5f, 1.3f}, OVERLAY_LAYER,
        std::make_unique<TextRenderer>("Tavrik", 0.5f, Color::White()));
    Add("Bold", {-1.5f, -1.3f}, OVERLAY_LAYER,
        std::make_unique<TextRenderer>("<b>Tavrik</b>", 0.5f, Color::White()));
    Add("Backing", {2, 1.3f}, OVERLAY_LAYER,
        std::make_unique<ShapeRenderer>(ShapeRenderer::Shape::Rectangle, Vec2{0.5f, 0.5f},
                                        Color{1, 0, 0, 1}));
    // The alpha sits on the parent, so the child has to inherit it: its own colour is opaque
    // white.
    Node& group = scene.Root().CreateChild("Faded group");
    group.AddBehaviour<AlphaGroup>(0.5f);
    Node& faded = group.CreateChild("Faded");
    faded.position = {2, 1.3f, 0};
    faded.layer = OVERLAY_LAYER;
    // Draws it over "Backing", which has the same place and size.
    faded.sortingOrder = 1;
    faded.SetDrawable(std::make_unique<ShapeRenderer>(ShapeRenderer::Shape::Rectangle,
                                                      Vec2{0.5f, 0.5f}, Color::White()));

    SceneRenderer renderer(video);
    const Node* roots[] = {&scene.Root()};
    renderer.Render(roots);
    // Read before Present, as SDL does not promise what the back buffer holds afterwards.
    const Image frame = video.ReadPixels();
    video.Present();
    ASSERT_EQ(frame.Width(), WIDTH);
    ASSERT_EQ(frame.Height(), HEIGHT);

    // Red at world (1, 0): below the centre, not to its right.
    ExpectColour(frame, 160, 180, RED);
    // The turned camera shows world +y to the right, so (0, 1) lands at (160 + 60, 120).
    ExpectColour(frame, 220, 120, BLUE);
    // Beside both squares: the red one spans columns 130 to 190, and the animated one ends at row
    // 150.
    ExpectColour(frame, 250, 180, {0, 0, 0, 255});
    // Half-transparent white over red.
    ExpectColour(frame, 280, 42, {255, 128, 128, 255}, 3);
    const int regular = LitWidth(frame, 20, 64), bold = LitWidth(frame, 176, 220);
    // A minimum width, so that missing text cannot pass the comparison with bold.
    EXPECT_GT(regular, 40);
    EXPECT_GT(bold, regular);

    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tavrik-render-test-" + std::to_string(getpid()));
    const std::filesystem::path file = folder / "frame.png";
    // Nothing here creates the folder, so WritePng has to.
    ASSERT_TRUE(WritePng(frame, file));
    int width = 0, height = 0, channels = 0;
    // The 4 asks stb_image for RGBA whatever the file stores, which fixes the step of 4 bytes per
    // pixel used below.
    stbi_uc* loaded = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(width, WIDTH);
    EXPECT_EQ(height, HEIGHT);
    const stbi_uc* red = loaded + (180 * WIDTH + 160) * 4;
    EXPECT_EQ(red[0], 255);
    EXPECT_EQ(red[1], 0);
    stbi_image_free(loaded);
    std::filesystem::remove_all(folder);
}

TEST_F(SdlVideoTest, ReadsBackTheOutputSizeAndDestroyedTexturesDrawNothing) {
    ASSERT_TRUE(video.IsOpen());
    EXPECT_EQ(video.OutputSize(), (PixelSize{WIDTH, HEIGHT}));
    const Texture texture = Solid(RED);
    video.DestroyTexture(texture);
    video.BeginFrame();
    const Vertex corners[] = {{{0, 0}, Color::White(), {0, 0}},
                              {{WIDTH, 0}, Color::White(), {1, 0}},
                              {{0, HEIGHT}, Color::White(), {0, 1}}};
    const int triangle[] = {0, 1, 2};
    // The corners are white and (10, 10) lies inside the triangle, so drawing it untextured in
    // place of the destroyed texture would show up as white.
    video.DrawTriangles(texture, corners, triangle);
    ExpectColour(video.ReadPixels(), 10, 10, {0, 0, 0, 255});
}

TEST(SdlText, AMissingFontMeasuresAndDrawsNothing) {
    SdlText font("/nonexistent/NoSuchFont.ttf");
    EXPECT_FALSE(font.IsAvailable());
    EXPECT_EQ(font.Measure("Tavrik", false, 20), (PixelSize{}));
    EXPECT_TRUE(font.Render("Tavrik", true, 20).IsEmpty());
}

TEST(SdlText, CharactersTheMainFaceLacksComeFromAnotherAndNoneCountsAsMissing) {
    SdlText font;
    ASSERT_TRUE(font.IsAvailable());
    const int latin = font.Measure("Go", false, 24).width;
    // Kana from a fallback face, on the same line as the Latin letters.
    const Image mixed = font.Render("Go \u30b9\u30bf\u30fc\u30c8", true, 24);
    // Four kana at size 24 must add more than 36 pixels, so a line that dropped them would fail.
    EXPECT_GT(mixed.Width(), latin + 3 * 12);
    EXPECT_EQ(font.Measure("Go \u30b9\u30bf\u30fc\u30c8", true, 24).width, mixed.Width());
    EXPECT_EQ(font.MissingGlyphs(), 0u);
    // A private-use character: no face has it. Drawing counts it; measuring does not.
    font.Measure("\ue001", false, 24);
    EXPECT_EQ(font.MissingGlyphs(), 0u);
    EXPECT_FALSE(font.Render("A\ue000B", false, 24).IsEmpty());
    EXPECT_EQ(font.MissingGlyphs(), 1u);
}

TEST(PngWriter, RefusesAnEmptyImageAndKeepsAnUnwritablePathUntouched) {
    EXPECT_FALSE(WritePng(Image(), std::filesystem::temp_directory_path() / "tavrik-empty.png"));
    // Directories cannot be created under /proc even by root, so this fails whichever user runs
    // the tests.
    EXPECT_FALSE(WritePng(Image(2, 2), "/proc/tavrik-not-writable/x.png"));
}

}  // namespace
}  // namespace Kel::Engine
