// Encoding each tick as its changes from the one before.
#include "engine/input/InputTapeWriter.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/DurableFile.h"

namespace Kel::Engine {
namespace {

namespace Format = InputTapeFormat;

// Builds a tape in memory by storing, for each tick, just what differs from the tick before.
// Record brings the live state into the ranges a tape can hold, works out the state the reader
// will have reached, and appends tagged records for the differences, then END. RecordGamepad does
// the same for one controller slot. The state so recorded becomes the base of the next call, so
// ticks must be recorded in playing order. Bytes puts the header in front, and Save writes the
// result out.
class ByteSink {
public:
    explicit ByteSink(std::vector<std::uint8_t>& out) : out_(out) {}
    void U8(std::uint8_t v) { out_.push_back(v); }
    void U16(std::uint16_t v) {
        U8(static_cast<std::uint8_t>(v));
        U8(static_cast<std::uint8_t>(v >> 8));
    }
    void U32(std::uint32_t v) {
        U16(static_cast<std::uint16_t>(v));
        U16(static_cast<std::uint16_t>(v >> 16));
    }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
    void Point(Vec2 v) {
        F32(v.x);
        F32(v.y);
    }

private:
    std::vector<std::uint8_t>& out_;
};

std::uint8_t U8(auto value) {
    return static_cast<std::uint8_t>(value);
}

// An infinity becomes 0 like NaN, not the nearest limit, because isfinite is tested before the
// clamp.
float Coordinate(float v) {
    return std::isfinite(v) ? std::clamp(v, -Format::MAX_COORDINATE, Format::MAX_COORDINATE) : 0.0f;
}

Vec2 Coordinate(Vec2 v) {
    return {Coordinate(v.x), Coordinate(v.y)};
}

// The state as the tape can hold it and the reader will accept it, which is also what the reader
// will play back.
InputState Recordable(const InputState& state) {
    InputState recorded = state;
    recorded.mouse.position = Coordinate(recorded.mouse.position);
    recorded.mouse.wheel = Coordinate(recorded.mouse.wheel);
    if (recorded.touches.size() > MAX_TOUCHES) {
        recorded.touches.resize(MAX_TOUCHES);
    }
    for (Touch& touch : recorded.touches) {
        touch.position = Coordinate(touch.position);
        // The tape gives this field 2 bytes: 70000 becomes 65535, where a plain cast would wrap to
        // 4464.
        touch.tapCount = std::clamp(touch.tapCount, 0, 0xFFFF);
    }
    if (recorded.surfacePointers.size() > MAX_SURFACE_POINTERS) {
        recorded.surfacePointers.resize(MAX_SURFACE_POINTERS);
    }
    for (SurfacePointer& pointer : recorded.surfacePointers) {
        pointer.surface = std::clamp(pointer.surface, 0, 0xFF);
        pointer.position = Coordinate(pointer.position);
    }
    for (Gamepad& pad : recorded.gamepads) {
        pad.name = Gamepad::ClipName(pad.name);
        for (float& axis : pad.axes) {
            // NaN is tested first because std::clamp would pass it through, and the reader refuses
            // it.
            axis = std::isnan(axis) ? 0.0f : std::clamp(axis, -1.0f, 1.0f);
        }
        pad.rumble.reset();
    }
    return recorded;
}

}  // namespace

void InputTapeWriter::Record(const InputState& live) {
    const InputState state = Recordable(live);
    // The base is what DecodeTick holds after its own NextTick(), so changes that step makes by
    // itself cost no record. A tick that matches it takes one byte, the END tag.
    InputState base = previous_;
    base.NextTick();
    ByteSink out(records_);
    for (std::size_t key = 0; key < Keyboard::SIZE; ++key) {
        if (state.keyboard.Bits(key) != base.keyboard.Bits(key)) {
            out.U8(Format::KEY);
            out.U8(U8(key));
            out.U8(state.keyboard.Bits(key));
        }
    }
    for (std::size_t button = 0; button < MOUSE_BUTTON_COUNT; ++button) {
        if (state.mouse.buttons.Bits(button) != base.mouse.buttons.Bits(button)) {
            out.U8(Format::MOUSE_BUTTON);
            out.U8(U8(button));
            out.U8(state.mouse.buttons.Bits(button));
        }
    }
    if (state.mouse.position != base.mouse.position) {
        out.U8(Format::MOUSE_POSITION);
        out.Point(state.mouse.position);
    }
    if (state.mouse.wheel != base.mouse.wheel) {
        out.U8(Format::MOUSE_WHEEL);
        out.Point(state.mouse.wheel);
    }
    // A change in one touch rewrites the whole list: tag, count and 16 bytes per touch, so 3
    // touches take 50 bytes. A list that became empty is stored as a count of 0.
    if (state.touches != base.touches) {
        out.U8(Format::TOUCHES);
        out.U8(U8(state.touches.size()));
        for (const Touch& touch : state.touches) {
            out.I32(touch.id);
            out.U8(U8(touch.phase));
            out.U8(U8(touch.type));
            out.Point(touch.position);
            out.U16(static_cast<std::uint16_t>(touch.tapCount));
        }
    }
    for (std::size_t slot = 0; slot < MAX_GAMEPADS; ++slot) {
        RecordGamepad(U8(slot), base.gamepads[slot], state.gamepads[slot]);
    }
    if (state.surfacePointers != base.surfacePointers) {
        out.U8(Format::SURFACE_POINTERS);
        out.U8(U8(state.surfacePointers.size()));
        for (const SurfacePointer& pointer : state.surfacePointers) {
            out.U8(U8(pointer.surface));
            out.I32(pointer.pointer);
            out.Point(pointer.position);
            out.U8(U8(pointer.inside));
        }
    }
    for (std::size_t button = 0; button < MAX_SCREEN_BUTTONS; ++button) {
        if (state.screenButtons.Bits(button) != base.screenButtons.Bits(button)) {
            out.U8(Format::SCREEN_BUTTON);
            out.U8(U8(button));
            out.U8(state.screenButtons.Bits(button));
        }
    }
    out.U8(Format::END);

    // Keeps the limited state, not the live one, because that is what the reader will hold.
    // Comparing with live values would miss or invent changes once something was clamped.
    previous_ = state;
    ++tickCount_;
}

// `before` is the slot after NextTick(), as in Record. A different controller in the same slot is
// written as one PAD_CONNECT without a disconnect, since the reader allows one change of a slot
// per tick.
void InputTapeWriter::RecordGamepad(std::uint8_t slot, const Gamepad& before, const Gamepad& now) {
    ByteSink out(records_);
    Gamepad base = before;
    if (now.connected != before.connected || now.id != before.id || now.style != before.style ||
        now.name != before.name) {
        if (!now.connected) {
            out.U8(Format::PAD_DISCONNECT);
            out.U8(slot);
            return;
        }
        out.U8(Format::PAD_CONNECT);
        out.U8(slot);
        out.I32(now.id);
        out.U8(U8(now.style));
        out.U8(U8(now.name.size()));
        for (char c : now.name) {
            out.U8(U8(c));
        }
        base = Gamepad{};  // what the reader starts the slot from
    }
    if (!now.connected) {
        return;
    }
    // Buttons and axes follow PAD_CONNECT, because the reader replaces the whole slot on
    // connecting and would lose values set earlier.
    for (std::size_t button = 0; button < PAD_BUTTON_COUNT; ++button) {
        if (now.buttons.Bits(button) != base.buttons.Bits(button)) {
            out.U8(Format::PAD_BUTTON);
            out.U8(slot);
            out.U8(U8(button));
            out.U8(now.buttons.Bits(button));
        }
    }
    for (std::size_t axis = 0; axis < PAD_AXIS_COUNT; ++axis) {
        if (now.axes[axis] != base.axes[axis]) {
            out.U8(Format::PAD_AXIS);
            out.U8(slot);
            out.U8(U8(axis));
            out.F32(now.axes[axis]);
        }
    }
}

// Leaves the recording untouched, so it can be called between ticks; the header's count then
// matches the ticks recorded so far.
std::vector<std::uint8_t> InputTapeWriter::Bytes() const {
    std::vector<std::uint8_t> tape(Format::MAGIC.begin(), Format::MAGIC.end());
    tape.reserve(Format::HEADER_SIZE + records_.size());
    ByteSink out(tape);
    out.U16(Format::VERSION);
    // The flags field; Open refuses a value other than 0.
    out.U16(0);
    out.U32(tickCount_);
    tape.insert(tape.end(), records_.begin(), records_.end());
    return tape;
}

InputTapeResult InputTapeWriter::Save(const std::filesystem::path& file) const {
    const WriteResult written = DurableFile::Write(file, Bytes());
    return {written.success, written.success ? "" : "input tape: " + written.error};
}

}  // namespace Kel::Engine
