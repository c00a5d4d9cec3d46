// Writing and reading replay files.
#include "app/verbs/Replay.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

#include "app/verbs/JsonFields.h"
#include "app/verbs/MatchSetupJson.h"
#include "engine/input/InputTapeReader.h"

namespace Kel {

namespace {

constexpr std::array<std::string_view, 4> HEADER_KEYS = {"settings", "globalSeed", "frames",
                                                         "result"};

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(v >> shift));
    }
}

std::uint32_t GetU32(const std::vector<std::uint8_t>& in, std::size_t at) {
    return static_cast<std::uint32_t>(in[at]) | static_cast<std::uint32_t>(in[at + 1]) << 8 |
           static_cast<std::uint32_t>(in[at + 2]) << 16 |
           static_cast<std::uint32_t>(in[at + 3]) << 24;
}

std::uint16_t GetU16(const std::vector<std::uint8_t>& in, std::size_t at) {
    return static_cast<std::uint16_t>(in[at] | in[at + 1] << 8);
}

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
    body.insert(body.end(), tape.begin(), tape.end());

    std::vector<std::uint8_t> out(MAGIC.begin(), MAGIC.end());
    PutU16(out, VERSION);
    PutU16(out, 0);
    PutU32(out, static_cast<std::uint32_t>(text.size()));
    PutU32(out, static_cast<std::uint32_t>(tape.size()));
    PutU32(out, Crc32(body.data(), body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::string Replay::Save(const std::filesystem::path& file) const {
    // Written beside the target and renamed over it, so a failed write never leaves half a file
    // in place of an earlier replay.
    const std::filesystem::path temporary = file.string() + ".tmp";
    const std::vector<std::uint8_t> bytes = Bytes();
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return "cannot write " + temporary.string();
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return "cannot write " + file.string();
    }
    return {};
}

Replay Replay::Parse(const std::vector<std::uint8_t>& bytes, const GameData& data) {
    if (bytes.size() < HEADER_SIZE || !std::equal(MAGIC.begin(), MAGIC.end(), bytes.begin())) {
        throw InputError{"", "not a replay file"};
    }
    const std::uint16_t version = GetU16(bytes, 8);
    if (version != VERSION) {
        throw InputError{"", "replay version " + std::to_string(version) +
                                 " is not supported (this game reads version " +
                                 std::to_string(VERSION) + ")"};
    }
    if (GetU16(bytes, 10) != 0) {
        Damaged("unknown flags");
    }
    const std::uint64_t headerSize = GetU32(bytes, 12);
    const std::uint64_t tapeSize = GetU32(bytes, 16);
    if (HEADER_SIZE + headerSize + tapeSize != bytes.size()) {
        Damaged("the file is " + std::to_string(bytes.size()) + " bytes, its header says " +
                std::to_string(HEADER_SIZE + headerSize + tapeSize));
    }
    if (Crc32(bytes.data() + HEADER_SIZE, bytes.size() - HEADER_SIZE) != GetU32(bytes, 20)) {
        Damaged("the checksum does not match");
    }

    const auto headerBegin = bytes.begin() + static_cast<std::ptrdiff_t>(HEADER_SIZE);
    const auto tapeBegin = headerBegin + static_cast<std::ptrdiff_t>(headerSize);
    nlohmann::json header;
    try {
        header = nlohmann::json::parse(headerBegin, tapeBegin);
    } catch (const nlohmann::json::parse_error& e) {
        Damaged(std::string("the header is not JSON: ") + e.what());
    }
    const JsonFields fields(header, "", HEADER_KEYS);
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
    if (!seed.is_number_unsigned() &&
        !(seed.is_number_integer() && seed.get<std::int64_t>() >= 0)) {
        throw InputError{"globalSeed", "expected an unsigned integer"};
    }
    replay.globalSeed = seed.get<std::uint64_t>();
    fields.Int("frames", replay.frames, 0, std::numeric_limits<std::int32_t>::max());
    replay.result = MatchFigures::FromJson(fields.At("result"), "result");

    replay.tape.assign(tapeBegin, bytes.end());
    Engine::InputTapeReader reader;
    const Engine::InputTapeResult opened = reader.Open(replay.tape);
    if (!opened.success) {
        Damaged("the input tape: " + opened.error);
    }
    return replay;
}

Replay Replay::Load(const std::filesystem::path& file, const GameData& data) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        throw InputError{"", "cannot open the file"};
    }
    if (size > MAX_FILE_BYTES) {
        throw InputError{"", "too large for a replay (" + std::to_string(size) + " bytes)"};
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (!in.eof() && !in) {
        throw InputError{"", "cannot read the file"};
    }
    return Parse(bytes, data);
}

}  // namespace Kel
