// The layout of an input tape file, shared by its writer and reader.
//
// Little-endian throughout. Header: the 8-byte MAGIC, a u16 version, a u16 of flags (none yet,
// must be 0), a u32 tick count. Then one record per tick: its changes from the previous tick's
// state carried into a new tick by InputState::NextTick (the first tick's from an empty
// InputState), each a tag byte and its fields, ended by END. So a held key costs nothing after
// its press, and a quiet tick costs one byte.
// Floats are IEEE-754 binary32.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/OutsideFile.h"

namespace Kel::Engine {

struct InputTapeResult {
    bool success = true;
    std::string error;
};

namespace InputTapeFormat {

inline constexpr std::array<std::uint8_t, 8> MAGIC = {'T', 'A', 'V', 'R', 'T', 'A', 'P', 'E'};
// Version 2 added SURFACE_POINTERS and version 3 SCREEN_BUTTON; older tapes are read as they were.
inline constexpr std::uint16_t VERSION = 3;
inline constexpr std::uint16_t OLDEST_VERSION = 1;
inline constexpr std::size_t HEADER_SIZE = 16;
// Coordinates and wheel amounts beyond this are not from a real device.
inline constexpr float MAX_COORDINATE = 1.0e6f;
// A tape file larger than this is refused before it is read.
inline constexpr std::size_t MAX_FILE_BYTES = 256u * 1024u * 1024u;
inline constexpr FileKind KIND{"input tape", MAX_FILE_BYTES, false};

enum Tag : std::uint8_t {
    END = 0,
    KEY = 1,             // u8 key, u8 button bits
    MOUSE_BUTTON = 2,    // u8 button, u8 button bits
    MOUSE_POSITION = 3,  // f32 x, f32 y
    MOUSE_WHEEL = 4,     // f32 x, f32 y
    TOUCHES = 5,         // u8 count, then per touch: i32 id, u8 phase, u8 type, f32 x, f32 y,
                         // u16 tap count (the whole list, replacing the previous one)
    PAD_CONNECT = 6,     // u8 slot, i32 id, u8 style, u8 name length, name bytes; the slot starts
                         // with everything released and centred
    PAD_DISCONNECT = 7,  // u8 slot
    PAD_BUTTON = 8,      // u8 slot, u8 button, u8 button bits
    PAD_AXIS = 9,        // u8 slot, u8 axis, f32 value
    SURFACE_POINTERS = 10,  // u8 count, then per pointer: u8 surface, i32 pointer, f32 x, f32 y,
                            // u8 inside (0 or 1) (the whole list, replacing the previous one)
    SCREEN_BUTTON = 11,     // u8 button, u8 button bits
};

}  // namespace InputTapeFormat
}  // namespace Kel::Engine
