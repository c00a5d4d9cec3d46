// The settings store: typed values by key (strings, ints, floats), kept in one text file in the
// persistent data folder. Saving replaces the file atomically, so a crash mid-save leaves the old
// store intact; a damaged store is set aside, never overwritten, and the store starts empty.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Kel::Engine {

struct StoreResult {
    bool success = true;
    std::string error;
};

class KeyValueStore {
public:
    // First line of the file; the number is the format's version.
    static constexpr std::string_view HEADER = "tavrik-settings";
    static constexpr int VERSION = 1;
    // Suffixes of the file written before the swap, and of a damaged file set aside.
    static constexpr std::string_view TEMP_SUFFIX = ".tmp";
    static constexpr std::string_view BAD_SUFFIX = ".bad";

    // A store in memory only: Save() reports that there is nowhere to write.
    KeyValueStore() = default;
    // Reads `file` if it exists. A damaged or unreadable file is logged, moved aside to
    // `file` + ".bad" (or ".bad.1", ".bad.2", ... if that name is taken) and the store starts
    // empty.
    explicit KeyValueStore(std::filesystem::path file);

    const std::filesystem::path& File() const { return file_; }

    // A getter returns the default when the key is missing or holds another type.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;

    // A setter replaces the key's value, whatever its type was.
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every entry: a temporary file beside the store, flushed to disk, renamed over it.
    StoreResult Save() const;

private:
    using Value = std::variant<std::string, int, float>;

    void Load();
    // Moves a damaged file out of the way; if that fails the file is kept and saving is blocked.
    void SetAside(std::string_view reason);

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    // Set when an unreadable file could not be moved aside: saving would destroy it.
    bool saveBlocked_ = false;
};

}  // namespace Kel::Engine
