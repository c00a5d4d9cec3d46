// Three bytes to four characters and back.
#include "persistence/Base64.h"

#include <algorithm>

namespace Kel {

namespace {

// Converts bytes to padded Base64 text and back, with both directions sharing ALPHABET: a
// character's position in it is its 6-bit value. Encoding packs up to three bytes into 24 bits and
// cuts them into four characters; decoding reverses this and returns nothing at all once a
// character is invalid.
constexpr std::string_view ALPHABET =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int ValueOf(char c) {
    const std::size_t at = ALPHABET.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::string EncodeBase64(std::span<const std::uint8_t> bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes reserve (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 3; ++j) {
            // Missing bytes of a short last group count as zero, so the shifts below stay the
            // same.
            group = (group << 8) | (j < n ? bytes[i + j] : 0u);
        }
        for (std::size_t j = 0; j < 4; ++j) {
            // A group of n bytes fills n + 1 characters: the single byte 0x4D gives the values 19
            // and 16, so "TQ==".
            text += j <= n ? ALPHABET[(group >> (18 - 6 * j)) & 0x3F] : '=';
        }
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const std::string_view group = text.substr(i, 4);
        // Only the last group may end in "=" or "==".
        std::size_t padding = 0;
        if (i + 4 == text.size()) {
            padding = group[3] != '=' ? 0 : group[2] == '=' ? 2 : 1;
        }
        std::uint32_t bits = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            // Padding adds zero bits; an "=" anywhere else is outside the alphabet and gives -1.
            const int value = j < 4 - padding ? ValueOf(group[j]) : 0;
            if (value < 0) {
                return std::nullopt;
            }
            bits = (bits << 6) | static_cast<std::uint32_t>(value);
        }
        for (std::size_t j = 0; j < 3 - padding; ++j) {
            // Each padding character drops one byte: "TQ==" yields only the top one, 0x4D.
            bytes.push_back(static_cast<std::uint8_t>(bits >> (16 - 8 * j)));
        }
    }
    return bytes;
}

}  // namespace Kel
