// Streams built by hand for the codec's tests: a little-endian byte builder and hex text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Kel::Nrbf {

struct Bytes {
    std::vector<std::uint8_t> data;

    Bytes& U8(std::uint8_t b) {
        data.push_back(b);
        return *this;
    }
    Bytes& I32(std::int32_t v) {
        for (int i = 0; i < 4; ++i) {
            data.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        }
        return *this;
    }
    // A length-prefixed string.
    Bytes& Str(std::string_view text) {
        std::size_t n = text.size();
        do {
            const auto low = static_cast<std::uint8_t>(n & 0x7F);
            n >>= 7;
            data.push_back(n > 0 ? (low | 0x80) : low);
        } while (n > 0);
        data.insert(data.end(), text.begin(), text.end());
        return *this;
    }
    // The header of a stream rooted at `root`, version 1.0.
    Bytes& Header(std::int32_t root = 1) { return U8(0x00).I32(root).I32(-1).I32(1).I32(0); }
    Bytes& End() { return U8(0x0B); }
    // A SystemClassWithMembersAndTypes with one member "m" of the given binary type (no
    // additional information, so Object, String or an array type).
    Bytes& SystemClass(std::int32_t id, std::uint8_t memberType = 2) {
        return U8(0x04).I32(id).Str("C").I32(1).Str("m").U8(memberType);
    }
};

inline std::vector<std::uint8_t> FromHex(std::string_view hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(
            static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

}  // namespace Kel::Nrbf
