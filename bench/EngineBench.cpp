// The cost of the engine's tick itself: behaviours called, tweens moved, nothing else.
#include <benchmark/benchmark.h>

#include "engine/App.h"
#include "engine/NodeTweens.h"
#include "engine/RoutineScheduler.h"
#include "engine/TweenManager.h"

namespace {

using namespace Kel::Engine;

constexpr int NODES = 500;

class Counter : public Behaviour {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

// One tick of a scene of 500 nodes, each with one behaviour and one endlessly looping tween.
void BM_EmptyTick(benchmark::State& state) {
    RoutineScheduler::Instance().Reset();
    TweenManager::Instance().Reset();
    App app;
    app.Scenes().RegisterScene("Bench", [](Scene& scene) {
        for (int i = 0; i < NODES; ++i) {
            Node& node = scene.Root().CreateChild("node");
            node.AddBehaviour<Counter>();
            NodeTweens::MoveXY(node, {100.0f, static_cast<float>(i)}, 1.0f)
                .SetLoops(INFINITE_LOOPS, LoopType::Yoyo);
        }
    });
    app.Scenes().LoadScene("Bench");
    app.RunTicks(2);  // built, then started
    for (auto _ : state) {
        app.Tick();
    }
    state.counters["tweens"] = static_cast<double>(TweenManager::Instance().ActiveCount());
    TweenManager::Instance().Reset();
}
BENCHMARK(BM_EmptyTick)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
