// Typed reading of one JSON object of a level or world file. Keys are found exactly, else
// ignoring case, each at most once, so that what is left over is what the reader does not know.
// A value of the wrong type or beyond its range throws a LevelFields::Refusal naming the key's
// path; the reader at the top catches it.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Kel {

class LevelFields {
public:
    using Json = nlohmann::json;

    // One line: what is wrong and the key where.
    struct Refusal {
        std::string message;
    };

    static constexpr std::int64_t INT32_LOW = std::numeric_limits<std::int32_t>::min();
    static constexpr std::int64_t INT32_HIGH = std::numeric_limits<std::int32_t>::max();

    // value: the object found at `path` (empty at the top of the file).
    LevelFields(const Json& value, std::string path);

    // "parent.key", or the key alone at the top.
    std::string PathOf(std::string_view key) const;
    [[noreturn]] static void Fail(const std::string& path, std::string_view what);

    // The value of the key, or null when the object leaves it out.
    const Json* Find(std::string_view key);

    // Each gives the key's value, or `fallback` when the key is left out.
    std::int64_t Int64(std::string_view key, std::int64_t fallback,
                       std::int64_t min = std::numeric_limits<std::int64_t>::min(),
                       std::int64_t max = std::numeric_limits<std::int64_t>::max());
    std::int32_t Int(std::string_view key, std::int32_t fallback);
    float Float(std::string_view key, float fallback);
    bool Bool(std::string_view key, bool fallback);
    // Null is an empty text.
    std::string Text(std::string_view key, std::string fallback);
    // An enumeration's number, or the name of a member as fromName finds it; `names` lists them
    // for the message.
    template <class Enum, class FromName>
    std::int64_t Enumeration(std::string_view key, std::int64_t fallback, FromName fromName,
                             std::string_view names) {
        const Json* value = Find(key);
        if (value == nullptr) {
            return fallback;
        }
        if (value->is_string()) {
            if (const std::optional<Enum> member = fromName(value->get<std::string>())) {
                return static_cast<std::int64_t>(*member);
            }
            Fail(PathOf(key), "unknown name" + Got(*value) + " (expected " + std::string(names) +
                                  " or a number)");
        }
        return WholeOf(*value, PathOf(key), INT32_LOW, INT32_HIGH);
    }

    static std::int64_t WholeOf(const Json& value, const std::string& path, std::int64_t min,
                                std::int64_t max);
    // An array of whole numbers of the 32-bit range.
    static std::vector<std::int32_t> WholeNumbers(const Json& value, const std::string& path);
    // ", got 12", ", got object": the end of a message about a value of the wrong kind.
    static std::string Got(const Json& value);

    // Adds the keys never looked up, with their path.
    void AddUnknown(std::vector<std::string>& unknown) const;

private:
    const Json& object_;
    std::string path_;
    std::set<std::string, std::less<>> used_;
};

}  // namespace Kel
