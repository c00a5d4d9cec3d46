// Checked reads of JSON values.
#include "app/verbs/JsonFields.h"

#include <cmath>

#include "engine/JsonText.h"

namespace Kel {

namespace {

// A template through its auto parameters, so the signed value limits and the unsigned array sizes
// share one wording.
std::string Range(auto min, auto max) {
    return std::to_string(min) + " to " + std::to_string(max);
}

}  // namespace

JsonFields::Json JsonFields::Document(std::string_view text) {
    std::string problem;
    std::optional<Json> document = Engine::JsonText::Parse(text, problem);
    if (!document) {
        // The empty key marks the problem as belonging to the whole input, so the printed line
        // carries no path.
        throw InputError{"", "not JSON: " + problem};
    }
    return std::move(*document);
}

// Only a reference to the value is kept, so the JSON document must outlive this reader. All keys
// are checked here, before any is read, so an unknown key is refused even if every known one is
// fine.
JsonFields::JsonFields(const Json& value, std::string path, std::span<const std::string_view> known)
    : object_(value), path_(std::move(path)) {
    if (!object_.is_object()) {
        throw InputError{path_, "expected an object"};
    }
    for (const auto& [key, unused] : object_.items()) {
        bool isKnown = false;
        for (const std::string_view k : known) {
            isKnown = isKnown || k == key;
        }
        if (!isKnown) {
            // A key "widht" in the object at "players[1].board" is reported as
            // "players[1].board.widht".
            throw InputError{PathOf(key), "unknown key"};
        }
    }
}

std::string JsonFields::PathOf(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

void JsonFields::Int(std::string_view key, std::int32_t& out, std::int64_t min,
                     std::int64_t max) const {
    if (Has(key)) {
        // The narrowing loses nothing as long as the caller's min and max themselves fit in 32
        // bits, because IntOf has already held the value to them.
        out = static_cast<std::int32_t>(IntOf(At(key), PathOf(key), min, max));
    }
}

void JsonFields::Int64(std::string_view key, std::int64_t& out, std::int64_t min,
                       std::int64_t max) const {
    if (Has(key)) {
        out = IntOf(At(key), PathOf(key), min, max);
    }
}

void JsonFields::Number(std::string_view key, float& out, double min, double max) const {
    if (!Has(key)) {
        return;
    }
    const Json& value = At(key);
    if (!value.is_number()) {
        throw InputError{PathOf(key), "expected a number"};
    }
    // Read and compared as a double, before the narrowing to float, so rounding cannot carry an
    // out-of-range value past the limits. Integers are accepted as well.
    const double number = value.get<double>();
    if (!std::isfinite(number) || number < min || number > max) {
        throw InputError{PathOf(key), "expected a number from " + JsonFields::Json(min).dump() +
                                          " to " + JsonFields::Json(max).dump()};
    }
    out = static_cast<float>(number);
}

void JsonFields::Bool(std::string_view key, bool& out) const {
    if (!Has(key)) {
        return;
    }
    if (!At(key).is_boolean()) {
        throw InputError{PathOf(key), "expected true or false"};
    }
    out = At(key).get<bool>();
}

std::int64_t JsonFields::IntOf(const Json& value, const std::string& path, std::int64_t min,
                               std::int64_t max) {
    // The test is on the JSON type and not the value: 3 passes, while 3.0 is stored as a
    // floating-point number and refused.
    if (!value.is_number_integer()) {
        throw InputError{path, "expected an integer"};
    }
    // Unsigned values beyond the signed range would wrap in get<int64_t>.
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() > static_cast<std::uint64_t>(max)) {
        // Without this test 18446744073709551615 would be read as -1 and could pass a range that
        // allows negatives.
        throw InputError{path, "expected an integer from " + Range(min, max)};
    }
    const std::int64_t number = value.get<std::int64_t>();
    if (number < min || number > max) {
        throw InputError{path, "expected an integer from " + Range(min, max)};
    }
    return number;
}

std::string JsonFields::TextOf(const Json& value, const std::string& path) {
    if (!value.is_string()) {
        throw InputError{path, "expected a string"};
    }
    return value.get<std::string>();
}

// Returns the same value it was given, so the result lives only as long as the caller's document.
// Both size limits are inclusive.
const JsonFields::Json& JsonFields::ArrayOf(const Json& value, const std::string& path,
                                            std::size_t minSize, std::size_t maxSize) {
    if (!value.is_array()) {
        throw InputError{path, "expected an array"};
    }
    if (value.size() < minSize || value.size() > maxSize) {
        throw InputError{path, "expected " + Range(minSize, maxSize) + " entries, found " +
                                   std::to_string(value.size())};
    }
    return value;
}

}  // namespace Kel
