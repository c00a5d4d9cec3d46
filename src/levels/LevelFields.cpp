// Reading the values of a level or world file.
#include "levels/LevelFields.h"

#include <cmath>
#include <utility>

#include "support/Text.h"

namespace Kel {

namespace {

// Looks keys up in one JSON object, converts their values with range checks and throws a Refusal
// at the first bad one. The typed getters go through Find, which records each matched key in
// used_; AddUnknown reports the members missing from that set, so it has to run after the last
// read. Whole numbers share one route: WholeNumber converts, WholeOf adds the range and the
// message, and Int64, Int and WholeNumbers build on it.
constexpr std::size_t MAX_QUOTED_VALUE = 40;
// 2^63: the first double beyond the 64-bit range.
constexpr double INT64_END = 9223372036854775808.0;

// A JSON number without a fractional part, in the 64-bit range.
std::optional<std::int64_t> WholeNumber(const LevelFields::Json& value) {
    // Tested before is_number_integer, which is true for unsigned values too: 9223372036854775808
    // would otherwise be read as signed and come out negative.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(u);
    }
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // 3.0 passes as 3, while 3.5 does not. The upper bound is strict because 2^63 itself does
        // not fit, whereas -2^63 does; casting a double outside that range would be undefined, so
        // the tests come first.
        if (std::isfinite(d) && d == std::trunc(d) && d >= -INT64_END && d < INT64_END) {
            return static_cast<std::int64_t>(d);
        }
    }
    return std::nullopt;
}

}  // namespace

// Only a reference to the JSON is kept, so the value has to outlive this reader.
LevelFields::LevelFields(const Json& value, std::string path)
    : object_(value), path_(std::move(path)) {
    if (!value.is_object()) {
        throw Refusal{(path_.empty() ? "expected an object at the top"
                                     : "key \"" + path_ + "\": expected an object") +
                      Got(value)};
    }
}

std::string LevelFields::PathOf(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

void LevelFields::Fail(const std::string& path, std::string_view what) {
    throw Refusal{OneLine("key \"" + path + "\": " + std::string(what))};
}

std::string LevelFields::Got(const Json& value) {
    // An object or array is named by its type alone, so a large one is not dumped into the
    // message.
    return ", got " + (value.is_structured() ? std::string(value.type_name())
                                             : OneLine(value.dump(), MAX_QUOTED_VALUE));
}

const LevelFields::Json* LevelFields::Find(std::string_view key) {
    // The exact spelling wins over any other. A key present with a null value still gives a
    // non-null pointer, so callers do not take it for a missing one.
    if (const auto exact = object_.find(key); exact != object_.end()) {
        used_.insert(exact.key());
        return &*exact;
    }
    for (auto item = object_.begin(); item != object_.end(); ++item) {
        // Members already matched are passed over. With "SPEED" and "Speed" in the object,
        // Find("speed") takes "SPEED", the first in key order, and "Speed" stays unused for
        // AddUnknown to report.
        if (!used_.contains(item.key()) && EqualIgnoringCase(item.key(), key)) {
            used_.insert(item.key());
            return &*item;
        }
    }
    return nullptr;
}

std::int64_t LevelFields::Int64(std::string_view key, std::int64_t fallback, std::int64_t min,
                                std::int64_t max) {
    const Json* value = Find(key);
    // The fallback is returned as it is, without a check against min and max.
    return value != nullptr ? WholeOf(*value, PathOf(key), min, max) : fallback;
}

std::int32_t LevelFields::Int(std::string_view key, std::int32_t fallback) {
    return static_cast<std::int32_t>(Int64(key, fallback, INT32_LOW, INT32_HIGH));
}

float LevelFields::Float(std::string_view key, float fallback) {
    const Json* value = Find(key);
    if (value == nullptr) {
        return fallback;
    }
    // The type test stands first because get<double> on a text would throw the library's own
    // exception instead of a Refusal. The size is compared as a double, before narrowing: 1e39 is
    // refused here.
    if (!value->is_number() || !std::isfinite(value->get<double>()) ||
        std::abs(value->get<double>()) > std::numeric_limits<float>::max()) {
        Fail(PathOf(key), "expected a number" + Got(*value));
    }
    return value->get<float>();
}

bool LevelFields::Bool(std::string_view key, bool fallback) {
    const Json* value = Find(key);
    if (value == nullptr) {
        return fallback;
    }
    if (!value->is_boolean()) {
        Fail(PathOf(key), "expected true or false" + Got(*value));
    }
    return value->get<bool>();
}

std::string LevelFields::Text(std::string_view key, std::string fallback) {
    const Json* value = Find(key);
    if (value == nullptr) {
        return fallback;
    }
    if (value->is_null()) {
        return {};
    }
    if (!value->is_string()) {
        Fail(PathOf(key), "expected a text" + Got(*value));
    }
    return value->get<std::string>();
}

std::int64_t LevelFields::WholeOf(const Json& value, const std::string& path, std::int64_t min,
                                  std::int64_t max) {
    const std::optional<std::int64_t> number = WholeNumber(value);
    // An empty result, as for 3.5 or a text, is refused before the number is dereferenced. Both
    // bounds are inclusive.
    if (!number || *number < min || *number > max) {
        Fail(path, "expected a whole number from " + std::to_string(min) + " to " +
                       std::to_string(max) + Got(value));
    }
    return *number;
}

std::vector<std::int32_t> LevelFields::WholeNumbers(const Json& value, const std::string& path) {
    if (!value.is_array()) {
        Fail(path, "expected an array of whole numbers" + Got(value));
    }
    std::vector<std::int32_t> numbers;
    numbers.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // The index goes into the path, so a bad second element of "kinds" is reported as
        // "kinds[1]". The cast loses nothing after the 32-bit check.
        numbers.push_back(static_cast<std::int32_t>(
            WholeOf(value[i], path + "[" + std::to_string(i) + "]", INT32_LOW, INT32_HIGH)));
    }
    return numbers;
}

void LevelFields::AddUnknown(std::vector<std::string>& unknown) const {
    for (auto item = object_.begin(); item != object_.end(); ++item) {
        if (!used_.contains(item.key())) {
            unknown.push_back(PathOf(item.key()));
        }
    }
}

}  // namespace Kel
