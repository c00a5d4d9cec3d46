// A running app with a mixer advanced tick by tick, as the headless back end does: voices end,
// loop and report positions as they would with a sound card.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/App.h"
#include "engine/audio/AudioTestUtil.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/TickFrames.h"

namespace Kel {

class AudioTest : public ::testing::Test {
protected:
    static constexpr int RATE = Engine::AudioTest::RATE;

    Engine::Node& Holder() { return app.Scenes().PersistentScene().Root(); }

    void Tick() {
        app.Tick();
        mixer.Update();
        mixer.Advance(tickFrames.Next());
    }
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) {
            Tick();
        }
    }
    void Seconds(double seconds) {
        Ticks(static_cast<int>(seconds * Engine::TICKS_PER_SECOND + 0.5));
    }

    float Parameter(const std::string& name) const {
        float value = 0.0f;
        EXPECT_TRUE(mixer.GetFloat(name, value)) << name;
        return value;
    }

    // A clip of `seconds` of constant level at a low rate, cheap to make and to advance.
    static Engine::ClipPtr Clip(double seconds, float level = 0.5f) {
        return Engine::AudioTest::Constant(static_cast<int>(seconds * 8000), level, 8000);
    }

    // Declared first: the behaviours' voices go before the mixer.
    Engine::Mixer mixer{RATE};
    Engine::TickFrames tickFrames{RATE};
    Engine::App app;
    Engine::AudioTest::WarningCatcher warnings;
};

}  // namespace Kel
