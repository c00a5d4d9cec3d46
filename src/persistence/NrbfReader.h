// Reads an MS-NRBF stream from untrusted bytes into its object graph.
//
// Safe on any input: the stream is parsed with an explicit stack (no recursion on its depth),
// every count is checked against the bytes left before anything is kept, references are resolved
// by id once the whole stream is read (cycles are legal), and nothing is created from a type
// name. What the graph holds grows with the bytes read, never with a count the stream claims.
// Every kind of damage is refused with the offset of the record at fault and what is wrong.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "persistence/NrbfGraph.h"

namespace Kel::Nrbf {

// Members and array elements a stream may declare in all.
inline constexpr std::uint64_t MAX_ELEMENTS = 1u << 24;

struct ReadError {
    // Where the faulty record or value begins.
    std::size_t offset = 0;
    std::string message;

    // "byte N: message".
    std::string ToString() const;
};

struct ReadResult {
    std::optional<Graph> graph;
    // When there is no graph.
    ReadError error;
};

// Bytes after the end record are ignored.
ReadResult Read(std::span<const std::uint8_t> bytes);

}  // namespace Kel::Nrbf
