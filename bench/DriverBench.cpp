// The cost of one tick of a match board: the grid driver with its block views
// on the headless app, on a busy mid-game board where a player swaps every few
// frames.
#include <benchmark/benchmark.h>

#include <memory>

#include "board/GarbageBlockDefinition.h"
#include "board/IBlockFactory.h"
#include "engine/App.h"
#include "engine/RoutineScheduler.h"
#include "engine/TweenManager.h"
#include "match/GridScript.h"

namespace {

using namespace Kel;

// Five normal kinds and one garbage kind, as a level deals them.
class BenchKinds : public IBlockFactory {
public:
    BenchKinds() {
        for (int i = 0; i < 5; ++i) {
            normal[i].id = static_cast<std::int8_t>(i + 1);
            all.push_back(&normal[i]);
        }
        garbage.id = 99;
    }
    std::vector<const BlockDefinition*> GetNormalBlocks(int, int) override { return all; }
    std::vector<const GarbageBlockDefinition*> GetGarbages(int) override { return {&garbage}; }
    const BlockDefinition* GetRandomNormal(
        int, int, GameRandom* gameRandom,
        std::span<const BlockDefinition* const> excluded) override {
        return PickNormal(all, excluded, gameRandom, Random::Global());
    }
    const GarbageBlockDefinition* GetRandomGarbage(int) override { return &garbage; }

    BlockDefinition normal[5];
    GarbageBlockDefinition garbage;
    std::vector<const BlockDefinition*> all;
};

// A started board, six rows high, at a mid-game speed, with a garbage piece on
// its way.
struct Match {
    explicit Match(BenchKinds& kinds) {
        Engine::RoutineScheduler::Instance().Reset();
        Engine::TweenManager::Instance().Reset();
        app = std::make_unique<Engine::App>();
        app->Scenes().RegisterScene("Match", [](Engine::Scene&) {});
        app->Scenes().LoadScene("Match");
        app->Tick();
        GridSettings settings(8);
        settings.startLines = 6;
        settings.animateBlockSpawn = false;
        driver =
            &app->Scenes().ActiveScene()->Root().CreateChild("Grid").AddBehaviour<GridScript>();
        driver->settings = settings;
        driver->blockFactory = &kinds;
        driver->seed = 42;
        app->Tick();
        driver->StartGrid();
        driver->AddGarbageInternal({3, 0, false});
    }
    std::unique_ptr<Engine::App> app;
    GridScript* driver = nullptr;
};

void BM_DriverTick(benchmark::State& state) {
    BenchKinds kinds;
    Random moves(7);
    auto match = std::make_unique<Match>(kinds);
    int frame = 0;
    for (auto _ : state) {
        if (match->driver->IsGameOver()) {
            state.PauseTiming();
            match.reset();
            match = std::make_unique<Match>(kinds);
            state.ResumeTiming();
        }
        if (++frame % 8 == 0) {
            GridScript& d = *match->driver;
            const int x = moves.Range(0, d.TheGrid()->width - 1);
            const int y = moves.Range(0, 6);
            if (d.CanMove(x, y)) {
                d.Move(d.TheGrid()->Get(x, y), 1);
            }
        }
        if (frame % 600 == 0) {
            match->driver->AddGarbageInternal({3, 0, false});
        }
        match->app->Tick();
    }
}
BENCHMARK(BM_DriverTick)->Repetitions(5);

}  // namespace
