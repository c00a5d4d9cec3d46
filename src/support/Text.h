// Text form of any value, for log messages: strings as they are, objects with ToString(), and
// anything that can be written to a stream. Also the checks and clean-up of outside text that a
// message quotes.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace Kel {

template <typename T>
concept HasToString = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};

template <typename T>
std::string ToText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (HasToString<T>) {
        return value.ToString();
    } else if constexpr (std::is_pointer_v<T> && HasToString<std::remove_pointer_t<T>>) {
        return value != nullptr ? value->ToString() : std::string("null");
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}

// Whether two names are equal when the case of their ASCII letters is ignored, whatever the
// locale: names in data files, saved bindings and command lines.
inline bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

// The offset of the first byte that does not belong to well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF), or none when the whole text is UTF-8.
std::optional<std::size_t> FindInvalidUtf8(std::string_view text);

// The character that starts at text[at], `at` moved past it; a byte that does not start
// well-formed UTF-8 is U+FFFD, and `at` moves one byte.
char32_t NextCharacter(std::string_view text, std::size_t& at);

// How many columns of a terminal-like grid the text takes: two for a wide East Asian character
// (CJK, kana, Hangul, full-width forms), one for any other.
std::size_t DisplayColumns(std::string_view text);

// The longest message line OneLine makes by default.
inline constexpr std::size_t MAX_LINE = 400;

// `text` fit to quote in one line of a message: control bytes and bytes that are not UTF-8 shown
// as \xNN, and cut after at most `max` bytes with "..." (never inside a character).
std::string OneLine(std::string_view text, std::size_t max = MAX_LINE);

}  // namespace Kel
