// The settings store: typed values by key (strings, ints, floats), kept in one text file in the
// persistent data folder. Saving replaces the file atomically, so a crash mid-save leaves the old
// store intact; a damaged store is set aside, never overwritten, and the store starts empty.
//
// Several processes may share the file (two game windows, a verb beside the game). Every save
// holds an exclusive lock on FILE.lock, reads the file again and writes back what it holds with
// this store's own changes (the keys set or deleted since it was loaded or last saved) over it:
// a save confirmed by one process is never undone by another that did not touch those keys, and
// of two saves of one key the later one wins.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "engine/OutsideFile.h"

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
    // Suffixes of the lock file beside the store, and of a damaged file set aside.
    static constexpr std::string_view LOCK_SUFFIX = ".lock";
    static constexpr std::string_view BAD_SUFFIX = ".bad";
    // Stores are small: a larger file is not one.
    static constexpr FileKind KIND{"settings store", 16u * 1024u * 1024u, false};

    using Value = std::variant<std::string, int, float>;
    using Entries = std::map<std::string, Value, std::less<>>;

    // A store in memory only: Save() reports that there is nowhere to write.
    KeyValueStore() = default;
    // Reads `file` if it exists, and removes the temporaries of saves that never finished beside
    // it. A damaged or unreadable file is logged, moved aside to `file` + ".bad" (or ".bad.1",
    // ".bad.2", ... if that name is taken) and the store starts empty.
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
    // At the next save, also the keys other processes saved are gone.
    void DeleteAll();

    // Merges this store's changes into the file under the lock (see above) and writes it through
    // DurableFile. Afterwards the store also holds what other processes saved. On failure the
    // changes are kept for the next save.
    StoreResult Save();

    // The entries of a store file's text, or none with `problem` saying what is damaged.
    static std::optional<Entries> Parse(std::string_view text, std::string& problem);
    static std::string Format(const Entries& entries);

private:
    void Set(std::string_view key, Value value);
    std::filesystem::path Folder() const;
    void Load();
    // Reads the file into `entries` (left alone when there is no file). A damaged file is set
    // aside; false when it could not be, and saving is blocked.
    bool Read(Entries& entries);
    // Moves a damaged file out of the way; if that fails the file is kept and saving is blocked.
    void SetAside(std::string_view reason);

    std::filesystem::path file_;
    Entries values_;
    // Keys set or deleted since the last load or save; and whether everything was deleted.
    std::set<std::string, std::less<>> changed_;
    bool cleared_ = false;
    // Set when an unreadable file could not be moved aside: saving would destroy it.
    bool saveBlocked_ = false;
};

}  // namespace Kel::Engine
