// Text form of any value, for log messages: strings as they are, objects with ToString(), and
// anything that can be written to a stream.
#pragma once

#include <algorithm>
#include <concepts>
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

}  // namespace Kel
