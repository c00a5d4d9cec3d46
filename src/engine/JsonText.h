// The one way to parse a JSON document from outside: the whole text must be one document (a NUL
// or anything else after it is refused, not ignored), it may nest at most MAX_DEPTH levels, and
// its values may hold at most MEMORY_FACTOR times the text's size, counted generously in a first
// pass before any of them is built. Every error of the JSON library comes back as one problem,
// never as an exception.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Kel::Engine {

class JsonText {
public:
    using Json = nlohmann::json;

    static constexpr int MAX_DEPTH = 64;
    static constexpr std::size_t MEMORY_FACTOR = 32;

    // The document, or none with `problem` saying what is wrong and where (without a file name).
    static std::optional<Json> Parse(std::string_view text, std::string& problem);
};

}  // namespace Kel::Engine
