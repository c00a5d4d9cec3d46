// Full frames through the SDL software renderer of the dummy video driver at 1920 x 1080: a
// synthetic scene of sprites and texts, and the real match scene.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "BenchMatch.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlVideo.h"
#include "fx/BoardEffects.h"
#include "i18n/I18n.h"
#include "match/GridScript.h"
#include "support/Random.h"
#include "ui/MatchPresentation.h"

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

// The SDL back end without its picture, so ticks can be played without drawing them; the
// benchmark draws through the SDL back end itself.
class UndrawnTicks final : public Backend {
public:
    explicit UndrawnTicks(SdlBackend& sdl) : sdl_(sdl) {}

    void PollInput() override { sdl_.PollInput(); }
    void Render(const App&) override {}
    void Present() override {}
    bool QuitRequested() const override { return false; }
    double NowSeconds() override { return sdl_.NowSeconds(); }
    void Sleep(double) override {}

private:
    SdlBackend& sdl_;
};

// Ticks played after the start before the frames are drawn: every board is busy by then.
constexpr int MID_MATCH_TICKS = 20 * 60;
// Particles kept in flight while the frames are drawn, at the busiest a match gets: one board
// blowing up at its end (every block's burst at once) while the others clear combos.
constexpr std::size_t GAME_OVER_PARTICLES = 500;
constexpr std::size_t COMBO_PARTICLES = 60;

// Bursts over the board until it holds that many particles.
void FillParticles(GridScript& board, std::size_t count) {
    BoardEffects* effects = board.node().GetBehaviour<BoardEffects>();
    if (effects == nullptr || effects->Particles() == nullptr) {
        return;
    }
    const GridSettings& s = board.Settings();
    for (int i = 0; effects->Particles()->LiveCount() < count; ++i) {
        const Vec2 cell{static_cast<float>(i % s.width),
                        static_cast<float>((i / s.width) % s.height)};
        effects->PlayEffect("gameover_purple", board.BlockToWorld(cell, {}));
    }
}

// One frame of the real match scene of four computer players in versus, mid-match, with its
// display, art and particles at their busiest, through SDL's software renderer at 1920 x 1080: the
// slowest renderer a player can have. The match plays on one tick (not timed) before each frame.
// TAVRIK_BENCH_FRAME=FILE.png saves the frame drawn before the timing starts.
void BM_RenderVersusFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::string failure;
    const GameData* data = Bench::ShippedData(&failure);
    if (data == nullptr) {
        state.SkipWithError(failure.c_str());
        return;
    }
    SdlBackendSettings settings;
    settings.window = {false, false, 1920, 1080};
    settings.allowDummyDrivers = true;
    SdlBackend sdl(settings);
    if (!sdl.Error().empty()) {
        state.SkipWithError(sdl.Error().c_str());
        return;
    }
    UndrawnTicks backend(sdl);
    const std::unique_ptr<BlockDefinitionBank> bank = Bench::ShippedBank(*data);
    MatchPresentation presentation(sdl.Video(), *bank);
    GameScene::Services services;
    services.blockFactory = bank.get();
    presentation.Install(services);
    // The displays' texts from the English table, where the window finds them: in the running
    // game's services.
    services.configure = [configure = std::move(services.configure)](KelGameScript& game) {
        Services& found = App::Current()->GetServices();
        if (found.Find<I18n>() == nullptr) {
            found.Provide<TextLookup>(
                found.Emplace<I18n>(I18n::LoadFolder(Paths::DataFolder() / I18n::FOLDER),
                                    I18n::DEFAULT_LANGUAGE, "en"));
        }
        if (configure) {
            configure(game);
        }
    };
    Bench::BenchMatch match(backend, Bench::AIVersus(MatchSetup::MAX_PLAYERS), *data, services);
    match.App().RunUntil([&] { return match.IsOver(); }, MID_MATCH_TICKS);
    if (!match.IsRunning()) {
        state.SkipWithError("the match is not running mid-match");
        return;
    }
    const auto fillEveryBoard = [&] {
        for (std::size_t i = 0; i < match.Game().Players().size(); ++i) {
            FillParticles(match.Game().Board(static_cast<int>(i)),
                          i == 0 ? GAME_OVER_PARTICLES : COMBO_PARTICLES);
        }
    };
    // A first frame, as the window drew the one before: its text is made.
    if (const char* path = std::getenv("TAVRIK_BENCH_FRAME")) {
        sdl.RequestScreenshot(path);
    }
    fillEveryBoard();
    sdl.Render(match.App());
    sdl.Present();
    const std::uint64_t rasterized = sdl.Renderer().Text().Rasterized();
    for (auto _ : state) {
        state.PauseTiming();
        match.App().Tick();
        fillEveryBoard();
        state.ResumeTiming();
        sdl.Render(match.App());
        sdl.Present();
    }
    state.counters["texts_rasterized_per_frame"] =
        benchmark::Counter(static_cast<double>(sdl.Renderer().Text().Rasterized() - rasterized),
                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RenderVersusFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Kel::Engine
