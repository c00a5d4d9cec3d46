// Reading, writing and the locked, merging save of the settings store.
#include "engine/KeyValueStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <system_error>

#include "engine/DurableFile.h"
#include "engine/OutsideFile.h"
#include "support/Log.h"

namespace Kel::Engine {
namespace {

// Keeps settings in a map in memory and carries them to and from a text file of one entry per
// line. Load fills the map through Read and Parse; the setters then touch only memory and note
// each changed key, and Save reads the file again, lays those changes over it and writes the
// result through Format. StoreLock spans the whole of Save, so that no other process can save
// between its read and its write. A file that cannot be read or parsed goes to SetAside, and if it
// cannot be moved, saveBlocked_ makes each later Save fail.
constexpr char SEPARATOR = '\t';
constexpr int MAX_ASIDE_NAMES = 1000;

// Control bytes (tab and newline among them) and the backslash are escaped, so an entry is always
// one line of three tab-separated fields. Other bytes, UTF-8 included, are written as they are.
std::string Escape(std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Where char is signed, UTF-8 bytes are negative and would pass the test for control bytes
        // below; as unsigned they stay at 0x80 or above.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (byte < 0x20 || byte == 0x7f) {
            // Two digits in any case, so that Unescape can take a fixed length: a tab (byte 9)
            // becomes \x09.
            out += "\\x";
            out += HEX[byte >> 4];
            out += HEX[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

// Lowercase only, as Escape writes it; an uppercase digit makes the entry damaged.
std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return std::nullopt;
}

// Undoes Escape. A backslash that starts neither a pair nor a full \x escape gives none, so a cut
// or altered entry is refused, not half read.
std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '\\') {
            out += '\\';
            ++i;
        } else if (i + 3 < text.size() && text[i + 1] == 'x') {
            const auto high = HexDigit(text[i + 2]);
            const auto low = HexDigit(text[i + 3]);
            if (!high || !low) {
                return std::nullopt;
            }
            // For \x41, 4 * 16 + 1 is 65, the letter A. The loop's own step passes the backslash
            // and the 3 added here pass the rest.
            out += static_cast<char>(*high * 16 + *low);
            i += 3;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

// The number must fill the whole field: "12x", an empty field and a value out of T's range all
// give none. The locale plays no part, here or in FloatText.
template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The shortest text that reads back as the same float, such as 0.1 for 0.1f, so repeated saves do
// not make a value drift. to_chars writes no terminating NUL, hence the explicit end.
std::string FloatText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Holds an exclusive lock on the store's lock file for as long as it lives.
class StoreLock {
public:
    // The lock is on a file of its own because a save renames a new file over the store: a lock on
    // the store itself would stay with the replaced file, and the next process would lock the new
    // one without waiting.
    explicit StoreLock(const std::filesystem::path& file) {
        std::filesystem::path path = file;
        path += KeyValueStore::LOCK_SUFFIX;
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) {
            error_ = "cannot open " + path.string() + ": " + std::strerror(errno);
            return;
        }
        // Waits for as long as another process holds the lock; a signal that interrupts the wait
        // only starts it again.
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                error_ = "cannot lock " + path.string() + ": " + std::strerror(errno);
                return;
            }
        }
    }
    // Closing the descriptor releases the lock. The lock file itself stays on disk for the next
    // user.
    ~StoreLock() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    // Empty when the lock is held.
    const std::string& Error() const { return error_; }

private:
    int fd_ = -1;
    std::string error_;
};

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto found = values_.find(key);
    // No conversion between types: after SetInt, GetFloat on the same key gives its default. The
    // type test also keeps std::get from throwing.
    if (found == values_.end() || !std::holds_alternative<std::string>(found->second)) {
        return std::string(defaultValue);
    }
    return std::get<std::string>(found->second);
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end() || !std::holds_alternative<int>(found->second)) {
        return defaultValue;
    }
    return std::get<int>(found->second);
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end() || !std::holds_alternative<float>(found->second)) {
        return defaultValue;
    }
    return std::get<float>(found->second);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

// The key counts as changed even when the value is the same as before, so the next save puts it
// over what another process stored.
void KeyValueStore::Set(std::string_view key, Value value) {
    values_.insert_or_assign(std::string(key), std::move(value));
    changed_.emplace(key);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return values_.contains(key);
}

void KeyValueStore::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        values_.erase(found);
    }
    // Noted even when this store does not hold the key: another process may have saved it, and the
    // next save then erases it from the file.
    changed_.emplace(key);
}

void KeyValueStore::DeleteAll() {
    values_.clear();
    // Earlier changes no longer matter, as the next save starts from nothing; keys set after this
    // call are noted anew and are all that it writes.
    changed_.clear();
    cleared_ = true;
}

StoreResult KeyValueStore::Save() {
    if (file_.empty()) {
        return {false, "the settings store has no file"};
    }
    if (saveBlocked_) {
        return {false, "the settings file " + file_.string() +
                           " could not be read nor moved aside; not overwriting it"};
    }
    std::error_code error;
    // Before the lock, since the lock file lives in this folder.
    std::filesystem::create_directories(Folder(), error);
    if (error) {
        return {false, "cannot create " + Folder().string() + ": " + error.message()};
    }
    const StoreLock lock(file_);
    if (!lock.Error().empty()) {
        return {false, lock.Error()};
    }
    // Another process may have saved since this one read the file: its entries are kept, and only
    // the keys changed here replace theirs.
    Entries merged;
    // After DeleteAll the file is not read at all, so the merge starts empty and entries of other
    // processes go too.
    if (!cleared_ && !Read(merged)) {
        return {false, "the settings file " + file_.string() +
                           " is damaged and could not be moved aside; not overwriting it"};
    }
    // A changed key that values_ no longer holds was deleted. With a=1 and b=2 in the file, a
    // deleted here and b set to 3, the merge leaves b=3 alone.
    for (const std::string& key : changed_) {
        if (const auto found = values_.find(key); found != values_.end()) {
            merged.insert_or_assign(key, found->second);
        } else {
            merged.erase(key);
        }
    }
    if (const WriteResult written = DurableFile::Write(file_, Format(merged)); !written.success) {
        return {false, written.error};
    }
    // Only after a successful write: the failure returns above leave values_, changed_ and
    // cleared_ as they were, so a later save can try again.
    values_ = std::move(merged);
    changed_.clear();
    cleared_ = false;
    return {};
}

std::filesystem::path KeyValueStore::Folder() const {
    return file_.has_parent_path() ? file_.parent_path() : ".";
}

// The map is sorted by key, so equal entries give equal text. Each line, the last included, ends
// in a newline; Parse relies on that to notice a file that was cut off.
std::string KeyValueStore::Format(const Entries& entries) {
    std::string text = std::string(HEADER) + " " + std::to_string(VERSION) + "\n";
    for (const auto& [key, value] : entries) {
        std::string field;
        char tag = 's';
        if (const auto* s = std::get_if<std::string>(&value)) {
            field = Escape(*s);
        } else if (const auto* i = std::get_if<int>(&value)) {
            tag = 'i';
            field = std::to_string(*i);
        } else {
            tag = 'f';
            field = FloatText(std::get<float>(value));
        }
        text += tag;
        text += SEPARATOR;
        text += Escape(key);
        text += SEPARATOR;
        text += field;
        text += '\n';
    }
    return text;
}

void KeyValueStore::Load() {
    std::error_code error;
    if (!std::filesystem::is_directory(Folder(), error)) {
        return;  // first start: nothing stored yet
    }
    // Without the lock (a read-only folder) the file is still read: renames keep it whole.
    const StoreLock lock(file_);
    // Under the lock, because a temporary exists for a moment before DurableFile locks it; a save
    // of this store in another process cannot be in that moment now.
    DurableFile::RemoveStale(Folder());
    if (!std::filesystem::exists(file_, error)) {
        return;
    }
    if (!std::filesystem::is_regular_file(file_, error)) {
        Log::Warning("STORAGE - settings file " + file_.string() +
                     " is not a file; starting with empty settings and not saving");
        saveBlocked_ = true;
        return;
    }
    Read(values_);
}

// Entries are assigned only after the whole text has parsed. When a bad file was moved aside the
// result is true with `entries` untouched, as if there had been no file.
bool KeyValueStore::Read(Entries& entries) {
    std::error_code error;
    if (!std::filesystem::exists(file_, error)) {
        return true;
    }
    const FileRead read = OutsideFile::Read(file_, KIND);
    if (!read.success) {
        SetAside("cannot be read (" + read.problem + ")");
        return !saveBlocked_;
    }
    std::string problem;
    if (std::optional<Entries> parsed = Parse(read.bytes, problem)) {
        entries = std::move(*parsed);
        return true;
    }
    SetAside("is damaged (" + problem + ")");
    return !saveBlocked_;
}

std::optional<KeyValueStore::Entries> KeyValueStore::Parse(std::string_view text,
                                                           std::string& problem) {
    Entries entries;
    std::string_view rest = text;
    int lineNumber = 0;
    const auto damaged = [&](std::string_view why) {
        problem = "line " + std::to_string(lineNumber) + ": " + std::string(why);
        return std::nullopt;
    };
    while (!rest.empty()) {
        ++lineNumber;
        const std::size_t end = rest.find('\n');
        // Format ends each line with a newline, so a last line without one is incomplete even if
        // it looks like an entry.
        if (end == std::string_view::npos) {
            return damaged("cut off");
        }
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        if (lineNumber == 1) {
            if (line != std::string(HEADER) + " " + std::to_string(VERSION)) {
                return damaged(line.starts_with(HEADER) ? "unknown version"
                                                        : "not a settings file");
            }
            continue;
        }
        const std::size_t first = line.find(SEPARATOR);
        // A missing first tab is passed on as npos; adding 1 to it would wrap to 0 and search the
        // line from its start again.
        const std::size_t second =
            first == std::string_view::npos ? first : line.find(SEPARATOR, first + 1);
        // The first tab must be at index 1, right after a tag of one character.
        if (second == std::string_view::npos || first != 1) {
            return damaged("not an entry");
        }
        // In "i", tab, "volume", tab, "7" the tabs are at 1 and 8: the key is the 6 characters
        // from 2, the field starts at 9.
        const auto key = Unescape(line.substr(first + 1, second - first - 1));
        const std::string_view field = line.substr(second + 1);
        std::optional<Value> value;
        if (line[0] == 's') {
            if (auto s = Unescape(field)) {
                value = std::move(*s);
            }
        } else if (line[0] == 'i') {
            if (auto i = ParseNumber<int>(field)) {
                value = *i;
            }
        } else if (line[0] == 'f') {
            if (auto f = ParseNumber<float>(field)) {
                value = *f;
            }
        }
        // An unknown tag has set no value, so it is refused here as well. One bad entry fails the
        // whole file.
        if (!key || !value) {
            return damaged("bad key or value");
        }
        // If a key occurs twice, the later line wins.
        entries.insert_or_assign(std::move(*key), std::move(*value));
    }
    // A text with only the header is a valid store without entries; one with no bytes is damaged.
    if (lineNumber == 0) {
        return damaged("empty file");
    }
    return entries;
}

void KeyValueStore::SetAside(std::string_view reason) {
    std::error_code error;
    // Tries .bad, then .bad.1 up to .bad.999.
    for (int n = 0; n < MAX_ASIDE_NAMES; ++n) {
        std::filesystem::path aside = file_;
        aside += BAD_SUFFIX;
        if (n > 0) {
            aside += "." + std::to_string(n);
        }
        // rename would replace an existing file, so a taken name is passed over to keep earlier
        // damaged files. A name that cannot be checked counts as taken.
        if (std::filesystem::exists(aside, error) || error) {
            continue;
        }
        if (::rename(file_.c_str(), aside.c_str()) == 0) {
            Log::Warning("STORAGE - settings file " + file_.string() + " " + std::string(reason) +
                         "; kept as " + aside.string() + ", starting with empty settings");
            return;
        }
        break;
    }
    Log::Warning("STORAGE - settings file " + file_.string() + " " + std::string(reason) +
                 " and could not be moved aside; starting with empty settings and not saving");
    // Nothing clears this again: the store works in memory but does not save for the rest of its
    // life.
    saveBlocked_ = true;
}

}  // namespace Kel::Engine
