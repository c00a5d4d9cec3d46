// The engine alone: a small scene of code-made sprites, an animation, rich text, a faded group and
// a slowly turning camera, shown in a window, or rendered for a number of ticks into a PNG.
//   engine_demo                               opens a window (Escape or closing it quits)
//   engine_demo --screenshot FILE [--ticks N]  renders N ticks (default 60) without a display
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/App.h"
#include "engine/Backend.h"
#include "engine/render/AlphaGroup.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/sdl/PngWriter.h"
#include "engine/sdl/SdlVideo.h"
#include "support/EngineLog.h"

namespace Kel::Engine {
namespace {

constexpr int DEFAULT_TICKS = 60;
constexpr float CAMERA_TURN_DEGREES_PER_SECOND = 10.0f;
constexpr int WORLD_LAYER = 0;
constexpr int OVERLAY_LAYER = 1;

// Draws through SdlVideo; keeps the last frame when asked, before it is presented.
class DemoBackend final : public Backend {
public:
    explicit DemoBackend(SdlVideo& video) : video_(video), renderer_(video) {}

    void PollInput() override {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_QUIT ||
                (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE)) {
                quit_ = true;
            }
        }
    }
    void Render(const App& app) override { renderer_.Render(app); }
    void Present() override {
        if (capture_) {
            frame_ = video_.ReadPixels();
        }
        video_.Present();
    }
    bool QuitRequested() const override { return quit_; }
    double NowSeconds() override {
        return static_cast<double>(SDL_GetPerformanceCounter()) /
               static_cast<double>(SDL_GetPerformanceFrequency());
    }
    void Sleep(double seconds) override { SDL_Delay(static_cast<Uint32>(seconds * 1000)); }

    void CaptureFrames() { capture_ = true; }
    const Image& LastFrame() const { return frame_; }

private:
    SdlVideo& video_;
    SceneRenderer renderer_;
    bool quit_ = false;
    bool capture_ = false;
    Image frame_;
};

class Turn final : public Behaviour {
protected:
    void Update() override {
        node().rotation += CAMERA_TURN_DEGREES_PER_SECOND * Time::Current().deltaTime;
    }
};

// A block-like tile: a coloured square with a lighter rim and two eyes.
Image BlockImage(Color colour, bool eyesOpen) {
    constexpr int SIZE = 32;
    Image image(SIZE, SIZE, Rgba8::From(Color::Lerp(colour, Color::White(), 0.4f)));
    image.FillRect(3, 3, SIZE - 6, SIZE - 6, Rgba8::From(colour));
    const Rgba8 eye = Rgba8::From(Color::Black());
    image.FillRect(9, 10, 4, eyesOpen ? 6 : 1, eye);
    image.FillRect(19, 10, 4, eyesOpen ? 6 : 1, eye);
    return image;
}

struct DemoTextures {
    Texture blocks[4];
    Texture blink;
};

void BuildScene(Scene& scene, const DemoTextures& textures) {
    Node& root = scene.Root();
    Node& cameraNode = root.CreateChild("World camera");
    cameraNode.position = {0, 0, -10};
    cameraNode.rotation = 15;
    cameraNode.AddBehaviour<Turn>();
    Camera& world = cameraNode.AddBehaviour<Camera>();
    world.clearColor = Color::FromRgb(0x1B2233);
    world.cullingMask = Camera::LayerBit(WORLD_LAYER);

    for (int i = 0; i < 4; ++i) {
        Node& block = root.CreateChild("Block " + std::to_string(i));
        block.position = {-2.25f + 1.5f * static_cast<float>(i), 0.5f, 0};
        block.SetDrawable(
            std::make_unique<SpriteRenderer>(Sprite::FromTexture(textures.blocks[i], 32)));
    }
    auto blinking = std::make_unique<SpriteRenderer>();
    blinking->animator.SetAnimations(
        {{"blink",
          {Sprite::FromTexture(textures.blocks[0], 32), Sprite::FromTexture(textures.blink, 32)},
          2,
          true}});
    blinking->animator.Play("blink");
    Node& blinker = root.CreateChild("Blinking block");
    blinker.position = {0, -1.5f, 0};
    blinker.scale = {1.5f, 1.5f};
    blinker.SetDrawable(std::move(blinking));

    Node& overlayNode = root.CreateChild("Overlay camera");
    Camera& overlay = overlayNode.AddBehaviour<Camera>();
    overlay.clearColor.reset();
    overlay.depth = 1;
    overlay.cullingMask = Camera::LayerBit(OVERLAY_LAYER);

    Node& title = root.CreateChild("Title");
    title.layer = OVERLAY_LAYER;
    title.position = {0, 3.8f, 0};
    title.SetDrawable(
        std::make_unique<TextRenderer>("Planet 03 - <b>Tavrik</b>\nengine demo", 0.6f));

    Node& group = root.CreateChild("Faded group");
    group.AddBehaviour<AlphaGroup>(0.5f);
    group.position = {5.5f, -3.5f, 0};
    for (int i = 0; i < 3; ++i) {
        Node& dot = group.CreateChild("Dot " + std::to_string(i));
        dot.layer = OVERLAY_LAYER;
        dot.position = {0.8f * static_cast<float>(i) - 0.8f, 0, 0};
        dot.SetDrawable(std::make_unique<ShapeRenderer>(ShapeRenderer::Shape::Ellipse,
                                                        Vec2{0.6f, 0.6f}, Color::White()));
    }
}

int Run(int argc, char** argv) {
    std::string screenshot;
    int ticks = DEFAULT_TICKS;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help") {
            std::puts("usage: engine_demo [--screenshot FILE [--ticks N]]");
            return 0;
        }
        if (arg == "--screenshot" && i + 1 < argc) {
            screenshot = argv[++i];
        } else if (arg == "--ticks" && i + 1 < argc) {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || value < 1 || value > 1000000) {
                std::fprintf(stderr,
                             "engine_demo: --ticks needs a whole number from 1 to 1000000\n");
                return 2;
            }
            ticks = static_cast<int>(value);
        } else {
            std::fprintf(stderr, "engine_demo: unknown argument \"%s\" (try --help)\n", argv[i]);
            return 2;
        }
    }
    if (!screenshot.empty()) {
        // No display is needed for a screenshot; a driver chosen by the caller still wins.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
    }

    EngineLog::isEnabled = true;
    EngineLog::Init();
    SdlVideo video;
    if (!video.IsOpen()) {
        return 1;
    }
    DemoTextures textures;
    const Color colours[] = {Color::FromRgb(0x3A7BD5), Color::FromRgb(0x43B047),
                             Color::FromRgb(0xE8C547), Color::FromRgb(0xE0569B)};
    for (int i = 0; i < 4; ++i) {
        textures.blocks[i] = video.CreateTexture(BlockImage(colours[i], true));
    }
    textures.blink = video.CreateTexture(BlockImage(colours[0], false));

    DemoBackend backend(video);
    App app(backend);
    app.Scenes().RegisterScene("Demo", [&textures](Scene& scene) { BuildScene(scene, textures); });
    app.Scenes().LoadScene("Demo");
    if (screenshot.empty()) {
        app.RunWindowed();
        return 0;
    }
    backend.CaptureFrames();
    app.RunTicks(ticks);
    return WritePng(backend.LastFrame(), screenshot) ? 0 : 1;
}

}  // namespace
}  // namespace Kel::Engine

int main(int argc, char** argv) {
    return Kel::Engine::Run(argc, argv);
}
