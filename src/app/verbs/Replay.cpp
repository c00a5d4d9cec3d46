// Writing and reading replay files.
#include "app/verbs/Replay.h"

#include <algorithm>

#include "app/verbs/HeadlessMatch.h"
#include "app/verbs/JsonFields.h"
#include "app/verbs/MatchSetupJson.h"
#include "engine/DurableFile.h"
#include "engine/JsonText.h"
#include "engine/input/InputTapeReader.h"

namespace Kel {

namespace {

// Packs a Replay into one block of bytes and unpacks it again. Bytes writes the fixed header, the
// JSON text and the tape; Save passes them on to the disk, and Load reads a file and gives it to
// Parse. Parse checks from the outside in, with the sizes and the checksum settled before the JSON
// or the tape is read. Its fixed offsets (8, 10, 12, 16, 20) follow the order in which Bytes puts
// the fields, so both must change together.
constexpr std::array<std::string_view, 4> HEADER_KEYS = {"settings", "globalSeed", "frames",
                                                         "result"};

// Low byte first: 0x1234 becomes 0x34, 0x12.
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(v >> shift));
    }
}

// Does no bounds check, so the caller makes sure that four bytes exist from `at`. Each byte is
// widened before its shift, as a plain int could overflow at << 24.
std::uint32_t GetU32(std::span<const std::uint8_t> in, std::size_t at) {
    return static_cast<std::uint32_t>(in[at]) | static_cast<std::uint32_t>(in[at + 1]) << 8 |
           static_cast<std::uint32_t>(in[at + 2]) << 16 |
           static_cast<std::uint32_t>(in[at + 3]) << 24;
}

std::uint16_t GetU16(std::span<const std::uint8_t> in, std::size_t at) {
    return static_cast<std::uint16_t>(in[at] | in[at + 1] << 8);
}

// The empty key marks a fault of the container, not of a key in the header.
[[noreturn]] void Damaged(const std::string& what) {
    throw InputError{"", "damaged replay: " + what};
}

}  // namespace

std::uint32_t Replay::Crc32(const std::uint8_t* data, std::size_t size) {
    // The common reflected CRC-32 (polynomial 0xEDB88320), bit by bit: replays are small.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            // 0 - 1 gives a mask of all ones and 0 - 0 gives none, so the polynomial is applied
            // only when the lowest bit is set, without a branch.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

std::vector<std::uint8_t> Replay::Bytes() const {
    const nlohmann::ordered_json header = {{"settings", MatchSetupJson::Write(setup)},
                                           {"globalSeed", globalSeed},
                                           {"frames", frames},
                                           {"result", result.ToJson()}};
    const std::string text = header.dump();
    std::vector<std::uint8_t> body(text.begin(), text.end());
    // JSON and tape are joined first so that one checksum covers both. The fixed header is outside
    // it.
    body.insert(body.end(), tape.begin(), tape.end());

    std::vector<std::uint8_t> out(MAGIC.begin(), MAGIC.end());
    // The fields after the magic bring the header to 8 + 2 + 2 + 4 + 4 + 4 = 24 bytes, which is
    // HEADER_SIZE.
    PutU16(out, VERSION);
    PutU16(out, 0);
    PutU32(out, static_cast<std::uint32_t>(text.size()));
    PutU32(out, static_cast<std::uint32_t>(tape.size()));
    PutU32(out, Crc32(body.data(), body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// The bytes are complete before the write begins, so an exception while building them leaves the
// file untouched.
std::string Replay::Save(const std::filesystem::path& file) const {
    return Engine::DurableFile::Write(file, Bytes()).error;
}

Replay Replay::Parse(std::span<const std::uint8_t> bytes, const GameData& data) {
    // The length is tested first, because the comparison and the reads at fixed offsets below rely
    // on 24 bytes being there.
    if (bytes.size() < HEADER_SIZE || !std::equal(MAGIC.begin(), MAGIC.end(), bytes.begin())) {
        throw InputError{"", "not a replay file"};
    }
    const std::uint16_t version = GetU16(bytes, 8);
    // Comes before the remaining fields, since another version may lay them out differently.
    if (version != VERSION) {
        throw InputError{"", "replay version " + std::to_string(version) +
                                 " is not supported (this game reads version " +
                                 std::to_string(VERSION) + ")"};
    }
    if (GetU16(bytes, 10) != 0) {
        Damaged("unknown flags");
    }
    // Held in 64 bits so that the sum below cannot wrap. A header of 300 and a tape of 1000 need a
    // file of exactly 1324 bytes.
    const std::uint64_t headerSize = GetU32(bytes, 12);
    const std::uint64_t tapeSize = GetU32(bytes, 16);
    if (HEADER_SIZE + headerSize + tapeSize != bytes.size()) {
        Damaged("the file is " + std::to_string(bytes.size()) + " bytes, its header says " +
                std::to_string(HEADER_SIZE + headerSize + tapeSize));
    }
    if (Crc32(bytes.data() + HEADER_SIZE, bytes.size() - HEADER_SIZE) != GetU32(bytes, 20)) {
        Damaged("the checksum does not match");
    }

    // The size check above guarantees that both parts lie inside `bytes`.
    const auto* headerBegin = bytes.data() + HEADER_SIZE;
    const auto* tapeBegin = headerBegin + headerSize;
    std::string problem;
    const std::optional<nlohmann::json> parsed = Engine::JsonText::Parse(
        {reinterpret_cast<const char*>(headerBegin), static_cast<std::size_t>(headerSize)},
        problem);
    if (!parsed) {
        Damaged("the header is not JSON: " + problem);
    }
    const nlohmann::json& header = *parsed;
    const JsonFields fields(header, "", HEADER_KEYS);
    // All four keys are required, so a missing one is reported and does not quietly leave a
    // default in the replay.
    for (const std::string_view key : HEADER_KEYS) {
        if (!fields.Has(key)) {
            throw InputError{std::string(key), "missing"};
        }
    }
    Replay replay;
    replay.setup.players.clear();
    MatchSetupJson::Read(JsonFields(fields.At("settings"), "settings", MatchSetupJson::KEYS), data,
                         replay.setup);
    const nlohmann::json& seed = fields.At("globalSeed");
    // Accepts both ways the JSON library may hold a whole number; negative numbers, fractions and
    // text are refused.
    if (!seed.is_number_unsigned() &&
        !(seed.is_number_integer() && seed.get<std::int64_t>() >= 0)) {
        throw InputError{"globalSeed", "expected an unsigned integer"};
    }
    replay.globalSeed = seed.get<std::uint64_t>();
    fields.Int("frames", replay.frames, 1, HeadlessMatch::MAX_FRAMES);
    replay.result = MatchFigures::FromJson(fields.At("result"), "result");

    replay.tape.assign(tapeBegin, bytes.data() + bytes.size());
    // Used only to check the tape: it must open and hold enough ticks. A tape longer than the
    // match passes.
    Engine::InputTapeReader reader;
    const Engine::InputTapeResult opened = reader.Open(replay.tape);
    if (!opened.success) {
        Damaged("the input tape: " + opened.error);
    }
    // Past its end a tape plays no input at all, which is not the match that was recorded.
    if (reader.TickCount() < replay.result.ticks) {
        Damaged("the input tape holds " + std::to_string(reader.TickCount()) +
                " ticks, the match ran " + std::to_string(replay.result.ticks));
    }
    return replay;
}

Replay Replay::Load(const std::filesystem::path& file, const GameData& data) {
    const Engine::FileRead read = Engine::OutsideFile::Read(file, KIND);
    if (!read.success) {
        throw InputError{"", read.problem};
    }
    // The span refers to `read`, which lives until Parse returns; Parse copies the tape into the
    // replay, so nothing points back to the file's bytes.
    return Parse({reinterpret_cast<const std::uint8_t*>(read.bytes.data()), read.bytes.size()},
                 data);
}

}  // namespace Kel
