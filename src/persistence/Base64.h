// The standard Base64 alphabet with padding, as the settings store keeps binary values.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Kel {

std::string EncodeBase64(std::span<const std::uint8_t> bytes);
// None for a character outside the alphabet, a length that is not a multiple of 4 or padding
// anywhere but at the end.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);

}  // namespace Kel
