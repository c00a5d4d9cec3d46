// The loading overlay: drawn over everything, as opaque as the loader's fade.
#include "ui/LoadingOverlay.h"

#include <gtest/gtest.h>

#include "engine/App.h"
#include "engine/RoutineScheduler.h"
#include "engine/TweenManager.h"
#include "engine/ui/Canvas.h"

namespace Kel {
namespace {

// Runs a real scene load tick by tick and compares the overlay's alpha with the loader's, then
// checks that it peaked at full cover and that no canvas is left. The scheduler and the tween
// manager are shared by the whole process, so both are reset before the app exists and again at
// the end.
TEST(LoadingOverlayTest, TheOverlayCoversTheScreenAsTheLoadFadesInAndOut) {
    Engine::RoutineScheduler::Instance().Reset();
    Engine::TweenManager::Instance().Reset();
    Engine::App app;
    app.Scenes().RegisterScene("Menu", [](Engine::Scene&) {});
    LoadingScript::RegisterScene(app.Scenes(), [](LoadingScript& loading) {
        loading.node().AddBehaviour<LoadingOverlay>(loading);
    });
    app.Scenes().LoadScene("Menu");
    app.Tick();
    ASSERT_TRUE(LoadingScript::LoadScene("Menu", false));

    float highest = 0;
    // The bound of 600 ticks makes a load that never ends fail the IsActive check below instead of
    // hanging the test.
    for (int i = 0; i < 10 * 60 && LoadingScript::IsActive(); ++i) {
        app.Tick();
        const LoadingScript* loading = LoadingScript::Instance();
        // IsActive was read before the tick, which may have ended the load, so the instance is
        // looked up again and can be null.
        if (loading == nullptr) {
            continue;
        }
        const auto* overlay = loading->node().GetBehaviour<LoadingOverlay>();
        ASSERT_NE(overlay, nullptr);
        EXPECT_FLOAT_EQ(overlay->Shown().a, loading->overlayAlpha);
        highest = std::max(highest, overlay->Shown().a);
    }
    EXPECT_FALSE(LoadingScript::IsActive());
    EXPECT_FLOAT_EQ(highest, 1.0f) << "the screen is covered while the scenes change";
    const auto canvases = Engine::Canvas::ActiveCanvases();
    EXPECT_TRUE(canvases.empty()) << "the overlay goes with the loading scene";
    Engine::RoutineScheduler::Instance().Reset();
    Engine::TweenManager::Instance().Reset();
}

}  // namespace
}  // namespace Kel
