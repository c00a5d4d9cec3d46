// Typed, checked reading of one JSON object of an outside file. Every key must be one the reader
// knows (a misspelt key never plays silently with its default), and every value must have the
// right type and range; the first problem throws an InputError naming the key's full path.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "app/verbs/InputError.h"

namespace Kel {

class JsonFields {
public:
    using Json = nlohmann::json;

    // The whole text as one JSON document (see Engine::JsonText), or an InputError for the input
    // as a whole.
    static Json Document(std::string_view text);

    // value: what is found at `path`; it must be an object holding only `known` keys.
    JsonFields(const Json& value, std::string path, std::span<const std::string_view> known);

    bool Has(std::string_view key) const { return object_.contains(key); }
    // The value of a key that is present.
    const Json& At(std::string_view key) const { return object_.at(key); }
    // "parent.key", or the key alone at the top.
    std::string PathOf(std::string_view key) const;

    // Each reads the key when it is present and leaves `out` alone otherwise.
    void Int(std::string_view key, std::int32_t& out, std::int64_t min, std::int64_t max) const;
    void Int64(std::string_view key, std::int64_t& out, std::int64_t min, std::int64_t max) const;
    void Number(std::string_view key, float& out, double min, double max) const;
    void Bool(std::string_view key, bool& out) const;
    // One of `names`; out gets the matching entry of `values`.
    template <class T>
    void Name(std::string_view key, T& out,
              std::span<const std::pair<std::string_view, T>> names) const {
        if (!Has(key)) {
            return;
        }
        const std::string text = TextOf(At(key), PathOf(key));
        for (const auto& [name, value] : names) {
            if (name == text) {
                out = value;
                return;
            }
        }
        throw InputError{PathOf(key),
                         "unknown value \"" + text + "\" (expected " + List(names) + ")"};
    }

    // The same checks on a value found elsewhere (an array element).
    static std::int64_t IntOf(const Json& value, const std::string& path, std::int64_t min,
                              std::int64_t max);
    static std::string TextOf(const Json& value, const std::string& path);
    static const Json& ArrayOf(const Json& value, const std::string& path, std::size_t minSize,
                               std::size_t maxSize);
    static std::string Element(const std::string& path, std::size_t index) {
        return path + "[" + std::to_string(index) + "]";
    }

private:
    template <class T>
    static std::string List(std::span<const std::pair<std::string_view, T>> names) {
        std::string list;
        for (const auto& entry : names) {
            list += (list.empty() ? "" : ", ") + std::string(entry.first);
        }
        return list;
    }

    const Json& object_;
    std::string path_;
};

}  // namespace Kel
