// A full frame through the SDL software renderer of the dummy video driver at 1920 x 1080.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/sdl/SdlVideo.h"
#include "support/Random.h"

namespace Kel::Engine {
namespace {

constexpr int SPRITES = 500;
constexpr int TEXTS = 50;

void BM_RenderFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    SdlVideo video({"Tavrik", {false, false, 1920, 1080}, {}, {}});
    if (!video.IsOpen()) {
        state.SkipWithError("no SDL renderer");
        return;
    }
    const Texture texture = video.CreateTexture(Image(32, 32, Rgba8{200, 120, 40, 255}));
    Scene scene("Bench");
    Node& cameraNode = scene.Root().CreateChild("Camera");
    cameraNode.AddBehaviour<Camera>().orthographicSize = 10;
    Random random(7);
    for (int i = 0; i < SPRITES; ++i) {
        Node& node = scene.Root().CreateChild("Sprite");
        node.position = {random.Range(-17.0f, 17.0f), random.Range(-9.5f, 9.5f), 0};
        node.rotation = random.Range(0.0f, 360.0f);
        node.SetDrawable(std::make_unique<SpriteRenderer>(Sprite::FromTexture(texture, 32)));
    }
    for (int i = 0; i < TEXTS; ++i) {
        Node& node = scene.Root().CreateChild("Text");
        node.position = {random.Range(-15.0f, 15.0f), random.Range(-9.0f, 9.0f), 0};
        node.SetDrawable(
            std::make_unique<TextRenderer>("<b>" + std::to_string(i * 1250) + "</b> PTS", 0.5f));
    }
    SceneRenderer renderer(video);
    const Node* roots[] = {&scene.Root()};
    for (auto _ : state) {
        renderer.Render(roots);
        video.Present();
    }
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Kel::Engine
