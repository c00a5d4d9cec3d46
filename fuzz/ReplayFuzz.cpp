// Feeds arbitrary bytes to the replay reader twice: as they are, which mostly tries the container
// (magic, version, sizes, checksum), and with the container made to match them, which reaches the
// JSON header and the input tape. A refused replay must say why in one line; an accepted one must
// write back to bytes that read again to the very same replay.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ShippedData.h"
#include "app/verbs/InputError.h"
#include "app/verbs/Replay.h"

namespace {

using Kel::Replay;
using Kel::Fuzz::Check;

void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

void ParseAndCheck(const std::vector<std::uint8_t>& bytes) {
    Replay replay;
    try {
        replay = Replay::Parse(bytes, Kel::Fuzz::ShippedData());
    } catch (const Kel::InputError& error) {
        const std::string line = error.Line();
        Check(!line.empty() && line.find('\n') == std::string::npos);
        return;
    }
    const std::vector<std::uint8_t> written = replay.Bytes();
    const Replay again = Replay::Parse(written, Kel::Fuzz::ShippedData());
    Check(again.Bytes() == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    ParseAndCheck(bytes);
    if (size < Replay::HEADER_SIZE) {
        return 0;
    }
    // Magic, version 1, no flags; the header length as given (cut to what the file holds), the
    // rest the tape, and the checksum of them all.
    std::ranges::copy(Replay::MAGIC, bytes.begin());
    bytes[8] = static_cast<std::uint8_t>(Replay::VERSION);
    bytes[9] = bytes[10] = bytes[11] = 0;
    const std::size_t body = size - Replay::HEADER_SIZE;
    const std::uint32_t given =
        static_cast<std::uint32_t>(bytes[12]) | static_cast<std::uint32_t>(bytes[13]) << 8 |
        static_cast<std::uint32_t>(bytes[14]) << 16 | static_cast<std::uint32_t>(bytes[15]) << 24;
    const std::size_t header = std::min<std::size_t>(given, body);
    PutU32(bytes, 12, static_cast<std::uint32_t>(header));
    PutU32(bytes, 16, static_cast<std::uint32_t>(body - header));
    PutU32(bytes, 20, Replay::Crc32(bytes.data() + Replay::HEADER_SIZE, body));
    ParseAndCheck(bytes);
    return 0;
}
