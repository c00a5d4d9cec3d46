// Watching for the key sequence.
#include "ui/menus/CheatCode.h"

#include <cmath>

#include "support/Log.h"

namespace Kel {

namespace {
Engine::Key KeyOf(CheatCode::Step step) {
    switch (step) {
        case CheatCode::Step::Up:
            return Engine::Key::UpArrow;
        case CheatCode::Step::Down:
            return Engine::Key::DownArrow;
        case CheatCode::Step::Left:
            return Engine::Key::LeftArrow;
        case CheatCode::Step::Right:
            return Engine::Key::RightArrow;
        case CheatCode::Step::B:
            return Engine::Key::B;
        // Shares the return below the switch, so that every path gives a key.
        case CheatCode::Step::A:
            break;
    }
    return Engine::Key::A;
}

// A push along one axis only: the other stays within the threshold.
std::optional<CheatCode::Step> Push(const Engine::Gamepad& pad) {
    const float x = pad.Axis(Engine::PadAxis::LeftX);
    const float y = pad.Axis(Engine::PadAxis::LeftY);
    const bool alongX = std::abs(x) > CheatCode::STICK_THRESHOLD;
    const bool alongY = std::abs(y) > CheatCode::STICK_THRESHOLD;
    // Equal means the stick is at rest or pushed diagonally; neither counts as a step.
    if (alongX == alongY) {
        return std::nullopt;
    }
    if (alongX) {
        return x > 0 ? CheatCode::Step::Right : CheatCode::Step::Left;
    }
    return y > 0 ? CheatCode::Step::Up : CheatCode::Step::Down;
}
}  // namespace

// The first pad with a step wins, yet the loop goes on so that every pad's push is recorded.
std::optional<CheatCode::Step> CheatCode::PadStep(const Engine::InputState& input) {
    std::optional<Step> step;
    for (std::size_t i = 0; i < input.gamepads.size(); ++i) {
        const Engine::Gamepad& pad = input.gamepads[i];
        const std::optional<Step> push = pad.connected ? Push(pad) : std::nullopt;
        // A held stick counts once; it must leave its direction before the same step can count
        // again, as for up, up.
        if (!step && push && push != pushes_[i]) {
            step = push;
        }
        pushes_[i] = push;
        if (!step && pad.connected && pad.buttons.WasPressed(Engine::PadButton::A)) {
            step = Step::A;
        }
        if (!step && pad.connected && pad.buttons.WasPressed(Engine::PadButton::B)) {
            step = Step::B;
        }
    }
    return step;
}

bool CheatCode::Update(const Engine::InputState& input, float seconds) {
    sinceStep_ += seconds;
    sinceStart_ += seconds;
    // While no step is taken the timers just run on, since the first step resets them. After a
    // timeout this tick's input is tried as a first step.
    if (next_ > 0 && (sinceStep_ > STEP_SECONDS || sinceStart_ > TOTAL_SECONDS)) {
        Restart();
    }
    // In range because next_ is back to 0 before Update() returns from the last step.
    const Step expected = SEQUENCE[next_];
    bool advanced = input.keyboard.WasPressed(KeyOf(expected));
    if (!advanced) {
        if (const std::optional<Step> pad = PadStep(input)) {
            advanced = *pad == expected;
            if (!advanced) {
                Restart();
                // A wrong step may still be the first of a new try.
                advanced = *pad == SEQUENCE[0];
            }
        }
    } else {
        // Called for its record of the pushes; otherwise a stick already held would look new on
        // the next tick.
        PadStep(input);
    }
    if (!advanced) {
        return false;
    }
    if (next_ == 0) {
        sinceStart_ = 0;
    }
    sinceStep_ = 0;
    if (++next_ < SEQUENCE.size()) {
        return false;
    }
    Restart();
    Log::Info(NAME, "CheatCode");
    return true;
}

}  // namespace Kel
