// What the readers of the shipped data files share: reading a file whole, and errors that name the
// file, the entry and the key, so whoever edits the data finds the fault at once.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/JsonText.h"
#include "engine/OutsideFile.h"

namespace Kel::DataFile {

using Json = nlohmann::json;

struct Result {
    bool success = false;
    // What is wrong and where (file, entry, key); empty on success.
    std::string message;
};

// Thrown by Where::Fail inside a reader and caught at its top, never across its API.
struct Error {
    std::string message;
};

// Where a check is made: the file and, inside an entry (a kind, a preset), which one.
struct Where {
    std::string_view source;
    std::string entry;

    [[noreturn]] void Fail(std::string_view what) const;
    [[noreturn]] void Fail(std::string_view key, std::string_view what) const;
};

// ", got 12" or ", got object": the end of a message about a value of the wrong kind.
std::string Got(const Json& value);

// The object's member, or a "missing" failure naming the key.
const Json& Member(const Json& object, const char* key, const Where& where);
// The member as a text, not empty unless mayBeEmpty.
std::string Text(const Json& object, const char* key, const Where& where, bool mayBeEmpty = false);
// Fails on the first member whose key is not one of these.
void OnlyKeys(const Json& object, std::initializer_list<std::string_view> keys, const Where& where);

// Every shipped data file: UTF-8 JSON, far smaller than this.
inline constexpr Engine::FileKind KIND{"data file", 4u * 1024u * 1024u, true};

// Reads the file and hands its text and name to parse(text, source), whose Result it returns.
template <typename Parse>
Result Load(const std::filesystem::path& path, Parse&& parse) {
    const Engine::FileRead read = Engine::OutsideFile::Read(path, KIND);
    if (!read.success) {
        return {false, read.error};
    }
    return parse(read.bytes, path.string());
}

// Parses `text` as JSON and hands its top object to read(root, where). Every failure, in the
// JSON or from Where::Fail, comes back as a Result naming `source`.
template <typename Read>
Result ReadObject(std::string_view text, std::string_view source, Read&& read) {
    std::string problem;
    const std::optional<Json> root = Engine::JsonText::Parse(text, problem);
    if (!root) {
        return {false, Engine::OutsideFile::Problem(source, "not valid JSON: " + problem)};
    }
    try {
        const Where where{source, {}};
        if (!root->is_object()) {
            where.Fail("expected an object at the top" + Got(*root));
        }
        read(*root, where);
    } catch (const Error& e) {
        return {false, e.message};
    } catch (const std::exception& e) {
        return {false, Engine::OutsideFile::Problem(source, e.what())};
    }
    return {true, {}};
}

}  // namespace Kel::DataFile
