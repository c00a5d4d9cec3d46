/*
 * Builds the error messages of the data readers and checks single members of a JSON object. A
 * failed check ends in one throw: the Fail that takes a key words its text and passes it to the
 * other, which puts the source and entry in front. Member, Text and OnlyKeys call these, so their
 * callers go on only with values that passed.
 */
#include "content/DataFile.h"

#include <algorithm>

#include "support/Text.h"

namespace Kel::DataFile {

void Where::Fail(std::string_view what) const {
    std::string message(source);
    message += ": ";
    if (!entry.empty()) {
        message += entry + ": ";
    }
    throw Error{OneLine(message + std::string(what))};
}

void Where::Fail(std::string_view key, std::string_view what) const {
    Fail("key \"" + std::string(key) + "\": " + std::string(what));
}

std::string Got(const Json& value) {
    // Objects and arrays give only their type name, which keeps a large value out of the message;
    // a string is dumped with its quotes.
    return ", got " + (value.is_structured() ? std::string(value.type_name()) : value.dump());
}

const Json& Member(const Json& object, const char* key, const Where& where) {
    const auto found = object.find(key);
    if (found == object.end()) {
        where.Fail(key, "missing");
    }
    return *found;
}

std::string Text(const Json& object, const char* key, const Where& where, bool mayBeEmpty) {
    const Json& value = Member(object, key, where);
    if (!value.is_string() || (!mayBeEmpty && value.get<std::string>().empty())) {
        where.Fail(
            key, std::string(mayBeEmpty ? "expected a text" : "expected a text that is not empty") +
                     Got(value));
    }
    return value.get<std::string>();
}

void OnlyKeys(const Json& object, std::initializer_list<std::string_view> keys,
              const Where& where) {
    for (const auto& [key, value] : object.items()) {
        if (std::ranges::find(keys, key) == keys.end()) {
            where.Fail(key, "not a known key");
        }
    }
}

}  // namespace Kel::DataFile
