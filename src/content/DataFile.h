// What the readers of the shipped data files share: reading a file whole, and errors that name the
// file, the entry and the key, so whoever edits the data finds the fault at once.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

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

// The whole file as text, or false with result.message naming the file.
bool ReadText(const std::filesystem::path& path, std::string& text, Result& result);

}  // namespace Kel::DataFile
