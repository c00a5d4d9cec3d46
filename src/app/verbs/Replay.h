// A recorded match: its settings, its seeds, the input of every tick and the figures it ended
// with, so that playing it back headless can tell whether the game still plays it the same way.
//
// File layout, little-endian: the 8-byte MAGIC, a u16 version, a u16 of flags (none yet, must be
// 0), a u32 header length H, a u32 tape length T, the CRC-32 of the H + T bytes that follow; then
// H bytes of UTF-8 JSON ({"settings", "globalSeed", "frames", "result"}) and T bytes of input tape
// in the engine's format. Anything else (another size, a bad checksum, a header that does not
// read, a tape the engine refuses or one shorter than the match it recorded) is a damaged replay.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "app/verbs/GameData.h"
#include "app/verbs/MatchFigures.h"
#include "app/verbs/MatchSetup.h"
#include "engine/OutsideFile.h"

namespace Kel {

struct Replay {
    static constexpr std::array<std::uint8_t, 8> MAGIC = {'T', 'A', 'V', 'R', 'P', 'L', 'A', 'Y'};
    static constexpr std::uint16_t VERSION = 1;
    static constexpr std::size_t HEADER_SIZE = 24;
    // The same bound as a tape's, plus room for the header.
    static constexpr std::size_t MAX_FILE_BYTES = 257u * 1024u * 1024u;
    static constexpr Engine::FileKind KIND{"replay", MAX_FILE_BYTES, false};

    MatchSetup setup;
    // The engine-global generator's seed; the boards take setup.seed.
    std::uint64_t globalSeed = 0;
    // Ticks the match may run from its first running tick before it is cut off.
    int frames = 0;
    std::vector<std::uint8_t> tape;
    MatchFigures result;

    std::vector<std::uint8_t> Bytes() const;
    // A message on failure, empty on success.
    std::string Save(const std::filesystem::path& file) const;

    // Throws InputError: key empty for the container, the header's key path otherwise.
    static Replay Parse(std::span<const std::uint8_t> bytes, const GameData& data);
    static Replay Load(const std::filesystem::path& file, const GameData& data);

    static std::uint32_t Crc32(const std::uint8_t* data, std::size_t size);
};

}  // namespace Kel
