// The interface's fades: on the match's time, or on real time for menus that run while it stops.
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "engine/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UITestSupport.h"
#include "engine/ui/UITweens.h"

namespace Kel::Engine {
namespace {

using UITweens::Clock;
using UITweens::Fade;

TEST(UITweensTest, OnlyARealTimeFadeGoesOnWhileTheMatchTimeIsStopped) {
    Time::Reset();
    TweenManager::Instance().Reset();
    // A scale of zero stops match time, while real time still moves with each Advance.
    Time::Current().timeScale = 0.0f;
    Testing::CanvasScene ui;
    CanvasGroup& scaled = ui.root.CreateChild("Scaled").AddBehaviour<CanvasGroup>();
    CanvasGroup& real = ui.root.CreateChild("Real").AddBehaviour<CanvasGroup>();
    UIImage& image = ui.root.CreateChild("Image").AddBehaviour<UIImage>();
    // No clock is named here, so this fade takes the default one and must stay at its starting
    // alpha of 1.
    Fade(scaled, 0.0f, 1.0f);
    Fade(real, 0.0f, 1.0f, Clock::Real);
    Fade(image, 0.0f, 1.0f, Clock::Real);
    // Thirty steps bring a fade of length 1 halfway, from 1 to 0.5.
    for (int i = 0; i < 30; ++i) {
        Time::Current().Advance();
        TweenManager::Instance().Update(Time::Current());
    }
    EXPECT_EQ(scaled.alpha, 1.0f);
    EXPECT_NEAR(real.alpha, 0.5f, 1e-4f);
    EXPECT_NEAR(image.color.a, 0.5f, 1e-4f);
    // Both are shared across tests, so they are cleared again, the tweens while the scene still
    // lives.
    TweenManager::Instance().Reset();
    Time::Reset();
}

}  // namespace
}  // namespace Kel::Engine
