// The contract between the app's loop and the OS: input in, a picture out, and a clock used only
// to pace the windowed loop. NullBackend is the back end of a run without a window.
#pragma once

#include "engine/Time.h"

namespace Kel::Engine {

class App;

class Backend {
public:
    virtual ~Backend() = default;

    // Tick step 1: turns pending OS events (or a tape's next record) into device state.
    virtual void PollInput() = 0;
    // Tick step 6: draws the loaded scenes, then shows the picture. A back end without a window
    // does nothing here.
    virtual void Render(const App& app) = 0;
    virtual void Present() = 0;
    // The user closed the window or the OS asked the program to end.
    virtual bool QuitRequested() const = 0;
    // Seconds on a monotonic clock. The windowed loop reads it only to decide how many ticks are
    // due; the simulation never sees it.
    virtual double NowSeconds() = 0;
    // The windowed loop is ahead of time by about this long: a back end may sleep.
    virtual void Sleep(double seconds) = 0;
};

// No window, no input, no picture. Its clock moves one tick per reading, so a windowed loop over
// it runs exactly one tick per pass, like a display that keeps pace perfectly.
class NullBackend final : public Backend {
public:
    void PollInput() override {}
    void Render(const App&) override {}
    void Present() override {}
    bool QuitRequested() const override { return false; }
    double NowSeconds() override { return now_ += TICK_SECONDS; }
    void Sleep(double) override {}

private:
    double now_ = 0.0;
};

}  // namespace Kel::Engine
