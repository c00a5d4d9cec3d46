// The engine's clock. Everything is derived from the tick count: a tick is exactly 1/60 s of
// unscaled time, and timeScale times that of scaled time. Nothing here reads the wall clock, so a
// headless run of thousands of ticks per second sees the same times as a windowed one.
#pragma once

#include <cstdint>

namespace Kel::Engine {

inline constexpr int TICKS_PER_SECOND = 60;
inline constexpr double TICK_SECONDS = 1.0 / TICKS_PER_SECOND;

struct Time {
    // Scale applied to deltaTime and time; 0 pauses scaled timers.
    float timeScale = 1.0f;

    // Seconds of the current tick: scaled, and not scaled.
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    // Ticks begun since start-up; the first tick is frame 1.
    std::int64_t frameCount = 0;
    // Seconds since start-up at the start of the current tick: scaled, and not scaled.
    double time = 0.0;
    double unscaledTime = 0.0;
    // Unscaled seconds since start-up, from the tick count (equal to unscaledTime).
    double realtimeSinceStartup = 0.0;

    // Begins the next tick.
    void Advance() {
        ++frameCount;
        unscaledDeltaTime = static_cast<float>(TICK_SECONDS);
        deltaTime = static_cast<float>(TICK_SECONDS * timeScale);
        unscaledTime = static_cast<double>(frameCount) * TICK_SECONDS;
        realtimeSinceStartup = unscaledTime;
        time += TICK_SECONDS * timeScale;
    }

    // The clock of the running app (tests may reset it).
    static Time& Current() {
        static Time current;
        return current;
    }
    static void Reset() { Current() = Time{}; }
};

}  // namespace Kel::Engine
