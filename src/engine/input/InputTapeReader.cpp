// Checking and decoding input tapes. Every count and value read from the file is checked before
// it is used, so a bad file ends in an error message, never in a crash or a runaway allocation.
#include "engine/input/InputTapeReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <cmath>

#include "engine/input/InputNames.h"

namespace Kel::Engine {
namespace {

namespace Format = InputTapeFormat;

// Turns the bytes of an input tape back into InputState, tick by tick. After the header, Open runs
// DecodeTick over the whole tape with a scratch state and keeps the bytes only if that dry run
// succeeds. Next then decodes the same bytes from the same starting state, one tick per call, so
// it meets no error that Open did not. A tick is a row of tagged records closed by END, and its
// records change the state left by the tick before. Ticks therefore have to be decoded in order
// from the first, with offset_ and current_ moving together.
constexpr std::size_t TOUCH_BYTES = 16;
constexpr std::size_t SURFACE_POINTER_BYTES = 14;

// A little-endian read cursor over bytes it does not own, so the vector must outlive it. The
// offset must not start past the end: Remaining() subtracts unsigned values and would wrap to a
// huge count, making Has() useless.
class ByteSource {
public:
    ByteSource(const std::vector<std::uint8_t>& bytes, std::size_t offset)
        : bytes_(bytes), offset_(offset) {}

    std::size_t Offset() const { return offset_; }
    std::size_t Remaining() const { return bytes_.size() - offset_; }
    bool Has(std::size_t count) const { return Remaining() >= count; }

    // Callers check Has() first.
    std::uint8_t U8() { return bytes_[offset_++]; }
    // The low byte comes first: bytes 0x34 0x12 give 0x1234. It is read in its own statement
    // because C++ does not fix which operand of | is evaluated first.
    std::uint16_t U16() {
        const std::uint16_t low = U8();
        return static_cast<std::uint16_t>(low | (U8() << 8));
    }
    std::uint32_t U32() {
        const std::uint32_t low = U16();
        return low | (static_cast<std::uint32_t>(U16()) << 16);
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    float F32() { return std::bit_cast<float>(U32()); }
    Vec2 Point() {
        const float x = F32();
        return {x, F32()};
    }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t offset_;
};

bool IsCoordinate(Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::abs(p.x) <= Format::MAX_COORDINATE &&
           std::abs(p.y) <= Format::MAX_COORDINATE;
}

using Error = std::optional<std::string>;

// `before` holds the buttons as the tick began: a button mentioned twice in one tick is checked
// against where it started, not against its first mention.
template <typename States>
bool ApplyButton(States& states, const States& before, std::size_t index, std::uint8_t bits) {
    // Only the DOWN bit of the earlier state decides which new bits are possible. On false
    // `states` stays as it was. The index is not checked here, so callers test its range first.
    if (!States::IsReachable(before.Bits(index) & States::DOWN, bits)) {
        return false;
    }
    states.SetBits(index, bits);
    return true;
}

std::string Impossible(std::uint8_t bits, const std::string& what) {
    return "impossible state " + std::to_string(bits) + " of " + what;
}

// Replaces the whole list; a count of 0 empties it. Entries are collected in `read`, so `touches`
// keeps its old value if one of them is bad.
Error ReadTouches(ByteSource& in, std::vector<Touch>& touches) {
    const std::size_t count = in.U8();
    if (count > MAX_TOUCHES) {
        return std::to_string(count) + " touches, more than " + std::to_string(MAX_TOUCHES);
    }
    // One check covers the loop's reads: 4 bytes of id, 1 of phase, 1 of type, 8 of position and 2
    // of tap count make 16, so 3 touches need 48 bytes.
    if (!in.Has(count * TOUCH_BYTES)) {
        return std::string("cut off in the touches");
    }
    std::vector<Touch> read;
    for (std::size_t i = 0; i < count; ++i) {
        Touch touch;
        touch.id = in.I32();
        const std::uint8_t phase = in.U8();
        const std::uint8_t type = in.U8();
        touch.position = in.Point();
        touch.tapCount = in.U16();
        // Compared with the entries accepted so far, so ids 4, 7, 4 fail at the third.
        if (touch.id < 1 || std::any_of(read.begin(), read.end(),
                                        [&](const Touch& t) { return t.id == touch.id; })) {
            return "bad or repeated touch id " + std::to_string(touch.id);
        }
        if (phase >= TOUCH_PHASE_COUNT || type >= TOUCH_TYPE_COUNT) {
            return "touch " + std::to_string(touch.id) + " has an unknown phase or type";
        }
        if (!IsCoordinate(touch.position)) {
            return "touch " + std::to_string(touch.id) + " has a position out of range";
        }
        touch.phase = static_cast<TouchPhase>(phase);
        touch.type = static_cast<TouchType>(type);
        read.push_back(touch);
    }
    touches = std::move(read);
    return std::nullopt;
}

Error ReadSurfacePointers(ByteSource& in, std::vector<SurfacePointer>& pointers) {
    const std::size_t count = in.U8();
    if (count > MAX_SURFACE_POINTERS) {
        return std::to_string(count) + " surface pointers, more than " +
               std::to_string(MAX_SURFACE_POINTERS);
    }
    if (!in.Has(count * SURFACE_POINTER_BYTES)) {
        return std::string("cut off in the surface pointers");
    }
    std::vector<SurfacePointer> read;
    for (std::size_t i = 0; i < count; ++i) {
        SurfacePointer pointer;
        pointer.surface = in.U8();
        pointer.pointer = in.I32();
        pointer.position = in.Point();
        const std::uint8_t inside = in.U8();
        const std::string which = "surface " + std::to_string(pointer.surface) + " pointer " +
                                  std::to_string(pointer.pointer);
        // An entry is identified by surface and pointer together: the mouse may appear on surfaces
        // 1 and 2 in one tick, but not twice on surface 1.
        if (pointer.pointer < MOUSE_POINTER ||
            std::any_of(read.begin(), read.end(), [&](const SurfacePointer& p) {
                return p.surface == pointer.surface && p.pointer == pointer.pointer;
            })) {
            return "bad or repeated " + which;
        }
        if (inside > 1 || !IsCoordinate(pointer.position)) {
            return which + " is out of range";
        }
        pointer.inside = inside == 1;
        read.push_back(pointer);
    }
    pointers = std::move(read);
    return std::nullopt;
}

// Moves `state` to the next tick and reads that tick's changes into it (a tape of `version`);
// an error message if the record is bad.
Error DecodeTick(ByteSource& in, InputState& state, std::uint16_t version) {
    // Comes before the snapshots and the records, because the writer also measures its changes
    // from the previous state after NextTick(). On an error `state` is left half changed; Open
    // throws it away.
    state.NextTick();
    const Keyboard keysBefore = state.keyboard;
    const auto mouseBefore = state.mouse.buttons;
    const ScreenButtons screenBefore = state.screenButtons;
    std::array<decltype(Gamepad::buttons), MAX_GAMEPADS> padsBefore;
    for (std::size_t slot = 0; slot < MAX_GAMEPADS; ++slot) {
        padsBefore[slot] = state.gamepads[slot].buttons;
    }
    // A slot changes controller at most once per tick, and a change must change something: the
    // writer never records more, and the button checks rely on it.
    std::bitset<MAX_GAMEPADS> slotChanged;
    // Connecting and disconnecting share this one mark, so a disconnect followed by a connect of
    // the same slot in one tick is refused; a swap is a single PAD_CONNECT. The bitset is indexed
    // without a range check, so padSlot has to run first.
    const auto changeSlot = [&](std::uint8_t slot) -> Error {
        if (slotChanged[slot]) {
            return "controller slot " + std::to_string(slot) + " changes twice in one tick";
        }
        slotChanged[slot] = true;
        return std::nullopt;
    };
    // The range test comes first because the second test indexes the gamepads. PAD_CONNECT passes
    // false, since it may fill an empty slot or replace a connected controller.
    const auto padSlot = [&](std::uint8_t slot, bool mustBeConnected) -> Error {
        if (slot >= MAX_GAMEPADS) {
            return "controller slot " + std::to_string(slot) + " out of range";
        }
        if (mustBeConnected && !state.gamepads[slot].connected) {
            return "controller slot " + std::to_string(slot) + " is empty";
        }
        return std::nullopt;
    };
    // Bytes of the fixed fields that follow each tag, indexed by tag.
    static constexpr std::size_t FIELD_BYTES[] = {0, 2, 2, 8, 8, 1, 7, 1, 3, 6, 1, 2};
    // The tags each version knows: everything below the first tag of the next version.
    static constexpr std::size_t TAGS_BY_VERSION[] = {
        0, Format::SURFACE_POINTERS, Format::SCREEN_BUTTON, std::size(FIELD_BYTES)};
    static_assert(std::size(TAGS_BY_VERSION) == Format::VERSION + 1);
    // Version 1 knows the tags below SURFACE_POINTERS, version 2 those below SCREEN_BUTTON, and
    // version 3 the whole table. The index is in range because Open refuses versions above VERSION
    // before decoding.
    const std::size_t tags = TAGS_BY_VERSION[version];
    while (true) {
        if (!in.Has(1)) {
            return std::string("cut off");
        }
        const std::uint8_t tag = in.U8();
        if (tag >= tags) {
            return "unknown record type " + std::to_string(tag);
        }
        // Covers just the fixed part, such as 1 + 1 + 4 = 6 bytes for PAD_AXIS. Touch lists,
        // surface pointer lists and controller names check their variable part once its length is
        // known.
        if (!in.Has(FIELD_BYTES[tag])) {
            return "cut off in a record of type " + std::to_string(tag);
        }
        switch (tag) {
            case Format::END:
                return std::nullopt;
            case Format::KEY: {
                const std::uint8_t key = in.U8();
                const std::uint8_t bits = in.U8();
                if (!KeyFromValue(key)) {
                    return "unknown key " + std::to_string(key);
                }
                if (!ApplyButton(state.keyboard, keysBefore, key, bits)) {
                    return Impossible(bits, "key " + std::to_string(key));
                }
                break;
            }
            case Format::MOUSE_BUTTON: {
                const std::uint8_t button = in.U8();
                const std::uint8_t bits = in.U8();
                if (button >= MOUSE_BUTTON_COUNT) {
                    return "unknown mouse button " + std::to_string(button);
                }
                if (!ApplyButton(state.mouse.buttons, mouseBefore, button, bits)) {
                    return Impossible(bits, "mouse button " + std::to_string(button));
                }
                break;
            }
            case Format::MOUSE_POSITION:
            case Format::MOUSE_WHEEL: {
                const Vec2 point = in.Point();
                if (!IsCoordinate(point)) {
                    return std::string("mouse value out of range");
                }
                (tag == Format::MOUSE_POSITION ? state.mouse.position : state.mouse.wheel) = point;
                break;
            }
            case Format::TOUCHES:
                if (Error error = ReadTouches(in, state.touches)) {
                    return error;
                }
                break;
            case Format::PAD_CONNECT: {
                const std::uint8_t slot = in.U8();
                // Built from an empty Gamepad, so buttons and axes start from their defaults.
                // Those that differ follow as PAD_BUTTON and PAD_AXIS records in the same tick.
                Gamepad pad;
                pad.connected = true;
                pad.id = in.I32();
                const std::uint8_t style = in.U8();
                const std::size_t nameLength = in.U8();
                if (Error error = padSlot(slot, false)) {
                    return error;
                }
                if (style >= PAD_STYLE_COUNT) {
                    return "unknown controller style " + std::to_string(style);
                }
                if (!in.Has(nameLength)) {
                    return std::string("cut off in a controller name");
                }
                pad.style = static_cast<PadStyle>(style);
                for (std::size_t i = 0; i < nameLength; ++i) {
                    pad.name += static_cast<char>(in.U8());
                }
                const Gamepad& old = state.gamepads[slot];
                // The same id in an empty slot is fine: a controller that was unplugged and
                // returns does change the slot.
                if (old.connected && old.id == pad.id && old.style == pad.style &&
                    old.name == pad.name) {
                    return "controller slot " + std::to_string(slot) +
                           " reconnects the same controller";
                }
                if (Error error = changeSlot(slot)) {
                    return error;
                }
                state.gamepads[slot] = std::move(pad);
                padsBefore[slot] = {};  // a new controller starts with nothing held
                break;
            }
            case Format::PAD_DISCONNECT: {
                const std::uint8_t slot = in.U8();
                if (Error error = padSlot(slot, true)) {
                    return error;
                }
                if (Error error = changeSlot(slot)) {
                    return error;
                }
                state.gamepads[slot] = Gamepad{};
                padsBefore[slot] = {};
                break;
            }
            case Format::PAD_BUTTON: {
                const std::uint8_t slot = in.U8();
                const std::uint8_t button = in.U8();
                const std::uint8_t bits = in.U8();
                if (Error error = padSlot(slot, true)) {
                    return error;
                }
                if (button >= PAD_BUTTON_COUNT) {
                    return "unknown controller button " + std::to_string(button);
                }
                // padsBefore was cleared if the controller changed in this tick, so the new one's
                // buttons are judged from nothing held, not from the old one's.
                if (!ApplyButton(state.gamepads[slot].buttons, padsBefore[slot], button, bits)) {
                    return Impossible(bits, "controller button " + std::to_string(button));
                }
                break;
            }
            case Format::PAD_AXIS: {
                const std::uint8_t slot = in.U8();
                const std::uint8_t axis = in.U8();
                const float value = in.F32();
                if (Error error = padSlot(slot, true)) {
                    return error;
                }
                if (axis >= PAD_AXIS_COUNT) {
                    return "unknown controller axis " + std::to_string(axis);
                }
                if (!(value >= -1.0f && value <= 1.0f)) {  // also refuses NaN
                    return "controller axis value out of range";
                }
                state.gamepads[slot].axes[axis] = value;
                break;
            }
            case Format::SURFACE_POINTERS:
                if (Error error = ReadSurfacePointers(in, state.surfacePointers)) {
                    return error;
                }
                break;
            case Format::SCREEN_BUTTON: {
                const std::uint8_t button = in.U8();
                const std::uint8_t bits = in.U8();
                if (button >= MAX_SCREEN_BUTTONS) {
                    return "unknown screen button " + std::to_string(button);
                }
                if (!ApplyButton(state.screenButtons, screenBefore, button, bits)) {
                    return Impossible(bits, "screen button " + std::to_string(button));
                }
                break;
            }
        }
    }
}

}  // namespace

// Resets the reader before checking and stores the new tape only at the end, so a failure on the
// way leaves it empty. An earlier tape is gone in either case.
InputTapeResult InputTapeReader::Open(std::vector<std::uint8_t> bytes) {
    *this = InputTapeReader{};
    const auto fail = [](std::string message) {
        return InputTapeResult{false, "input tape: " + std::move(message)};
    };
    if (bytes.size() < Format::HEADER_SIZE) {
        return fail("too short for a header");
    }
    if (!std::equal(Format::MAGIC.begin(), Format::MAGIC.end(), bytes.begin())) {
        return fail("not an input tape (bad magic)");
    }
    ByteSource in(bytes, Format::MAGIC.size());
    const std::uint16_t version = in.U16();
    const std::uint16_t flags = in.U16();
    const std::uint32_t tickCount = in.U32();
    if (version < Format::OLDEST_VERSION || version > Format::VERSION) {
        return fail("unknown version " + std::to_string(version) + " (this build reads " +
                    std::to_string(Format::OLDEST_VERSION) + " to " +
                    std::to_string(Format::VERSION) + ")");
    }
    if (flags != 0) {
        return fail("unknown flags " + std::to_string(flags));
    }
    // Every tick takes at least its END byte.
    if (tickCount > in.Remaining()) {
        return fail("tick count " + std::to_string(tickCount) + " exceeds the file's size");
    }
    // Dry run with a state that is thrown away. It starts as Rewind sets current_, so playback
    // later passes through the same states. A tape of 0 ticks skips the loop and is valid if
    // nothing follows the header.
    InputState state;
    for (std::uint32_t tick = 0; tick < tickCount; ++tick) {
        if (Error error = DecodeTick(in, state, version)) {
            return fail("tick " + std::to_string(tick + 1) + ": " + *error);
        }
    }
    // A count of 5 over data for 6 ticks ends here, with the sixth tick's bytes left over.
    if (in.Remaining() != 0) {
        return fail(std::to_string(in.Remaining()) + " bytes after the last tick");
    }
    bytes_ = std::move(bytes);
    version_ = version;
    tickCount_ = tickCount;
    Rewind();
    return {};
}

// Resets here too, because a failed read returns before Open could do it.
InputTapeResult InputTapeReader::Load(const std::filesystem::path& file) {
    *this = InputTapeReader{};
    const FileRead read = OutsideFile::Read(file, Format::KIND);
    if (!read.success) {
        return {false, "input tape: " + read.error};
    }
    return Open({read.bytes.begin(), read.bytes.end()});
}

// Decodes into current_ and hands out a copy, because the next tick's records build on this one
// and the caller may change its own state in between.
bool InputTapeReader::Next(InputState& state) {
    if (AtEnd()) {
        return false;
    }
    ByteSource in(bytes_, offset_);
    DecodeTick(in, current_, version_);  // checked when the tape was opened
    // The ByteSource lasts for one call, so its place is carried over in offset_. Without this the
    // same tick would be decoded again.
    offset_ = in.Offset();
    ++position_;
    state = current_;
    return true;
}

// Starts the tape over without checking it again. The resets belong together: the first tick is
// recorded as changes from a default InputState, so decoding it onto a later state would leave old
// keys or touches behind.
void InputTapeReader::Rewind() {
    position_ = 0;
    offset_ = Format::HEADER_SIZE;
    current_ = InputState{};
}

}  // namespace Kel::Engine
