// The key sequence: up, up, down, down, left, right, left, right, B, A, on the keyboard (arrows
// and the letters) or a pad (the left stick, pushed on one axis only, and its first two face
// buttons), at most 1 s between two steps and 5 s in all. On the keyboard only the expected next
// key counts; on a pad a wrong input starts over.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "engine/input/InputState.h"

namespace Kel {

class CheatCode {
public:
    static constexpr float STEP_SECONDS = 1.0f;
    static constexpr float TOTAL_SECONDS = 5.0f;
    static constexpr float STICK_THRESHOLD = 0.15f;
    static constexpr const char* NAME = "Konami Code";

    enum class Step { Up, Down, Left, Right, B, A };
    static constexpr std::array<Step, 10> SEQUENCE = {
        Step::Up,    Step::Up,   Step::Down,  Step::Down, Step::Left,
        Step::Right, Step::Left, Step::Right, Step::B,    Step::A};

    // One tick of input, `seconds` after the last: true on the tick the sequence completes.
    bool Update(const Engine::InputState& input, float seconds);
    std::size_t Progress() const { return next_; }

private:
    void Restart() { next_ = 0; }
    // The step a pad gave this tick, if any: a new stick push or a face button.
    std::optional<Step> PadStep(const Engine::InputState& input);

    std::size_t next_ = 0;
    float sinceStep_ = 0;
    float sinceStart_ = 0;
    std::array<std::optional<Step>, Engine::MAX_GAMEPADS> pushes_{};
};

}  // namespace Kel
