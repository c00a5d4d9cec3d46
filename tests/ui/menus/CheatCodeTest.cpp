// The key sequence, typed on the keyboard and pushed on a pad, in time and too slowly.
#include "ui/menus/CheatCode.h"

#include <gtest/gtest.h>

#include <vector>

namespace Kel {
namespace {

using Engine::InputState;
using Engine::Key;
using Step = CheatCode::Step;

// Feeds CheatCode hand-made input ticks, with no app behind it, and reads back what Update returns
// and how far Progress has come. The keyboard tests turn CheatCode::SEQUENCE into keys and tap
// them at a chosen pace, while the pad test moves the stick's axes itself. The seconds handed to
// each Update stand in for time gone by, so the limits are tried without waiting.
constexpr float TICK = 1.0f / 60.0f;

Key KeyOf(Step step) {
    switch (step) {
        case Step::Up:
            return Key::UpArrow;
        case Step::Down:
            return Key::DownArrow;
        case Step::Left:
            return Key::LeftArrow;
        case Step::Right:
            return Key::RightArrow;
        case Step::B:
            return Key::B;
        case Step::A:
            break;
    }
    return Key::A;
}

// Keys tapped one after the other, `gap` seconds apart; whether the last tap completed it.
bool Type(CheatCode& code, const std::vector<Key>& keys, float gap = 0.2f) {
    InputState state;
    bool done = false;
    for (Key key : keys) {
        state.NextTick();
        state.keyboard.Set(key, true);
        // Only the press can report completion here. The result of the release below is dropped,
        // and the last key's answer is the one returned.
        done = code.Update(state, gap);
        state.NextTick();
        // Without the release, the same key twice in a row would be one long hold, not two
        // presses.
        state.keyboard.Set(key, false);
        code.Update(state, TICK);
    }
    return done;
}

std::vector<Key> Sequence() {
    std::vector<Key> keys;
    for (Step step : CheatCode::SEQUENCE) {
        keys.push_back(KeyOf(step));
    }
    return keys;
}

TEST(CheatCode, TheKeyboardSequenceInTimeCompletesAndOtherKeysAreIgnored) {
    CheatCode code;
    std::vector<Key> keys = Sequence();
    keys.insert(keys.begin() + 3, Key::Space);
    EXPECT_TRUE(Type(code, keys));
    EXPECT_EQ(code.Progress(), 0u) << "it starts over once done";
}

TEST(CheatCode, TooSlowAStepOrTooLongInAllStartsOver) {
    CheatCode slowStep;
    EXPECT_FALSE(Type(slowStep, Sequence(), CheatCode::STEP_SECONDS + 0.1f));
    CheatCode slowTotal;
    // Nine such gaps use up TOTAL_SECONDS, and the TICK after each key adds more.
    EXPECT_FALSE(Type(slowTotal, Sequence(), CheatCode::TOTAL_SECONDS / 9));
}

TEST(CheatCode, APadPushesTheStickOncePerPushAndAWrongInputStartsOver) {
    CheatCode code;
    InputState state;
    Engine::Gamepad& pad = state.gamepads[0];
    pad.connected = true;
    const auto push = [&](float x, float y) {
        state.NextTick();
        pad.SetAxis(Engine::PadAxis::LeftX, x);
        pad.SetAxis(Engine::PadAxis::LeftY, y);
        code.Update(state, 0.1f);
        // Held: counted once.
        state.NextTick();
        code.Update(state, TICK);
        state.NextTick();
        // The stick returns to the centre so that the next push is a new one, even in the same
        // direction.
        pad.SetAxis(Engine::PadAxis::LeftX, 0);
        pad.SetAxis(Engine::PadAxis::LeftY, 0);
        code.Update(state, TICK);
    };
    push(0, 1);
    push(0, 1);
    EXPECT_EQ(code.Progress(), 2u);
    push(1, 0);
    EXPECT_EQ(code.Progress(), 0u) << "right where down was expected";
    // A diagonal push counts for nothing.
    push(0, 1);
    push(0.5f, 0.5f);
    EXPECT_EQ(code.Progress(), 1u);
}

}  // namespace
}  // namespace Kel
