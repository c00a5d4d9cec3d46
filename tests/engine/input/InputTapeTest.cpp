/*
 * Records input states to a compact tape, plays them back, and checks that damaged tapes are
 * refused. The writer stores what changed in a tick and closes the tick with an END byte; the
 * reader rebuilds the full state from those changes, so ticks have to be read in order. Most good
 * tapes come from EveryDevice through Record, while the broken ones are put together byte by byte
 * with Tape, Concat and the small helpers beside them. Open checks the whole tape before a tick
 * can be played.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <vector>

#include "engine/input/InputTapeReader.h"
#include "engine/input/InputTapeWriter.h"

namespace Kel::Engine {
namespace {

namespace Format = InputTapeFormat;
using Bytes = std::vector<std::uint8_t>;

// Buttons and axes start at rest, so assigning the result to a slot also drops whatever the
// previous controller there was holding.
Gamepad Connected(std::int32_t id, std::string name, PadStyle style) {
    Gamepad pad;
    pad.connected = true;
    pad.id = id;
    pad.name = std::move(name);
    pad.style = style;
    return pad;
}

// A few ticks that use every device: keys with a press and release inside one tick, the mouse,
// touches through their phases, controllers plugged in, used, swapped and pulled out, and
// pointers placed on surfaces, and on-screen buttons clicked and held.
std::vector<InputState> EveryDevice() {
    std::vector<InputState> ticks;
    InputState s;
    // The snapshot is taken before NextTick, so it still has this tick's edges. What is set
    // afterwards builds on the held state that NextTick leaves.
    const auto next = [&] {
        ticks.push_back(s);
        s.NextTick();
    };
    s.keyboard.Set(Key::Space, true);
    s.keyboard.Set(Key::LeftControl, true);
    s.mouse.position = {320.5f, 200.25f};
    s.gamepads[0] = Connected(17, "Xbox Series Controller", PadStyle::Xbox);
    s.gamepads[3] = Connected(4, "DualSense Wireless Controller", PadStyle::PlayStation);
    next();
    s.keyboard.Set(Key::Space, false);
    // P ends the tick up but with both edges set, so the tape has to carry the edges as well as
    // the held state.
    s.keyboard.Set(Key::P, true);
    s.keyboard.Set(Key::P, false);
    s.mouse.buttons.Set(MouseButton::Right, true);
    s.mouse.wheel = {0.0f, -3.0f};
    s.touches.push_back(Touch{1, TouchPhase::Began, TouchType::Direct, {10, 20}, 1});
    s.gamepads[0].buttons.Set(PadButton::A, true);
    s.gamepads[0].SetAxis(PadAxis::LeftX, -1.0f);
    s.gamepads[0].SetAxis(PadAxis::RightTrigger, 0.75f);
    s.gamepads[3].buttons.Set(PadButton::Start, true);
    s.gamepads[3].Rumble(0.5f, 0.5f, 1.0f);  // output: not on the tape
    next();
    next();  // nothing new but the edges clearing
    s.touches[0].phase = TouchPhase::Moved;
    s.touches[0].position = {14, 20};
    s.touches.push_back(Touch{2, TouchPhase::Began, TouchType::Indirect, {300, 40}, 2});
    s.mouse.buttons.Set(MouseButton::Middle, true);
    s.gamepads[0].buttons.Set(PadButton::A, false);
    s.gamepads[0].buttons.Set(PadButton::DpadLeft, true);
    // The slot goes straight from id 4 to id 9 with Start still held, so playback must clear that
    // button without seeing a release.
    s.gamepads[3] = Connected(9, "Nintendo Switch Pro Controller", PadStyle::Nintendo);
    s.surfacePointers = {{0, MOUSE_POINTER, {2.5f, -0.25f}, true}, {1, 2, {-3.0f, 9.75f}, false}};
    s.screenButtons.Set(0, true);  // clicked within the tick
    s.screenButtons.Set(0, false);
    s.screenButtons.Set(15, true);  // held
    next();
    s.touches[0].phase = TouchPhase::Ended;
    s.touches[1].phase = TouchPhase::Canceled;
    // An empty Gamepad stands for pulling the controller out.
    s.gamepads[0] = Gamepad{};
    s.gamepads[7] = Connected(30, "", PadStyle::Generic);
    s.gamepads[7].SetAxis(PadAxis::LeftY, 0.5f);
    // The two pointers from the tick before are still listed, so this leaves one: the list lasts
    // across ticks until it is changed.
    s.surfacePointers.pop_back();
    s.screenButtons.Set(15, false);
    next();
    next();
    return ticks;
}

// Rumble is output and never reaches the tape, so it is removed from the expected state before
// comparing. The parameter is a copy, which leaves the recorded tick as it was.
InputState WithoutRumble(InputState s) {
    for (Gamepad& pad : s.gamepads) {
        pad.rumble.reset();
    }
    return s;
}

Bytes Record(const std::vector<InputState>& ticks) {
    InputTapeWriter writer;
    for (const InputState& s : ticks) {
        writer.Record(s);
    }
    return writer.Bytes();
}

// A header for `ticks` ticks followed by hand-made records.
Bytes Tape(std::uint32_t ticks, std::initializer_list<std::uint8_t> records,
           std::uint16_t version = Format::VERSION) {
    // The header is the magic, the version in two bytes, two zero bytes and the tick count in four
    // bytes, low byte first: version 1 with 2 ticks gives 1 0 0 0 2 0 0 0 after the magic. Nothing
    // compares the count with the records, so a test can claim more ticks than it supplies.
    Bytes tape(Format::MAGIC.begin(), Format::MAGIC.end());
    tape.insert(tape.end(), {std::uint8_t(version), std::uint8_t(version >> 8), 0, 0});
    for (int i = 0; i < 4; ++i) {
        tape.push_back(std::uint8_t(ticks >> (8 * i)));
    }
    tape.insert(tape.end(), records);
    return tape;
}

// Gives the float's bit pattern, low byte first: 1.5f is 0x3FC00000 and becomes 00 00 C0 3F.
Bytes FloatBytes(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    return {std::uint8_t(bits), std::uint8_t(bits >> 8), std::uint8_t(bits >> 16),
            std::uint8_t(bits >> 24)};
}

// One touch record (id, phase, type, position (0, 0), tap count) and the tick's END.
Bytes OneTouch(std::uint8_t id, std::uint8_t phase, std::uint8_t tapCount) {
    // The touch takes 16 bytes: four for the id, one each for phase and type, eight for the
    // position and two for the tap count.
    return {id, 0, 0, 0, phase, 0, 0, 0, 0, 0, 0, 0, 0, 0, tapCount, 0, Format::END};
}

Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(InputTape, PlaysBackEveryDeviceTickForTick) {
    const std::vector<InputState> ticks = EveryDevice();
    InputTapeReader reader;
    // The tape passed in is a temporary that is gone after this statement, so the reader must keep
    // its own bytes for the Next calls below.
    const InputTapeResult opened = reader.Open(Record(ticks));
    ASSERT_TRUE(opened.success) << opened.error;
    ASSERT_EQ(reader.TickCount(), ticks.size());

    for (int pass = 0; pass < 2; ++pass) {  // and again after a rewind
        InputState played;
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            ASSERT_TRUE(reader.Next(played));
            // Ticks are numbered from 1 here, as in the reader's own error messages.
            EXPECT_EQ(played, WithoutRumble(ticks[i])) << "tick " << i + 1;
        }
        // Running out of ticks is reported by the return value and can be undone: after Rewind the
        // second pass must give the same states from a fresh InputState.
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_FALSE(reader.Next(played));
        reader.Rewind();
    }
}

TEST(InputTape, AHeldKeyCostsNothingAfterItsPress) {
    std::vector<InputState> ticks(1000);
    ticks[0].keyboard.Set(Key::A, true);
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        // Copying and advancing the previous tick keeps A held while its press edge disappears
        // after the first tick.
        ticks[i] = ticks[i - 1];
        ticks[i].NextTick();
    }
    // The press takes three bytes (record type, key, bits) and each of the 1000 ticks takes one
    // END. The edge clearing on the second tick is not written, because playback can work it out;
    // storing it would break this size.
    EXPECT_EQ(Record(ticks).size(), Format::HEADER_SIZE + 3 + 1000);
}

TEST(InputTape, SavedFileLoadsBackAndAMissingOneIsAnError) {
    // The process id keeps test runs that overlap from sharing a file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("tavrik-tape-" + std::to_string(::getpid()) + ".tape");
    InputTapeWriter writer;
    for (const InputState& s : EveryDevice()) {
        writer.Record(s);
    }
    ASSERT_TRUE(writer.Save(file).success);
    InputTapeReader reader;
    const InputTapeResult loaded = reader.Load(file);
    // Removed before the assertion, so a failed load leaves no file behind, and the same path then
    // serves as the missing file.
    std::filesystem::remove(file);
    ASSERT_TRUE(loaded.success) << loaded.error;
    EXPECT_EQ(reader.TickCount(), EveryDevice().size());

    const InputTapeResult missing = reader.Load(file);
    EXPECT_FALSE(missing.success);
    EXPECT_NE(missing.error.find(file.string()), std::string::npos);
    // The reader held a good tape until now; a failed load must drop it, not leave the old ticks
    // playable.
    EXPECT_EQ(reader.TickCount(), 0u);
}

TEST(InputTape, SavingReplacesAWholeTapeAndAFailedSaveLeavesNothingBehind) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("tavrik-tape-save-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "session.tape";
    InputTapeWriter longer;
    for (const InputState& s : EveryDevice()) {
        longer.Record(s);
    }
    ASSERT_TRUE(longer.Save(file).success);
    InputTapeWriter shorter;
    // One tick replaces six. If the old file were overwritten in place without being shortened,
    // its tail would remain and the load would fail on bytes after the last tick.
    shorter.Record(EveryDevice().front());
    ASSERT_TRUE(shorter.Save(file).success);
    InputTapeReader reader;
    ASSERT_TRUE(reader.Load(file).success);
    EXPECT_EQ(reader.TickCount(), 1u);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().filename(), "session.tape");  // no temporary left behind
    }

    const auto nowhere = folder / "missing-folder" / "session.tape";
    EXPECT_FALSE(shorter.Save(nowhere).success);
    // Save must not create missing folders on its way to failing.
    EXPECT_FALSE(std::filesystem::exists(nowhere.parent_path()));
    std::filesystem::remove_all(folder);
}

TEST(InputTape, DamagedTapesAreRefusedWithAMessage) {
    // After the slot come four bytes of id, the style and a name length of 0. Cases that need an
    // occupied slot put this record first, since a button or axis record for an empty slot is an
    // error of its own.
    const Bytes pad = {Format::PAD_CONNECT, 2, 1, 0, 0, 0, 1, 0};  // slot 2, id 1, Xbox, no name
    // The message is a fragment looked for in the error, which ties each case to its own check and
    // not to whichever one happens to fail first.
    struct Case {
        const char* what;
        Bytes tape;
        const char* message;
    };
    Bytes badMagic = Tape(0, {});
    badMagic[0] = 'X';
    // A literal 0 in these records is END, so {0, 0} with one tick leaves one byte over. Button
    // bits are judged against the state before the tick: key 44 given as 3 and then as 1 is still
    // refused, because the first record does not count as an earlier press. In 0x83 the low bits
    // are valid, so the high bit must be rejected and not masked away. Record types 10 and 11 are
    // known in the current version but refused in tapes of versions 1 and 2.
    const Case cases[] = {
        {"empty file", {}, "too short"},
        {"bad magic", badMagic, "bad magic"},
        {"unknown version", Tape(0, {}, 4), "unknown version 4"},
        {"surface pointers in a tape older than them", Tape(1, {Format::SURFACE_POINTERS, 0, 0}, 1),
         "unknown record type 10"},
        {"a screen button in a tape older than them", Tape(1, {Format::SCREEN_BUTTON, 0, 3, 0}, 2),
         "unknown record type 11"},
        {"screen button out of range", Tape(1, {Format::SCREEN_BUTTON, 16, 3, 0}),
         "unknown screen button 16"},
        {"screen button held without a press", Tape(1, {Format::SCREEN_BUTTON, 2, 1, 0}),
         "impossible state 1 of screen button 2"},
        {"too many surface pointers", Tape(1, {Format::SURFACE_POINTERS, 65, 0}),
         "65 surface pointers"},
        {"surface pointers cut off", Tape(1, {Format::SURFACE_POINTERS, 1, 0, 0, 0, 0, 0}),
         "cut off in the surface pointers"},
        {"surface pointer with a negative id",
         Concat(Concat(Tape(1, {Format::SURFACE_POINTERS, 1, 0, 0xFF, 0xFF, 0xFF, 0xFF}),
                       Concat(FloatBytes(0), FloatBytes(0))),
                {0, Format::END}),
         "bad or repeated surface 0 pointer -1"},
        {"surface pointer inside flag beyond 1",
         Concat(Concat(Tape(1, {Format::SURFACE_POINTERS, 1, 3, 0, 0, 0, 0}),
                       Concat(FloatBytes(0), FloatBytes(0))),
                {2, Format::END}),
         "surface 3 pointer 0 is out of range"},
        {"tick count beyond the file", Tape(0xFFFFFFFF, {0, 0}), "exceeds"},
        {"unknown record", Tape(1, {42, 0}), "tick 1: unknown record type 42"},
        {"unknown key", Tape(1, {Format::KEY, 50, 3, 0}), "unknown key 50"},
        {"key down without a press", Tape(1, {Format::KEY, 44, 1, 0}), "impossible state"},
        {"key mentioned twice to hide a missing press",
         Tape(1, {Format::KEY, 44, 3, Format::KEY, 44, 1, 0}), "impossible state"},
        {"key bits out of range", Tape(1, {Format::KEY, 44, 0x83, 0}), "impossible state"},
        {"mouse button out of range", Tape(1, {Format::MOUSE_BUTTON, 3, 3, 0}), "mouse button"},
        {"mouse position NaN",
         Concat(Concat(Tape(1, {Format::MOUSE_POSITION}), FloatBytes(std::nanf(""))),
                Concat(FloatBytes(0), {0})),
         "out of range"},
        {"too many touches", Tape(1, {Format::TOUCHES, 11, 0}), "11 touches"},
        {"touch id 0", Concat(Tape(1, {Format::TOUCHES, 1}), OneTouch(0, 0, 1)), "touch id 0"},
        {"touch phase unknown", Concat(Tape(1, {Format::TOUCHES, 1}), OneTouch(1, 9, 1)),
         "unknown phase"},
        {"touches cut off", Concat(Tape(1, {Format::TOUCHES, 2}), OneTouch(1, 0, 1)),
         "cut off in the touches"},
        {"controller slot out of range", Tape(1, {Format::PAD_CONNECT, 8, 1, 0, 0, 0, 0, 0, 0}),
         "slot 8"},
        {"controller style unknown", Tape(1, {Format::PAD_CONNECT, 0, 1, 0, 0, 0, 4, 0, 0}),
         "style 4"},
        {"same controller connected again",
         Concat(Concat(Concat(Tape(2, {}), pad), Bytes{Format::END}), Concat(pad, {Format::END})),
         "tick 2: controller slot 2 reconnects the same controller"},
        {"slot changes twice in a tick",
         Concat(Concat(Tape(2, {}), pad), {Format::END, Format::PAD_DISCONNECT, 2,
                                           Format::PAD_CONNECT, 2, 9, 0, 0, 0, 1, 0, Format::END}),
         "tick 2: controller slot 2 changes twice"},
        {"button of an empty slot", Tape(1, {Format::PAD_BUTTON, 2, 0, 3, 0}), "slot 2 is empty"},
        {"axis beyond 1",
         Concat(Concat(Tape(1, {}), pad),
                Concat(Concat(Bytes{Format::PAD_AXIS, 2, 1}, FloatBytes(1.5f)), {0})),
         "axis value out of range"},
        {"axis unknown",
         Concat(Concat(Tape(1, {}), pad),
                Concat(Concat(Bytes{Format::PAD_AXIS, 2, 6}, FloatBytes(0)), {0})),
         "unknown controller axis 6"},
        {"bytes after the last tick", Tape(1, {0, 0}), "1 bytes after the last tick"},
        {"last tick cut off", Tape(2, {0, Format::KEY}), "tick 2: cut off in a record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputTapeReader reader;
        const InputTapeResult result = reader.Open(c.tape);
        EXPECT_FALSE(result.success);
        EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
        // Even when the damage sits in the second tick, the intact first one must not be playable.
        EXPECT_EQ(reader.TickCount(), 0u);
        InputState state;
        EXPECT_FALSE(reader.Next(state));
    }
}

TEST(InputTape, TapesOfTheFirstVersionStillPlay) {
    InputTapeReader reader;
    // Key 44 is Space. Bits 3 mean down with a press, and 4 is a release, which is valid in the
    // second tick because the first left the key held.
    const Bytes spaceTapped = {Format::KEY, 44, 3, Format::END, Format::KEY, 44, 4, Format::END};
    ASSERT_TRUE(reader.Open(Concat(Tape(2, {}, 1), spaceTapped)).success);
    InputState played;
    ASSERT_TRUE(reader.Next(played));
    EXPECT_TRUE(played.keyboard.WasPressed(Key::Space));
    ASSERT_TRUE(reader.Next(played));
    EXPECT_FALSE(played.keyboard.IsDown(Key::Space));
}

TEST(InputTape, EveryCutOfAGoodTapeIsRefused) {
    const Bytes tape = Record(EveryDevice());
    // Stops short of the full length, which is the one that must load. A cut between two ticks
    // leaves whole records, so it is the tick count in the header that exposes it.
    for (std::size_t length = 0; length < tape.size(); ++length) {
        InputTapeReader reader;
        const InputTapeResult result = reader.Open(Bytes(tape.begin(), tape.begin() + length));
        EXPECT_FALSE(result.success) << "cut at " << length;
        EXPECT_FALSE(result.error.empty());
    }
}

TEST(InputTape, WhatATapeCannotHoldIsRecordedAsTheNearestValueItCan) {
    InputState s;
    s.mouse.position = {std::nanf(""), 1.0e9f};
    s.gamepads[1] = Connected(5, std::string(300, 'n'), PadStyle::Generic);
    s.gamepads[1].SetAxis(PadAxis::LeftX, 1.5f);
    s.gamepads[1].SetAxis(PadAxis::LeftY, std::nanf(""));
    // The second tick repeats the values that do not fit. The writer has to compare what it would
    // store, not the raw input: NaN never equals itself, and a 300-byte name never equals its
    // clipped form, so a raw comparison would write both again.
    InputState next = s;
    next.NextTick();
    InputTapeReader reader;
    const InputTapeResult opened = reader.Open(Record({s, next}));
    ASSERT_TRUE(opened.success) << opened.error;
    InputState played;
    // Both ticks are played, so the checks see the state after the repeated values too.
    reader.Next(played);
    reader.Next(played);
    EXPECT_EQ(played.mouse.position, Vec2(0, Format::MAX_COORDINATE));
    EXPECT_EQ(played.gamepads[1].name, std::string(Gamepad::MAX_NAME_LENGTH, 'n'));
    EXPECT_EQ(played.gamepads[1].Axis(PadAxis::LeftX), 1.0f);
    EXPECT_EQ(played.gamepads[1].Axis(PadAxis::LeftY), 0.0f);
    // The clipped name is no change of controller on the second tick.
    EXPECT_EQ(Record({s, next}).size(), Record({s}).size() + 1);
}

}  // namespace
}  // namespace Kel::Engine
