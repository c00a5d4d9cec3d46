// UTF-8 checks and one-line quotes of outside text.
#include "support/Text.h"

namespace Kel {

namespace {

// The length of the well-formed UTF-8 character at the start of `text`, or 0.
std::size_t CharacterLength(std::string_view text) {
    // Compared as unsigned, because a plain char may be signed and bytes from 0x80 up would then
    // be negative. The text must not be empty: callers check `at` against the size first.
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // 0x80 to 0xBF only continue a character, and 0xC0 and 0xC1 could only start overlong forms,
    // so these leads fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    // The size is tested first so that byte(1) exists. Only the second byte has limits that depend
    // on the lead: E0 80 80 fails here because 0x80 is below 0xA0.
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

}  // namespace

char32_t NextCharacter(std::string_view text, std::size_t& at) {
    const std::size_t length = CharacterLength(text.substr(at));
    if (length == 0) {
        ++at;
        return 0xFFFD;
    }
    const auto lead = static_cast<unsigned char>(text[at]);
    // The shift leaves just the lead's payload bits. For E2 82 AC the length is 3 and the mask
    // 0x0F, giving 2; the next bytes make it 130, then 8364, which is U+20AC.
    char32_t c = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        c = (c << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3Fu);
    }
    at += length;
    return c;
}

std::size_t DisplayColumns(std::string_view text) {
    std::size_t columns = 0;
    for (std::size_t at = 0; at < text.size();) {
        // A malformed byte comes back as U+FFFD, outside the wide ranges, so each one takes one
        // column.
        const char32_t c = NextCharacter(text, at);
        const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                          (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                          (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) ||
                          (c >= 0x20000 && c <= 0x3FFFD);
        columns += wide ? 2 : 1;
    }
    return columns;
}

std::optional<std::size_t> FindInvalidUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = CharacterLength(text.substr(at));
        if (length == 0) {
            return at;
        }
        at += length;
    }
    return std::nullopt;
}

std::string OneLine(std::string_view text, std::size_t max) {
    static constexpr char HEX[] = "0123456789abcdef";
    constexpr std::string_view ELLIPSIS = "...";
    std::string line;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = CharacterLength(text.substr(at));
        const auto byte = static_cast<unsigned char>(text[at]);
        const bool shown = length > 0 && byte >= 0x20 && byte != 0x7f;
        const std::size_t width = shown ? length : 4;
        // The width is tested before anything is appended, so neither a character nor a \xNN
        // escape is split. The dots come on top of `max`: with 4, "abcdef" becomes "abcd...",
        // while "abcd" stays whole.
        if (line.size() + width > max) {
            line += ELLIPSIS;
            break;
        }
        if (shown) {
            line += text.substr(at, length);
            at += length;
        } else {
            line += "\\x";
            line += HEX[byte >> 4];
            line += HEX[byte & 0xf];
            ++at;
        }
    }
    return line;
}

}  // namespace Kel
