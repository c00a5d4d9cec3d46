// Text form of any value, for log messages: strings as they are, objects with ToString(), and
// anything that can be written to a stream.
#pragma once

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

}  // namespace Kel
