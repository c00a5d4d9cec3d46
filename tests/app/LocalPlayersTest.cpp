// Several local players, each on its own device: who gets which device at the start, and two
// boards driven from two devices through an input tape, as in the window.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/VerbFixture.h"
#include "app/verbs/GameData.h"
#include "app/verbs/HeadlessMatch.h"
#include "app/verbs/MatchArgs.h"
#include "app/verbs/MatchOpening.h"
#include "engine/input/InputTapeWriter.h"

namespace Kel {
namespace {

using Engine::InputDevice;

// Tests the sharing out of devices first by itself and then in a played match. The first test
// hands players and connected controllers to MatchOpening::AssignDevices and compares the device
// and key set each one gets. TapedPlayersTest records presses on a tape, plays it through
// HeadlessMatch and counts the moves of each board. Devices are given out when the match starts,
// so what is connected at the first tick decides which board a press can reach.
constexpr std::int32_t PAD_ID = 3;

// Controllers fill the slots from 0 while their ids start at PAD_ID, so slot 0 has id 3 and slot 1
// has id 4. Mixing up slot and id therefore shows.
Engine::InputState WithPads(int count) {
    Engine::InputState devices;
    for (int i = 0; i < count; ++i) {
        devices.gamepads[static_cast<std::size_t>(i)].connected = true;
        devices.gamepads[static_cast<std::size_t>(i)].id = PAD_ID + i;
    }
    return devices;
}

Player Local() {
    return Player::GetLocal(GridSettings(1), PowerType::None);
}
Player Computer() {
    Player p;
    p.type = PlayerType::AI;
    return p;
}

TEST(LocalPlayersTest, TheKeyboardThenTheControllersThenTheSecondKeySet) {
    struct Case {
        const char* name;
        std::vector<Player> players;
        int pads;
        // An empty entry means that no single device is assigned: a lone local player then reads
        // all of them, and a computer player has none.
        std::vector<std::optional<InputDevice>> devices;
        std::vector<KeySet> keys;
    };
    const InputDevice keyboard = InputDevice::KeyboardMouse();
    // This is a device that matches no connected controller, which is not the same as an empty
    // one: the player waits and does not read everything.
    const InputDevice waiting = InputDevice::Pad(MatchOpening::NO_CONTROLLER);
    // The order is keyboard, controllers, second key set. With a computer in between, the next
    // local player still gets the first controller, id 3, and the second controller stays free.
    // The second key set appears only where no controller is connected.
    const Case cases[] = {
        {"a lone player reads everything",
         {Local(), Computer()},
         1,
         {std::nullopt, std::nullopt},
         {KeySet::Main, KeySet::Main}},
        {"two players and a controller",
         {Local(), Local()},
         1,
         {keyboard, InputDevice::Pad(PAD_ID)},
         {KeySet::Main, KeySet::Main}},
        {"two players on one keyboard",
         {Local(), Local()},
         0,
         {keyboard, keyboard},
         {KeySet::Main, KeySet::Second}},
        {"a computer between them",
         {Local(), Computer(), Local()},
         2,
         {keyboard, std::nullopt, InputDevice::Pad(PAD_ID)},
         {KeySet::Main, KeySet::Main, KeySet::Main}},
        {"a third player waits for a controller",
         {Local(), Local(), Local()},
         1,
         {keyboard, InputDevice::Pad(PAD_ID), waiting},
         {KeySet::Main, KeySet::Main, KeySet::Main}},
    };
    for (const Case& c : cases) {
        // AssignDevices writes into the players, so each case works on a copy.
        std::vector<Player> players = c.players;
        MatchOpening::AssignDevices(players, WithPads(c.pads));
        for (std::size_t i = 0; i < players.size(); ++i) {
            EXPECT_EQ(players[i].device, c.devices[i]) << c.name << ", player " << i;
            EXPECT_EQ(players[i].keys, c.keys[i]) << c.name << ", player " << i;
        }
    }
}

// A versus of two local players played from a tape: the keyboard's swap key, the second key set's
// and the controller's swap button, pressed every half second from the start. Returns the swaps
// of each board.
class TapedPlayersTest : public VerbTest {
protected:
    static constexpr int NO_PAD = -1;

    // padFrom: the tick the controller connects at, or NO_PAD.
    std::array<int, 2> Swaps(const std::vector<Engine::Key>& keys, bool padPresses, int padFrom) {
        GameData data;
        // An ASSERT would return without a value, which a function with a result cannot do, so a
        // failed load is only recorded here.
        EXPECT_FALSE(data.Load(Engine::Paths::DataFolder()).has_value());
        MatchArgs args(data);
        args.setup.mode = GameMode::Versus;
        args.setup.players = args.ParsePlayers("local,local");

        Engine::InputTapeWriter tape;
        Engine::InputState state;
        for (int tick = 0; tick < 900; ++tick) {
            // At 0 the controller is there before the first tick is recorded; NO_PAD is -1, which
            // no tick equals. The slot is replaced as a whole, so this has to come before the
            // button is set below.
            if (tick == padFrom) {
                state.gamepads[0] = WithPads(1).gamepads[0];
            }
            // Down for one tick in 30 and up for the rest, so every press is a new one: ticks 0,
            // 30, 60 and so on, 30 presses in 900 ticks.
            const bool down = tick % 30 == 0;
            for (Engine::Key key : keys) {
                state.keyboard.Set(key, down);
            }
            if (padPresses) {
                state.gamepads[0].buttons.Set(Engine::PadButton::A, down);
            }
            tape.Record(state);
            state.NextTick();
        }
        std::array<int, 2> swaps{};
        HeadlessMatch::Options options;
        options.frames = 600;
        options.tape = tape.Bytes();
        options.events = [&swaps](const std::string& line) {
            // Events arrive as text and are matched as text. A move that does not name player 1
            // counts for board 0, which is enough with two players.
            if (line.find("\"event\":\"move\"") != std::string::npos) {
                ++swaps[line.find("\"player\":1") != std::string::npos ? 1 : 0];
            }
        };
        const HeadlessMatch::Outcome outcome = HeadlessMatch::Run(args.setup, data, options);
        EXPECT_EQ(outcome.error, "");
        return swaps;
    }
};

TEST_F(TapedPlayersTest, EachBoardAnswersToItsOwnDevice) {
    // The controller is connected but never pressed. It has to be there, as the second player
    // would otherwise share the keyboard.
    const std::array<int, 2> keyboard = Swaps({Engine::Key::Space}, false, 0);
    EXPECT_GT(keyboard[0], 0);
    EXPECT_EQ(keyboard[1], 0) << "the controller's player does not read the keyboard";

    const std::array<int, 2> pad = Swaps({}, true, 0);
    EXPECT_EQ(pad[0], 0) << "the keyboard's player does not read the controller";
    EXPECT_GT(pad[1], 0);
}

TEST_F(TapedPlayersTest, WithoutAControllerTheSecondPlayerHasTheSecondKeySet) {
    // Without a controller both players are on the keyboard, so only the key set keeps the boards
    // apart: left shift moves the second board, space the first.
    const std::array<int, 2> second = Swaps({Engine::Key::LeftShift}, false, NO_PAD);
    EXPECT_EQ(second[0], 0);
    EXPECT_GT(second[1], 0);
    const std::array<int, 2> main = Swaps({Engine::Key::Space}, false, NO_PAD);
    EXPECT_GT(main[0], 0);
    EXPECT_EQ(main[1], 0);
    // The controller connects at tick 120 and is pressed 26 times from then on, but both seats
    // already have the keyboard.
    const std::array<int, 2> lateController = Swaps({}, true, 120);
    EXPECT_EQ(lateController, (std::array<int, 2>{0, 0}))
        << "a controller that was not there at the start joins no board";
}

}  // namespace
}  // namespace Kel
